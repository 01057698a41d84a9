// SPDX-License-Identifier: MIT
// puzzlegen: writes the puzzle level sources. Each puzzle is built backwards from an empty board:
// a line of three is slipped into the board (pushing the ploks above it up, the reverse of a
// fall) and two neighbours are then exchanged so that no line is left, the reverse of the move
// that will remove it. Repeated until the board is full, this gives a full board with a known
// solution. The game's own board answers every rule question on the way (which cells make a line,
// whether an exchange leaves one), and the puzzle solver (board/puzzle_solver.h) then plays every
// candidate out on it: the shortest solution, the good first moves and the chance that a player
// who takes random valid moves solves it. Each outline is used at most twice, a puzzle that plays
// like an earlier one is dropped, and the puzzles are written from the most forgiving to the least.
// Deterministic: same seeds, same puzzles. Usage: puzzlegen OUT.txt
#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/puzzle_solver.h"
#include "level_map.h"
#include "processes.h"

namespace {

struct Rng {
  uint32_t s;
  int below(int n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
  }
};

// A board being built: which cells exist and the kind of plok in each (-1: none yet). Only data;
// the rules are asked of the game's board (rulesOf).
class Sketch {
 public:
  int w() const { return MAX_BOARD_COLUMNS; }
  int h() const { return MAX_BOARD_ROWS; }
  bool exists(int i) const { return exists_[static_cast<size_t>(i)] != 0; }
  int kind(int i) const { return kind_[static_cast<size_t>(i)]; }
  void setExists(int i, bool e) { exists_[static_cast<size_t>(i)] = e ? 1 : 0; }
  void setKind(int i, int k) { kind_[static_cast<size_t>(i)] = static_cast<int8_t>(k); }
  int plokCount() const {
    int n = 0;
    for (int i = 0; i < w() * h(); ++i) n += kind(i) >= 0 ? 1 : 0;
    return n;
  }

 private:
  std::array<uint8_t, MAX_BOARD_COLUMNS * MAX_BOARD_ROWS> exists_{};
  std::array<int8_t, MAX_BOARD_COLUMNS* MAX_BOARD_ROWS> kind_ = filledWithNone();
  static std::array<int8_t, MAX_BOARD_COLUMNS * MAX_BOARD_ROWS> filledWithNone() {
    std::array<int8_t, MAX_BOARD_COLUMNS * MAX_BOARD_ROWS> a{};
    a.fill(-1);
    return a;
  }
};

struct Shape {
  const char* name;
  std::vector<std::string> rows;
  int kinds;
};

// The cells of a column that a plok can rest in: [top, bottom] rows of one run of cells.
struct Segment {
  int col, top, bottom;
};

std::vector<Segment> segmentsOf(const Sketch& b) {
  std::vector<Segment> out;
  for (int c = 0; c < b.w(); ++c) {
    int r = 0;
    while (r < b.h()) {
      if (!b.exists(r * b.w() + c)) {
        ++r;
        continue;
      }
      int top = r;
      while (r < b.h() && b.exists(r * b.w() + c)) ++r;
      out.push_back({c, top, r - 1});
    }
  }
  return out;
}

const Segment* segmentAt(const std::vector<Segment>& segs, int row, int col) {
  for (const Segment& s : segs)
    if (s.col == col && row >= s.top && row <= s.bottom) return &s;
  return nullptr;
}

int stackOf(const Sketch& b, const Segment& s) {
  int n = 0;
  for (int r = s.top; r <= s.bottom; ++r) n += b.kind(r * b.w() + s.col) >= 0 ? 1 : 0;
  return n;
}

// Slips `count` ploks of kind k into a column at rows row, row-1, ...; false when it cannot.
bool insertInColumn(Sketch& b, const std::vector<Segment>& segs, int row, int col, int count,
                    int k) {
  const Segment* s = segmentAt(segs, row, col);
  if (!s) return false;
  int stack = stackOf(b, *s);
  int firstFree = s->bottom - stack;  // the row just above the stack
  if (stack + count > s->bottom - s->top + 1) return false;
  if (row < firstFree || row - count + 1 < s->top) return false;
  // Ploks from the top of the stack down to row move up by count.
  for (int r = firstFree + 1; r <= row; ++r) {
    int from = r * b.w() + col;
    int to = (r - count) * b.w() + col;
    b.setKind(to, b.kind(from));
  }
  for (int i = 0; i < count; ++i) b.setKind((row - i) * b.w() + col, k);
  return true;
}

levelc::LevelDef levelOf(const Sketch& b, const std::string& name) {
  levelc::LevelDef level;
  level.name = name;
  level.mode = MODE_PUZZLE;
  level.time = 65535;
  for (int i = 0; i < b.w() * b.h(); ++i) {
    levelc::CellDef& c = level.cells[static_cast<size_t>(i)];
    c.exists = b.exists(i);
    if (b.kind(i) >= 0) {
      c.plok = MapPlok::Kind;
      c.kind = b.kind(i);
      level.plokAllowed[static_cast<size_t>(b.kind(i))] = 1;
    }
  }
  return level;
}

// The game's board holding the sketch, as the puzzle mode starts it: the builder asks every rule
// question of it.
Simulation rulesOf(const Sketch& b) {
  std::optional<LevelMap> map = parseLevelMap(levelc::encodeMap(levelOf(b, "puzzle/sketch")));
  return map ? puzzleStart(*map) : Simulation{};
}

// Whether exchanging the ploks of two cells leaves a line (the board is left as it was).
bool exchangeMakesLine(Board& b, int i, int n) {
  std::swap(b.cells[static_cast<size_t>(i)].plok, b.cells[static_cast<size_t>(n)].plok);
  const bool line = b.matchPresent();
  std::swap(b.cells[static_cast<size_t>(i)].plok, b.cells[static_cast<size_t>(n)].plok);
  return line;
}

// A full board is a puzzle when it starts without a line and with a move.
bool startsWell(const Sketch& b) {
  const Simulation sim = rulesOf(b);
  return !sim.board().matchPresent() && !sim.lineMoves().empty();
}

bool buildPuzzle(const Shape& shape, Rng& rng, Sketch& out) {
  Sketch empty;
  int cells = 0;
  for (size_t r = 0; r < shape.rows.size(); ++r)
    for (size_t c = 0; c < shape.rows[r].size(); ++c)
      if (shape.rows[r][c] == 'o') {
        empty.setExists(static_cast<int>(r) * empty.w() + static_cast<int>(c), true);
        ++cells;
      }
  if (cells % 3 != 0) return false;
  std::vector<Segment> segs = segmentsOf(empty);
  for (int attempt = 0; attempt < 400; ++attempt) {
    Sketch b = empty;
    bool stuck = false;
    for (int step = 0; b.plokCount() < cells && !stuck; ++step) {
      bool placed = false;
      // The last move of a puzzle must clear the last six ploks at once, so the first step
      // slips in two lines of different kinds.
      const int lines = step == 0 ? 2 : 1;
      if (step == 0 && cells < 6) break;
      for (int tries = 0; tries < 400 && !placed; ++tries) {
        Sketch t = b;
        std::vector<int> inserted;
        bool ok = true;
        int firstKind = -1;
        for (int line = 0; line < lines && ok; ++line) {
          int k = rng.below(shape.kinds);
          if (k == firstKind) k = (k + 1) % shape.kinds;
          firstKind = k;
          int row = rng.below(b.h()), col = rng.below(b.w());
          if (rng.below(2) == 0) {
            for (int j = 0; j < 3 && ok; ++j) ok = insertInColumn(t, segs, row, col + j, 1, k);
            for (int j = 0; j < 3; ++j) inserted.push_back(row * b.w() + col + j);
          } else {
            ok = insertInColumn(t, segs, row, col, 3, k);
            for (int j = 0; j < 3; ++j) inserted.push_back((row - j) * b.w() + col);
          }
          // A second line slipped in below the first pushes it up: find it again by kind.
          if (ok && line == 1) inserted = rulesOf(t).board().lineCells();
        }
        if (!ok) continue;
        Simulation rules = rulesOf(t);
        const std::vector<int> marked = rules.board().lineCells();
        if (static_cast<int>(marked.size()) != 3 * lines) continue;
        bool exact = static_cast<int>(inserted.size()) == 3 * lines;
        for (int i : inserted)
          exact = exact && std::find(marked.begin(), marked.end(), i) != marked.end();
        if (!exact) continue;
        std::vector<std::pair<int, int>> undo;
        for (int i : inserted)
          for (int n : {i - 1, i + 1, i - b.w(), i + b.w()}) {
            if (n < 0 || n >= b.w() * b.h() || t.kind(n) < 0 || t.kind(n) == t.kind(i)) continue;
            if ((n == i - 1 || n == i + 1) && n / b.w() != i / b.w()) continue;
            if (!exchangeMakesLine(rules.board(), i, n)) undo.emplace_back(i, n);
          }
        if (undo.empty()) continue;
        auto [i, n] = undo[static_cast<size_t>(rng.below(static_cast<int>(undo.size())))];
        int ki = t.kind(i);
        t.setKind(i, t.kind(n));
        t.setKind(n, ki);
        b = t;
        placed = true;
      }
      stuck = !placed;
    }
    if (!stuck && b.plokCount() == cells && startsWell(b)) {
      out = b;
      return true;
    }
  }
  return false;
}

struct Candidate {
  std::string shape;
  Sketch board;
  PuzzleFigures figures;
};

std::vector<Shape> shapes() {
  return {
      {"three by three", {"ooo", "ooo", "ooo"}, 3},
      {"four by three", {"oooo", "oooo", "oooo"}, 3},
      {"small step", {"oo..", "ooo.", "oooo", "ooo."}, 3},
      {"pillars", {"o...o", "o.o.o", "ooooo", "ooooo"}, 3},
      {"five by three", {"ooooo", "ooooo", "ooooo"}, 3},
      {"tower pair", {"oo.oo", "oo.oo", "ooooo", "ooooo"}, 3},
      {"two islands", {"ooo.ooo", "ooo.ooo", "ooo.ooo"}, 3},
      {"six by three", {"oooooo", "oooooo", "oooooo"}, 4},
      {"cup", {"o....o", "oo..oo", "oooooo", "oooooo"}, 4},
      {"steps", {"o.....", "oo....", "ooo...", "oooo..", "ooooo.", "oooooo"}, 4},
      {"diagonal", {"ooo...", "oooo..", ".oooo.", "..oooo", "...ooo"}, 4},
      {"four square", {"oooo", "oooo", "oooo", "oooo", "oooo", "oooo"}, 4},
      {"hill", {"..oo..", ".oooo.", "oooooo", "oooooo", "oooooo"}, 4},
      {"cross", {"..oo..", "..oo..", "oooooo", "oooooo", "..oo.."}, 4},
      {"round", {".ooo.", "ooooo", "ooooo", "ooooo", ".ooo."}, 4},
      {"shelf", {"ooooo", "oo.oo", "oo.oo", "ooooo"}, 4},
      {"diamond", {"..oo..", ".oooo.", "oooooo", "oooooo", ".oooo.", "..oo.."}, 4},
      {"split level", {"ooo...", "ooo...", "oooooo", "...ooo", "...ooo"}, 4},
      {"hourglass", {"oooooo", ".oooo.", "..oo..", "..oo..", ".oooo.", "oooooo"}, 5},
      {"five by six", {"ooooo", "ooooo", "ooooo", "ooooo", "ooooo", "ooooo"}, 4},
      {"frame", {"oooooo", "oooooo", "oo..oo", "oo..oo", "oo..oo", "oooooo"}, 5},
      {"six square", {"oooooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}, 5},
      {"three towers", {"oo.oo.oo", "oo.oo.oo", "oooooooo", "oooooooo", "oooooooo"}, 5},
      {"seven by six", {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}, 5},
      {"window", {"oooooooo", "oo.oo.oo", "oooooooo", "oo.oo.oo", "oooooooo"}, 6},
      {"zigzag",
       {"ooo......", "oooo.....", ".oooo....", "..oooo...", "...oooo..", "....oooo.", ".....oooo"},
       5},
      {"nine by five", {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}, 6},
      {"eight by six", {"oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo"}, 6},
  };
}

// The board with its kinds renamed in order of first appearance: equal for puzzles that play alike.
std::string playKey(const Sketch& b) {
  std::string key;
  int names[8];
  for (int& n : names) n = -1;
  int next = 0;
  for (int i = 0; i < b.w() * b.h(); ++i) {
    int k = b.kind(i);
    if (!b.exists(i)) key += '.';
    else if (k < 0) key += '-';
    else {
      if (names[k] < 0) names[k] = next++;
      key += static_cast<char>('a' + names[k]);
    }
  }
  return key;
}

// A full board of the shape with every kind a multiple of three, shuffled, no line and a move: the
// way to outlines where building backwards gets stuck (ragged tops, lone cells). Most such boards
// cannot be solved; the play-out keeps those that can.
bool shuffledPuzzle(const Shape& shape, Rng& rng, Sketch& out) {
  Sketch b;
  std::vector<int> cells;
  for (size_t r = 0; r < shape.rows.size(); ++r)
    for (size_t c = 0; c < shape.rows[r].size(); ++c)
      if (shape.rows[r][c] == 'o')
        cells.push_back(static_cast<int>(r) * b.w() + static_cast<int>(c));
  if (cells.size() % 3 != 0) return false;
  std::vector<int> kinds;
  for (size_t t = 0; t < cells.size() / 3; ++t)
    for (int j = 0; j < 3; ++j) kinds.push_back(static_cast<int>(t) % shape.kinds);
  for (size_t i = kinds.size(); i > 1; --i)
    std::swap(kinds[i - 1], kinds[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
  for (size_t i = 0; i < cells.size(); ++i) {
    b.setExists(cells[i], true);
    b.setKind(cells[i], kinds[i]);
  }
  if (!startsWell(b)) return false;
  out = b;
  return true;
}

// Plays a candidate out on the game's board; false when it cannot be solved or the walk was cut.
bool playOut(const Sketch& board, PuzzleFigures& figures) {
  levelc::LevelDef level = levelOf(board, "puzzle/candidate");
  std::string error;
  if (!levelc::placeBoard(level, error)) return false;
  std::optional<LevelMap> map = parseLevelMap(levelc::encodeMap(level));
  if (!map) return false;
  figures = solvePuzzle(*map, 400000);
  return figures.complete && figures.shortest > 0;
}

// Candidates of one shape, each played out on the game's board. One text line per candidate:
// "chance shortest good first states" then the ploks, row by row.
std::string measureShape(const Shape& shape, int shapeIndex) {
  Rng rng{20261216u + 7919u * static_cast<uint32_t>(shapeIndex)};
  std::string out;
  int found = 0;
  auto keep = [&](const Sketch& board) {
    PuzzleFigures f;
    if (!playOut(board, f)) return;
    char head[160];
    std::snprintf(head, sizeof head, "%.9g %d %d %d %ld ", f.solveChance, f.shortest,
                  f.goodFirstMoves, f.firstMoves, f.states);
    out += head;
    for (int i = 0; i < board.w() * board.h(); ++i)
      out += board.exists(i) ? static_cast<char>('a' + board.kind(i)) : '.';
    for (const SimMove& m : f.solution)
      out += " " + std::to_string(m.a) + " " + std::to_string(m.b);
    out += '\n';
    ++found;
  };
  for (int n = 0; n < 6; ++n) {
    Sketch board;
    if (buildPuzzle(shape, rng, board)) keep(board);
  }
  for (int n = 0; n < 600 && found < 4; ++n) {
    Sketch board;
    if (shuffledPuzzle(shape, rng, board)) keep(board);
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: puzzlegen OUT.txt\n");
    return 2;
  }
  const std::vector<Shape> all = shapes();
  std::vector<std::string> measured =
      person::runInProcesses(static_cast<int>(all.size()), 3,
                             [&](int i) { return measureShape(all[static_cast<size_t>(i)], i); });
  std::vector<Candidate> chosen;
  std::vector<std::string> keys;
  for (size_t s = 0; s < all.size(); ++s) {
    std::vector<Candidate> same;
    std::istringstream lines(measured[s]);
    for (std::string line; std::getline(lines, line);) {
      std::istringstream in(line);
      Candidate c;
      c.shape = all[s].name;
      std::string cells;
      in >> c.figures.solveChance >> c.figures.shortest >> c.figures.goodFirstMoves >>
          c.figures.firstMoves >> c.figures.states >> cells;
      for (SimMove m; in >> m.a >> m.b;) c.figures.solution.push_back(m);
      for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        c.board.setExists(i, cells[static_cast<size_t>(i)] != '.');
        c.board.setKind(
            i, cells[static_cast<size_t>(i)] == '.' ? -1 : cells[static_cast<size_t>(i)] - 'a');
      }
      // Equal boards up to the names of the kinds, or equal figures on one outline, play alike.
      char figures[96];
      std::snprintf(figures, sizeof figures, "%s %.9g %d %d %ld", c.shape.c_str(),
                    c.figures.solveChance, c.figures.shortest, c.figures.firstMoves,
                    c.figures.states);
      std::string key = playKey(c.board);
      if (std::find(keys.begin(), keys.end(), figures) != keys.end()) continue;
      keys.push_back(figures);
      if (std::find(keys.begin(), keys.end(), key) != keys.end()) continue;  // plays like another
      keys.push_back(key);
      std::fprintf(stderr, "%-14s chance %.3g shortest %d first %d/%d states %ld\n",
                   c.shape.c_str(), c.figures.solveChance, c.figures.shortest,
                   c.figures.goodFirstMoves, c.figures.firstMoves, c.figures.states);
      same.push_back(std::move(c));
    }
    if (same.empty()) continue;
    // Of each outline the most and the least forgiving.
    auto moreForgiving = [](const Candidate& a, const Candidate& b) {
      return a.figures.solveChance > b.figures.solveChance;
    };
    std::stable_sort(same.begin(), same.end(), moreForgiving);
    chosen.push_back(same.front());
    if (same.size() > 1) chosen.push_back(same.back());
  }
  std::stable_sort(chosen.begin(), chosen.end(), [](const Candidate& a, const Candidate& b) {
    return a.figures.solveChance > b.figures.solveChance;
  });
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  std::fprintf(
      f,
      "# Puzzle levels, the most forgiving first. Written by puzzlegen (tools/levelc); each was\n"
      "# built backwards from an empty board and played out on the game's board. The comment\n"
      "# above each: its outline, the chance that a player who takes random valid moves solves\n"
      "# it, the shortest solution and the first moves that keep it solvable. The solution line\n"
      "# is a shortest one (column letter and row number of the grids).\n\n");
  int number = 0;
  for (const Candidate& c : chosen) {
    ++number;
    const PuzzleFigures& s = c.figures;
    std::fprintf(
        f, "# %s: random player solves %.3g %%, shortest %d moves, good first moves %d of %d\n",
        c.shape.c_str(), 100.0 * s.solveChance, s.shortest, s.goodFirstMoves, s.firstMoves);
    std::fprintf(f, "level puzzle/puzzle%d\nmode puzzle\ntime 65535\n", number);
    bool kinds[8] = {};
    for (int i = 0; i < c.board.w() * c.board.h(); ++i)
      if (c.board.kind(i) >= 0 && c.board.kind(i) < 8) kinds[c.board.kind(i)] = true;
    std::fprintf(f, "kinds");
    for (int k = 0; k < 8; ++k)
      if (kinds[k]) std::fprintf(f, " %d", k);
    std::string boardText = "board\n", plokText = "ploks\n";
    for (int r = 0; r < c.board.h(); ++r) {
      std::string b, p;
      for (int col = 0; col < c.board.w(); ++col) {
        int i = r * c.board.w() + col;
        b += c.board.exists(i) ? 'o' : '.';
        p += c.board.kind(i) >= 0 ? static_cast<char>('a' + c.board.kind(i)) : '.';
      }
      boardText += "  " + b + "\n";
      plokText += "  " + p + "\n";
    }
    std::string solution = "solution";
    for (const SimMove& m : s.solution)
      for (int cell : {m.a, m.b})
        solution += std::string(cell == m.a ? " " : "-") +
                    static_cast<char>('A' + cell % c.board.w()) +
                    std::to_string(cell / c.board.w() + 1);
    std::fprintf(f, "\n%s%s%s\nend\n\n", boardText.c_str(), plokText.c_str(), solution.c_str());
  }
  std::fclose(f);
  std::fprintf(stderr, "puzzlegen: %d puzzles\n", number);
  return 0;
}
