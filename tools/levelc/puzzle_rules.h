// A compact model of the board rules in puzzle mode, used by the level compiler's checks (a
// puzzle's solution must empty it) and by the puzzle generator's builder: swaps that make a line
// are kept, every line of three or more of one kind goes at once, ploks fall within their column
// down to a hole or the bottom, and nothing refills.
// (The generator measures every puzzle and the level tests replay every solution on the game's
// own board.)
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "level_source.h"

namespace levelc {

inline constexpr int kPuzzleKinds = 8;

class PuzzleBoard {
 public:
  static PuzzleBoard fromLevel(const LevelDef& level);
  PuzzleBoard(int w, int h);

  int w() const { return w_; }
  int h() const { return h_; }
  bool exists(int i) const { return exists_[static_cast<size_t>(i)] != 0; }
  int kind(int i) const { return kind_[static_cast<size_t>(i)]; }
  void setExists(int i, bool e) { exists_[static_cast<size_t>(i)] = e ? 1 : 0; }
  void setKind(int i, int k) { kind_[static_cast<size_t>(i)] = static_cast<int8_t>(k); }

  int count(int kind) const;
  int plokCount() const;
  bool hasLine() const;
  // Every swap of two neighbours (right or down) that makes a line, as index pairs.
  std::vector<std::pair<int, int>> moves() const;
  // Swaps and plays out every wave. Returns the number of waves.
  int play(int a, int b);
  // Removes all lines and lets ploks fall until the board is still. Returns the number of waves.
  int settle();
  // Marks the cells of every line; returns how many cells were marked.
  int markLines(std::array<uint8_t, kMaxColumns * kMaxRows>& marked) const;
  void fall();

 private:
  int w_, h_;
  std::array<uint8_t, kMaxColumns * kMaxRows> exists_{};
  std::array<int8_t, kMaxColumns * kMaxRows> kind_{};
};

}  // namespace levelc
