// The puzzle-mode rule model and its exact solver.
#include "puzzle_rules.h"


namespace levelc {

// Every cell starts with kind -1 (no plok); exists_ is zeroed by its member initializer.
PuzzleBoard::PuzzleBoard(int w, int h) : w_(w), h_(h) { kind_.fill(-1); }

PuzzleBoard PuzzleBoard::fromLevel(const LevelDef& level) {
  PuzzleBoard b(level.w, level.h);
  for (int i = 0; i < level.w * level.h; ++i) {
    const CellDef& c = level.cells[static_cast<size_t>(i)];
    b.setExists(i, c.exists);
    // Only plain kind ploks get a kind; other plok types and holes hold -1 and so never join a
    // line.
    b.setKind(i, c.exists && c.plok == MapPlok::Kind ? c.kind : -1);
  }
  return b;
}

int PuzzleBoard::count(int k) const {
  int n = 0;
  for (int i = 0; i < w_ * h_; ++i) n += kind(i) == k ? 1 : 0;
  return n;
}

int PuzzleBoard::plokCount() const {
  int n = 0;
  for (int i = 0; i < w_ * h_; ++i) n += kind(i) >= 0 ? 1 : 0;
  return n;
}

bool PuzzleBoard::hasLine() const {
  for (int r = 0; r < h_; ++r)
    for (int c = 0; c < w_; ++c) {
      int k = kind(r * w_ + c);
      if (k < 0) continue;
      // Looking only right and down from each cell finds every line, since each line has a
      // leftmost or topmost cell.
      if (c + 2 < w_ && kind(r * w_ + c + 1) == k && kind(r * w_ + c + 2) == k) return true;
      if (r + 2 < h_ && kind((r + 1) * w_ + c) == k && kind((r + 2) * w_ + c) == k) return true;
    }
  return false;
}

int PuzzleBoard::markLines(std::array<uint8_t, kMaxColumns * kMaxRows>& marked) const {
  marked.fill(0);
  int n = 0;
  // One pass along a column or row: a hole or empty cell breaks the run. At the third equal cell
  // all three are marked, and each further cell is marked on its own. n counts cells newly marked,
  // so a cell in a crossing row and column counts once, e.g. a T of five cells returns 5.
  auto scan = [&](int start, int step, int len) {
    int run = 0, runKind = -1;
    for (int j = 0; j < len; ++j) {
      int i = start + j * step;
      int k = exists(i) ? kind(i) : -1;
      if (!exists(i)) {
        run = 0;
        runKind = -1;
        continue;
      }
      if (k != runKind || k < 0) {
        runKind = k;
        run = k < 0 ? 0 : 1;
        continue;
      }
      ++run;
      if (run == 3) {
        for (int back = 0; back < 3; ++back) {
          int m = i - back * step;
          n += marked[static_cast<size_t>(m)] ? 0 : 1;
          marked[static_cast<size_t>(m)] = 1;
        }
      } else if (run > 3) {
        n += marked[static_cast<size_t>(i)] ? 0 : 1;
        marked[static_cast<size_t>(i)] = 1;
      }
    }
  };
  for (int c = 0; c < w_; ++c) scan(c, w_, h_);
  for (int r = 0; r < h_; ++r) scan(r * w_, 1, w_);
  return n;
}

void PuzzleBoard::fall() {
  for (int c = 0; c < w_; ++c)
    for (int r = h_ - 1; r >= 0; --r) {
      int i = r * w_ + c;
      if (!exists(i) || kind(i) >= 0) continue;
      for (int up = r - 1; up >= 0; --up) {
        int j = up * w_ + c;
        if (!exists(j)) break;
        if (kind(j) >= 0) {
          setKind(i, kind(j));
          setKind(j, -1);
          break;
        }
      }
    }
}

int PuzzleBoard::settle() {
  int waves = 0;
  std::array<uint8_t, kMaxColumns * kMaxRows> marked{};
  // Each wave removes every marked cell at once and then falls, repeating until no line is left.
  while (markLines(marked) > 0) {
    for (int i = 0; i < w_ * h_; ++i)
      if (marked[static_cast<size_t>(i)]) setKind(i, -1);
    fall();
    ++waves;
  }
  return waves;
}

// The swap is made even if it forms no line; it then stays and 0 waves are returned.
int PuzzleBoard::play(int a, int b) {
  int k = kind(a);
  setKind(a, kind(b));
  setKind(b, k);
  return settle();
}

std::vector<std::pair<int, int>> PuzzleBoard::moves() const {
  std::vector<std::pair<int, int>> out;
  for (int i = 0; i < w_ * h_; ++i) {
    if (kind(i) < 0) continue;
    int c = i % w_;
    // Only the right neighbour in the same row and the neighbour below are tried, so each pair is
    // seen once; equal kinds are skipped because their swap changes nothing.
    for (int j : {c + 1 < w_ ? i + 1 : -1, i + w_ < w_ * h_ ? i + w_ : -1}) {
      if (j < 0 || kind(j) < 0 || kind(j) == kind(i)) continue;
      PuzzleBoard t = *this;
      t.setKind(i, kind(j));
      t.setKind(j, kind(i));
      if (t.hasLine()) out.emplace_back(i, j);
    }
  }
  return out;
}

}  // namespace levelc
