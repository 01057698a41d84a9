// Parser of the level source text.
#include "level_source.h"

#include <cstdlib>
#include <sstream>

namespace levelc {
namespace {

struct Reader {
  std::vector<std::string> lines;
  size_t next = 0;
  std::string file;

  std::string fail(size_t line, const std::string& what) const {
    return file + ":" + std::to_string(line + 1) + ": " + what;
  }
};

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool isKeyword(const std::string& word) {
  static const char* const words[] = {"level", "mode", "time", "kinds", "bad", "teleport",
                                      "raduga", "origin", "board", "ploks", "locks", "end"};
  for (const char* k : words)
    if (word == k) return true;
  return false;
}

std::string firstWord(const std::string& line) {
  std::istringstream in(line);
  std::string w;
  in >> w;
  return w;
}

// Reads grid rows until the next keyword; rows are kept as written (spaces removed).
std::vector<std::string> readGrid(Reader& r) {
  std::vector<std::string> rows;
  while (r.next < r.lines.size()) {
    std::string t = trim(r.lines[r.next]);
    if (!t.empty() && t[0] == '#') {
      ++r.next;
      continue;
    }
    if (t.empty() || isKeyword(firstWord(t))) break;
    std::string row;
    for (char c : t)
      if (c != ' ' && c != '\t') row += c;
    rows.push_back(row);
    ++r.next;
  }
  return rows;
}

bool cellFromChar(char c, CellDef& cell) {
  cell = CellDef{};
  switch (c) {
    case '.': return true;
    case 'o': cell.exists = true; return true;
    case '1': cell.exists = true; cell.layers = 1; return true;
    case '2': cell.exists = true; cell.layers = 2; return true;
    case '$': cell.exists = true; cell.layers = 3; return true;
    case '*': cell.exists = true; cell.layers = 4; return true;
    default: return false;
  }
}

bool plokFromChar(char c, CellDef& cell) {
  if (c == '.') cell.plokCode = 0;
  else if (c == '-') cell.plokCode = 10;
  else if (c >= 'a' && c <= 'h') cell.plokCode = c - 'a' + 1;
  else if (c == 'x') cell.plokCode = 9;
  else if (c == 'R') cell.plokCode = 11;
  else if (c >= 'A' && c <= 'H') {
    cell.plokCode = 12;
    cell.teleportKind = c - 'A';
  } else {
    return false;
  }
  return true;
}

}  // namespace

int LevelDef::goal() const {
  int g = 0;
  for (const CellDef& c : cells)
    if (c.exists) g += c.layers;
  return g;
}

bool parseLevels(const std::string& text, const std::string& fileName, std::vector<LevelDef>& out,
                 std::string& error) {
  Reader r;
  r.file = fileName;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  LevelDef level;
  bool open = false;
  std::vector<std::string> board, ploks, locks;
  size_t boardLine = 0;
  while (r.next < r.lines.size()) {
    size_t lineNo = r.next;
    std::string t = trim(r.lines[r.next++]);
    if (t.empty() || t[0] == '#') continue;
    std::istringstream words(t);
    std::string key;
    words >> key;
    if (key == "level") {
      if (open) {
        error = r.fail(lineNo, "level without end");
        return false;
      }
      level = LevelDef{};
      board.clear();
      ploks.clear();
      locks.clear();
      words >> level.name;
      level.sourceFile = fileName;
      level.sourceLine = static_cast<int>(lineNo + 1);
      open = true;
      continue;
    }
    if (!open) {
      error = r.fail(lineNo, "'" + key + "' outside a level");
      return false;
    }
    if (key == "mode") {
      std::string m;
      words >> m;
      if (m == "quest") level.mode = Mode::Quest;
      else if (m == "puzzle") level.mode = Mode::Puzzle;
      else if (m == "action") level.mode = Mode::Action;
      else if (m == "cube") level.mode = Mode::Cube;
      else {
        error = r.fail(lineNo, "unknown mode " + m);
        return false;
      }
    } else if (key == "time") {
      words >> level.time;
    } else if (key == "kinds") {
      for (int k; words >> k;) {
        if (k < 0 || k > 7) {
          error = r.fail(lineNo, "kind out of 0-7");
          return false;
        }
        level.plokAllowed[static_cast<size_t>(k)] = 1;
      }
    } else if (key == "bad") {
      words >> level.plokAllowed[8];
    } else if (key == "teleport") {
      words >> level.bonusChance[0];
    } else if (key == "raduga") {
      words >> level.bonusChance[1];
    } else if (key == "origin") {
      words >> level.x0 >> level.y0;
      level.hasOrigin = true;
    } else if (key == "board") {
      boardLine = lineNo;
      board = readGrid(r);
    } else if (key == "ploks") {
      ploks = readGrid(r);
    } else if (key == "locks") {
      locks = readGrid(r);
    } else if (key == "end") {
      open = false;
      if (board.empty() || board.size() > kMaxRows) {
        error = r.fail(boardLine, "board needs 1 to 10 rows");
        return false;
      }
      auto sameShape = [&](const std::vector<std::string>& g) {
        if (g.empty()) return true;
        if (g.size() != board.size()) return false;
        for (size_t i = 0; i < g.size(); ++i)
          if (g[i].size() != board[i].size()) return false;
        return true;
      };
      if (!sameShape(ploks) || !sameShape(locks)) {
        error = r.fail(boardLine, "ploks and locks grids must have the board's shape");
        return false;
      }
      for (size_t row = 0; row < board.size(); ++row) {
        if (board[row].size() > kMaxColumns) {
          error = r.fail(boardLine, "board row wider than 14");
          return false;
        }
        for (size_t col = 0; col < board[row].size(); ++col) {
          CellDef& cell = level.at(static_cast<int>(row), static_cast<int>(col));
          if (!cellFromChar(board[row][col], cell)) {
            error = r.fail(boardLine, std::string("unknown cell '") + board[row][col] + "'");
            return false;
          }
          if (!ploks.empty() && !plokFromChar(ploks[row][col], cell)) {
            error = r.fail(boardLine, std::string("unknown plok '") + ploks[row][col] + "'");
            return false;
          }
          if (!locks.empty()) {
            char c = locks[row][col];
            if (c == '1' || c == '2') cell.lock = c - '0';
            else if (c != '.') {
              error = r.fail(boardLine, std::string("unknown lock '") + c + "'");
              return false;
            }
          }
        }
      }
      out.push_back(level);
    } else {
      error = r.fail(lineNo, "unknown keyword " + key);
      return false;
    }
  }
  if (open) {
    error = r.fail(r.lines.size(), "missing end");
    return false;
  }
  return true;
}

}  // namespace levelc
