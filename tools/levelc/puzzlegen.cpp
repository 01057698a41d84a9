// puzzlegen: writes the puzzle level sources. Each puzzle is built backwards from an empty board:
// a line of three is slipped into the board (pushing the ploks above it up, the reverse of a
// fall) and two neighbours are then exchanged so that no line is left, the reverse of the move
// that will remove it. Repeated until the board is full, this gives a full board with a known
// solution; the exact solver then proves it, measures how hard it is, and the puzzles are written
// from the easiest to the hardest. Deterministic: same seeds, same puzzles.
// Usage: puzzlegen OUT.txt
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "puzzle_rules.h"

namespace {

using levelc::PuzzleBoard;
using levelc::PuzzleStats;

struct Rng {
  uint32_t s;
  int below(int n) {
    s = s * 1664525u + 1013904223u;
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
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

std::vector<Segment> segmentsOf(const PuzzleBoard& b) {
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

int stackOf(const PuzzleBoard& b, const Segment& s) {
  int n = 0;
  for (int r = s.top; r <= s.bottom; ++r) n += b.kind(r * b.w() + s.col) >= 0 ? 1 : 0;
  return n;
}

// Slips `count` ploks of kind k into a column at rows row, row-1, ...; false when it cannot.
bool insertInColumn(PuzzleBoard& b, const std::vector<Segment>& segs, int row, int col, int count,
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

bool buildPuzzle(const Shape& shape, Rng& rng, PuzzleBoard& out) {
  PuzzleBoard empty(levelc::kMaxColumns, levelc::kMaxRows);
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
    PuzzleBoard b = empty;
    bool stuck = false;
    for (int step = 0; b.plokCount() < cells && !stuck; ++step) {
      bool placed = false;
      // The last move of a puzzle must clear the last six ploks at once, so the first step
      // slips in two lines of different kinds.
      const int lines = step == 0 ? 2 : 1;
      if (step == 0 && cells < 6) break;
      for (int tries = 0; tries < 400 && !placed; ++tries) {
        PuzzleBoard t = b;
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
          if (ok && line == 1) {
            std::array<uint8_t, levelc::kMaxColumns * levelc::kMaxRows> m{};
            t.markLines(m);
            inserted.clear();
            for (int i = 0; i < t.w() * t.h(); ++i)
              if (m[static_cast<size_t>(i)]) inserted.push_back(i);
          }
        }
        if (!ok) continue;
        std::array<uint8_t, levelc::kMaxColumns * levelc::kMaxRows> marked{};
        if (t.markLines(marked) != 3 * lines) continue;
        bool exact = static_cast<int>(inserted.size()) == 3 * lines;
        for (int i : inserted) exact = exact && marked[static_cast<size_t>(i)] != 0;
        if (!exact) continue;
        std::vector<std::pair<int, int>> undo;
        for (int i : inserted)
          for (int n : {i - 1, i + 1, i - b.w(), i + b.w()}) {
            if (n < 0 || n >= b.w() * b.h() || t.kind(n) < 0 || t.kind(n) == t.kind(i)) continue;
            if ((n == i - 1 || n == i + 1) && n / b.w() != i / b.w()) continue;
            PuzzleBoard u = t;
            u.setKind(i, t.kind(n));
            u.setKind(n, t.kind(i));
            if (!u.hasLine()) undo.emplace_back(i, n);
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
    if (!stuck && b.plokCount() == cells && !b.hasLine() && !b.moves().empty()) {
      out = b;
      return true;
    }
  }
  return false;
}

struct Candidate {
  std::string shape;
  PuzzleBoard board{levelc::kMaxColumns, levelc::kMaxRows};
  PuzzleStats stats;
};

std::vector<Shape> shapes() {
  return {
      {"three by three", {"ooo", "ooo", "ooo"}, 3},
      {"four by three", {"oooo", "oooo", "oooo"}, 3},
      {"small step", {"oo..", "ooo.", "oooo", "ooo."}, 3},
      {"five by three", {"ooooo", "ooooo", "ooooo"}, 3},
      {"tower pair", {"oo.oo", "oo.oo", "ooooo", "ooooo"}, 3},
      {"six by three", {"oooooo", "oooooo", "oooooo"}, 4},
      {"cup", {"o....o", "oo..oo", "oooooo", "oooooo"}, 4},
      {"steps", {"o.....", "oo....", "ooo...", "oooo..", "ooooo.", "oooooo"}, 4},
      {"four square", {"oooo", "oooo", "oooo", "oooo", "oooo", "oooo"}, 4},
      {"hill", {"..oo..", ".oooo.", "oooooo", "oooooo", "oooooo"}, 4},
      {"diamond", {"..oo..", ".oooo.", "oooooo", "oooooo", ".oooo.", "..oo.."}, 4},
      {"five by six", {"ooooo", "ooooo", "ooooo", "ooooo", "ooooo", "ooooo"}, 4},
      {"frame", {"oooooo", "oooooo", "oo..oo", "oo..oo", "oo..oo", "oooooo"}, 5},
      {"six square", {"oooooo", "oooooo", "oooooo", "oooooo", "oooooo", "oooooo"}, 5},
      {"seven by six", {"ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo", "ooooooo"}, 5},
      {"window", {"oooooooo", "oo.oo.oo", "oooooooo", "oo.oo.oo", "oooooooo"}, 6},
      {"nine by five", {"ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo", "ooooooooo"}, 6},
      {"eight by six", {"oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo", "oooooooo"}, 6},
  };
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: puzzlegen OUT.txt\n");
    return 2;
  }
  std::vector<Candidate> pool;
  Rng rng{20261216u};
  for (const Shape& shape : shapes()) {
    for (int n = 0; n < 7; ++n) {
      Candidate c;
      c.shape = shape.name;
      if (!buildPuzzle(shape, rng, c.board)) continue;
      c.stats = levelc::solvePuzzle(c.board, 400000);
      if (!c.stats.solvable) continue;
      std::fprintf(stderr, "%-14s moves %2d visited %7ld dead %6ld first %d/%d difficulty %.1f\n",
                   shape.name, c.stats.moves, c.stats.visited, c.stats.deadEnds,
                   c.stats.goodFirstMoves, c.stats.firstMoves, c.stats.difficulty());
      pool.push_back(std::move(c));
    }
  }
  // Of each shape the easiest, the middle and the hardest; then all ordered by difficulty.
  auto harder = [](const Candidate& a, const Candidate& b) {
    return a.stats.difficulty() < b.stats.difficulty();
  };
  std::stable_sort(pool.begin(), pool.end(), harder);
  std::vector<Candidate> chosen;
  for (const Shape& shape : shapes()) {
    std::vector<const Candidate*> same;
    for (const Candidate& c : pool)
      if (c.shape == shape.name) same.push_back(&c);
    if (same.empty()) continue;
    std::vector<size_t> picks = {0, same.size() / 2, same.size() - 1};
    picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
    for (size_t i : picks) chosen.push_back(*same[i]);
  }
  std::stable_sort(chosen.begin(), chosen.end(), harder);
  FILE* f = std::fopen(argv[1], "wb");
  if (!f) return 1;
  std::fprintf(f,
               "# Puzzle levels, easiest first. Written by puzzlegen (tools/levelc); each was built\n"
               "# backwards from an empty board and proved solvable by its exact solver. The\n"
               "# comment above each gives the solver's figures: moves of the solution found,\n"
               "# boards searched, stuck boards met, good first moves / all first moves.\n\n");
  int number = 0;
  for (const Candidate& c : chosen) {
    ++number;
    const PuzzleStats& s = c.stats;
    std::fprintf(f, "# %s: moves %d, searched %ld, stuck %ld, first moves %d/%d, difficulty %.1f\n",
                 c.shape.c_str(), s.moves, s.visited, s.deadEnds, s.goodFirstMoves, s.firstMoves,
                 s.difficulty());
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
    std::fprintf(f, "\n%s%send\n\n", boardText.c_str(), plokText.c_str());
  }
  std::fclose(f);
  std::fprintf(stderr, "puzzlegen: %d puzzles\n", number);
  return 0;
}
