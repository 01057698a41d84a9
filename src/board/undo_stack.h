// SPDX-License-Identifier: MIT
// Puzzle undo: one snapshot of the kinds and locks of every cell per player swap, at most 50.
#pragma once
#include <cstdint>
#include <vector>

struct UndoStack {
  // kinds[s][i]: the kind of cell i's plok, or 10 when the cell has none (holes included);
  // locks[s][i]: its lock, or 0.
  std::vector<std::vector<int8_t>> kinds;
  std::vector<std::vector<int8_t>> locks;
  int depth() const { return static_cast<int>(kinds.size()); }
  void clear() {
    kinds.clear();
    locks.clear();
  }
};
