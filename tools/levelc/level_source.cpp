// SPDX-License-Identifier: MIT
// Parser of the level source text.
#include "level_source.h"

#include <cerrno>
#include <cstdlib>
#include <sstream>

namespace levelc {
namespace {

// parseLevels and readGrid share next, and readGrid moves it past the grid rows it consumes.
struct Reader {
  std::vector<std::string> lines;
  size_t next = 0;
  std::string file;

  // Line indexes count from 0, but messages count from 1.
  std::string fail(size_t line, const std::string& what) const {
    return file + ":" + std::to_string(line + 1) + ": " + what;
  }
};

std::string trim(const std::string& s) {
  // Strips spaces, tabs and carriage returns, so files with CRLF line ends parse the same way; a
  // blank line comes back as "".
  size_t a = s.find_first_not_of(" \t\r");
  if (a == std::string::npos) return "";
  size_t b = s.find_last_not_of(" \t\r");
  return s.substr(a, b - a + 1);
}

bool isKeyword(const std::string& word) {
  // A grid ends at the first line whose first word is one of these keywords.
  static const char* const words[] = {"level",    "mode",     "time",   "kinds", "bad",
                                      "teleport", "raduga",   "origin", "board", "ploks",
                                      "locks",    "solution", "end"};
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
  // Comment lines are skipped inside a grid; a blank line or a keyword line ends the grid and is
  // left for the caller, so "o o o" and "ooo" are the same row.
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
  // Resets the cell before setting it; '.' is a hole, 'o' an existing cell with no layers, and
  // '1', '2', '$' and '*' give 1 to 4 layers.
  cell = CellDef{};
  switch (c) {
    case '.': return true;
    case 'o': cell.exists = true; return true;
    case '1':
      cell.exists = true;
      cell.layers = 1;
      return true;
    case '2':
      cell.exists = true;
      cell.layers = 2;
      return true;
    case '$':
      cell.exists = true;
      cell.layers = 3;
      return true;
    case '*':
      cell.exists = true;
      cell.layers = 4;
      return true;
    default: return false;
  }
}

bool plokFromChar(char c, CellDef& cell) {
  // Resets kind; '.' is random, '-' none, 'R' raduga, 'a'-'h' kinds 0-7, 'x' the bad kind, and
  // 'A'-'H' a teleport carrying kind 0-7.
  cell.kind = 0;
  if (c == '.') cell.plok = MapPlok::Random;
  else if (c == '-') cell.plok = MapPlok::None;
  else if (c == 'R') cell.plok = MapPlok::Raduga;
  else if (c >= 'a' && c <= 'h') {
    cell.plok = MapPlok::Kind;
    cell.kind = c - 'a';
  } else if (c == 'x') {
    cell.plok = MapPlok::Kind;
    cell.kind = MAP_KIND_BAD;
  } else if (c >= 'A' && c <= 'H') {
    cell.plok = MapPlok::Teleport;
    cell.kind = c - 'A';
  } else {
    return false;
  }
  return true;
}

// True when only whitespace is left; otherwise it consumes a word, which does no harm because
// callers then fail.
bool atEnd(std::istringstream& words) {
  std::string rest;
  return !(words >> rest);
}

// A whole word as an integer in [lo, hi]; false for anything else ("30x", "1e3", 300 for a byte).
bool readInt(std::istringstream& words, long lo, long hi, long& value) {
  std::string word;
  if (!(words >> word)) return false;
  // Clearing errno lets overflow show; end == start rejects a word with no digits, and *end
  // rejects trailing text, so "1e3" stops at 'e' and fails.
  char* end = nullptr;
  errno = 0;
  value = std::strtol(word.c_str(), &end, 10);
  return errno == 0 && end != word.c_str() && *end == '\0' && value >= lo && value <= hi;
}

// The numeric keywords. Every value must fit what the map stores without change: a time in its
// 16 bits (and above 0), a chance in its byte, a kind 0-7, the bad-plok flag 0 or 1.
bool readValues(std::istringstream& words, const std::string& key, LevelDef& level,
                std::string& what) {
  long v = 0;
  // Takes exactly one number in range with nothing after it, and stores it only on success.
  auto one = [&](long lo, long hi, int& into) {
    if (!readInt(words, lo, hi, v) || !atEnd(words)) {
      what =
          key + " takes one whole number from " + std::to_string(lo) + " to " + std::to_string(hi);
      return false;
    }
    into = static_cast<int>(v);
    return true;
  };
  if (key == "time") return one(1, 65535, level.time);
  // Stores the 0-or-1 flag in plokAllowed at the bad kind's index.
  if (key == "bad") return one(0, 1, level.plokAllowed[MAP_KIND_BAD]);
  if (key == "teleport") return one(0, 255, level.bonusChance[0]);
  if (key == "raduga") return one(0, 255, level.bonusChance[1]);
  if (key == "origin") {
    long x = 0, y = 0;
    // Needs exactly two values; hasOrigin makes placeBoard keep them instead of centring the
    // board.
    if (!readInt(words, 0, 65535, x) || !readInt(words, 0, 65535, y) || !atEnd(words)) {
      what = "origin takes two whole numbers from 0 to 65535";
      return false;
    }
    level.x0 = static_cast<int>(x);
    level.y0 = static_cast<int>(y);
    level.hasOrigin = true;
    return true;
  }
  // kinds: one or more of 0-7.
  int n = 0;
  std::string word;
  while (words >> word) {
    std::istringstream single(word);
    if (!readInt(single, 0, 7, v)) {
      what = "kind '" + word + "' is not one of 0-7";
      return false;
    }
    level.plokAllowed[static_cast<size_t>(v)] = 1;
    ++n;
  }
  if (n == 0) {
    what = "kinds needs at least one of 0-7";
    return false;
  }
  return true;
}

// A cell written as a column letter and a row number of the grids, "B3"; -1 when it is not one.
int cellOf(const std::string& word) {
  // Takes an upper-case column letter among the first MAX_BOARD_COLUMNS letters, then a row from 1
  // to MAX_BOARD_ROWS; "B3" gives (3 - 1) * MAX_BOARD_COLUMNS + 1, and lower case is refused.
  if (word.size() < 2 || word[0] < 'A' || word[0] >= 'A' + MAX_BOARD_COLUMNS) return -1;
  long row = 0;
  std::istringstream digits(word.substr(1));
  if (!readInt(digits, 1, MAX_BOARD_ROWS, row)) return -1;
  return static_cast<int>(row - 1) * MAX_BOARD_COLUMNS + (word[0] - 'A');
}

// solution: swaps of neighbouring cells, "B3-C3 A1-A2 ...".
bool readSolution(std::istringstream& words, LevelDef& level, std::string& what) {
  std::string word;
  while (words >> word) {
    size_t dash = word.find('-');
    // A word with no dash gives -1 for both cells, which fails the neighbour test.
    int a = dash == std::string::npos ? -1 : cellOf(word.substr(0, dash));
    int b = dash == std::string::npos ? -1 : cellOf(word.substr(dash + 1));
    // Horizontal neighbours must share a row and differ by 1, and the row test stops the last
    // column from pairing with the next row's first; vertical neighbours differ by exactly
    // MAX_BOARD_COLUMNS.
    const bool neighbours =
        a >= 0 && b >= 0 &&
        ((a / MAX_BOARD_COLUMNS == b / MAX_BOARD_COLUMNS && (a - b == 1 || b - a == 1)) ||
         a - b == MAX_BOARD_COLUMNS || b - a == MAX_BOARD_COLUMNS);
    if (!neighbours) {
      what = "move '" + word + "' is not a swap of two neighbouring cells such as B3-C3";
      return false;
    }
    // Moves are appended, so several solution lines join into one list.
    level.solution.emplace_back(a, b);
  }
  // Counts the level's whole move list, which earlier solution lines also fill.
  if (level.solution.empty()) {
    what = "solution needs at least one move";
    return false;
  }
  return true;
}

}  // namespace

bool isSafeMapName(const std::string& name) {
  // Accepts 1 to 64 characters: words of a-z, 0-9, '_' or '-', joined by single '/'. "set1/a"
  // passes, while "/a", "a//b", "a/" and anything containing '.' fail.
  if (name.empty() || name.size() > 64) return false;
  bool wordStart = true;
  for (char c : name) {
    if (c == '/') {
      if (wordStart) return false;  // a leading '/' or an empty word
      wordStart = true;
      continue;
    }
    bool ok = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!ok) return false;
    wordStart = false;
  }
  return !wordStart;
}

// The goal is the total number of layers over all existing cells.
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
  // Splits the whole text into lines first, so readGrid can look ahead and stop at a keyword line
  // without consuming it.
  for (std::string line; std::getline(in, line);) r.lines.push_back(line);
  // One LevelDef and its three grids are filled until "end" turns them into a level.
  LevelDef level;
  bool open = false;
  std::vector<std::string> board, ploks, locks;
  size_t boardLine = 0;
  std::string what;
  while (r.next < r.lines.size()) {
    size_t lineNo = r.next;
    std::string t = trim(r.lines[r.next++]);
    if (t.empty() || t[0] == '#') continue;
    std::istringstream words(t);
    std::string key;
    words >> key;
    // A new "level" while one is open is an error; otherwise the level and its grids are reset.
    if (key == "level") {
      if (open) {
        error = r.fail(lineNo, "level without end");
        return false;
      }
      level = LevelDef{};
      board.clear();
      ploks.clear();
      locks.clear();
      // A missing name leaves it empty, which isSafeMapName refuses.
      words >> level.name;
      if (!isSafeMapName(level.name) || !atEnd(words)) {
        error =
            r.fail(lineNo,
                   "level name '" + level.name +
                       "' must be words of a-z, 0-9, _ or - joined by /, inside the output folder");
        return false;
      }
      level.sourceFile = fileName;
      // Stores the 1-based line of the level keyword for later messages from the checks.
      level.sourceLine = static_cast<int>(lineNo + 1);
      open = true;
      continue;
    }
    // Any keyword that is not "level" fails before a level is open.
    if (!open) {
      error = r.fail(lineNo, "'" + key + "' outside a level");
      return false;
    }
    if (key == "mode") {
      std::string m;
      words >> m;
      // A missing mode word leaves m empty, which is reported as an unknown mode.
      if (m == "quest") level.mode = MODE_QUEST;
      else if (m == "puzzle") level.mode = MODE_PUZZLE;
      else if (m == "action") level.mode = MODE_ACTION;
      else if (m == "cube") level.mode = MODE_CUBE;
      else {
        error = r.fail(lineNo, "unknown mode " + m);
        return false;
      }
      if (!atEnd(words)) {
        error = r.fail(lineNo, "mode takes one word");
        return false;
      }
    } else if (key == "time" || key == "kinds" || key == "bad" || key == "teleport" ||
               key == "raduga" || key == "origin") {
      if (!readValues(words, key, level, what)) {
        error = r.fail(lineNo, what);
        return false;
      }
    } else if (key == "solution") {
      if (!readSolution(words, level, what)) {
        error = r.fail(lineNo, what);
        return false;
      }
    } else if (key == "board") {
      // Grid errors point at the board line; a second board, ploks or locks keyword replaces the
      // earlier grid.
      boardLine = lineNo;
      board = readGrid(r);
    } else if (key == "ploks") {
      ploks = readGrid(r);
    } else if (key == "locks") {
      locks = readGrid(r);
    } else if (key == "end") {
      open = false;
      // An empty or over-tall board fails at "end"; open is already false by then.
      if (board.empty() || board.size() > MAX_BOARD_ROWS) {
        error = r.fail(boardLine, "board needs 1 to 10 rows");
        return false;
      }
      // An omitted grid passes; a given one must match the board row for row in count and length,
      // so ragged boards are allowed if all grids share the shape.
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
        // Checks each row's width on its own.
        if (board[row].size() > MAX_BOARD_COLUMNS) {
          error = r.fail(boardLine, "board row wider than 14");
          return false;
        }
        for (size_t col = 0; col < board[row].size(); ++col) {
          CellDef& cell = level.at(static_cast<int>(row), static_cast<int>(col));
          if (!cellFromChar(board[row][col], cell)) {
            error = r.fail(boardLine, std::string("unknown cell '") + board[row][col] + "'");
            return false;
          }
          // The plok is read after cellFromChar because that call resets the whole cell.
          if (!ploks.empty() && !plokFromChar(ploks[row][col], cell)) {
            error = r.fail(boardLine, std::string("unknown plok '") + ploks[row][col] + "'");
            return false;
          }
          if (!locks.empty()) {
            char c = locks[row][col];
            // '1' and '2' set lock levels 1 and 2; '.' means no lock.
            if (c == '1' || c == '2') cell.lock = c - '0';
            else if (c != '.') {
              error = r.fail(boardLine, std::string("unknown lock '") + c + "'");
              return false;
            }
          }
          // The map keeps nothing of a hole, and a raduga or an empty cell no lock: refuse what
          // would be dropped on the way.
          const char* dropped = nullptr;
          if (!cell.exists && (cell.plok != MapPlok::Random || cell.lock != 0))
            dropped = "a plok or lock on a hole";
          else if (cell.lock != 0 && cell.plok == MapPlok::None)
            dropped = "a lock on a cell without a plok";
          else if (cell.lock != 0 && cell.plok == MapPlok::Raduga)
            dropped = "a lock on a raduga plok";
          else if (cell.lock != 0 && cell.plok == MapPlok::Teleport)
            dropped = "a lock on a teleport plok";
          if (dropped) {
            error = r.fail(boardLine, std::string(dropped) + " (row " + std::to_string(row + 1) +
                                          ", column " + std::to_string(col + 1) + ")");
            return false;
          }
        }
      }
      // Appends only after every cell passes; out also keeps levels from earlier sources and from
      // earlier in this text, even if a later one fails.
      out.push_back(level);
    } else {
      error = r.fail(lineNo, "unknown keyword " + key);
      return false;
    }
  }
  if (open) {
    // The line count as a 0-based index makes the message name the line after the last one.
    error = r.fail(r.lines.size(), "missing end");
    return false;
  }
  return true;
}

}  // namespace levelc
