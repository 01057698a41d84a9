// SPDX-License-Identifier: MIT
// Puzzle undo: snapshots of kinds and locks taken before each swap. Specials, layers and scores
// are not part of a snapshot, and a raduga plok is recorded as "no plok" (kind 10), so undo
// removes it; puzzles are built with that in mind.
#include "board/board.h"

#include <algorithm>

bool Board::pushUndo() {
  if (mode != MODE_PUZZLE || undoStack.depth() >= UNDO_DEPTH) return false;
  std::vector<int8_t> kinds(static_cast<size_t>(count));
  std::vector<int8_t> locks(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Plok* p = plokAt(i);
    kinds[static_cast<size_t>(i)] = static_cast<int8_t>(p ? p->kind : KIND_RADUGA);
    locks[static_cast<size_t>(i)] = static_cast<int8_t>(p ? std::min(p->lock, 127) : 0);
  }
  undoStack.kinds.push_back(std::move(kinds));
  undoStack.locks.push_back(std::move(locks));
  return true;
}

void Board::dropUndo() {
  if (mode != MODE_PUZZLE || undoStack.depth() < 1) return;
  noMovesShown = false;
  undoStack.kinds.pop_back();
  undoStack.locks.pop_back();
}

void Board::undo() {
  if (moving || mode != MODE_PUZZLE || undoStack.depth() < 1) return;
  noMovesShown = false;
  noMovesMenuRefused = false;
  const std::vector<int8_t>& kinds = undoStack.kinds.back();
  const std::vector<int8_t>& locks = undoStack.locks.back();
  for (int i = 0; i < count && i < static_cast<int>(kinds.size()); ++i) {
    Cell& c = cells[static_cast<size_t>(i)];
    int k = kinds[static_cast<size_t>(i)];
    if (k == KIND_RADUGA) {
      if (c.plok != NO_PLOK) {
        unlinkAndDestroy(c.plok);
        c.plok = NO_PLOK;
      }
      continue;
    }
    if (c.plok == NO_PLOK) {
      Plok* p = createPlok(k);
      if (!p) continue;
      c.plok = idOf(p);
      placeAtCell(i);
    }
    Plok& p = plok(c.plok);
    p.kind = k;
    p.lock = locks[static_cast<size_t>(i)];
    p.state = PLOK_IDLE;
  }
  dirty = true;
  undoStack.kinds.pop_back();
  undoStack.locks.pop_back();
}
