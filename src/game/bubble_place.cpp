// SPDX-License-Identifier: MIT
#include "game/bubble_place.h"

#include <algorithm>

#include "board/board.h"
#include "board/board_types.h"

namespace {
constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;
}  // namespace

ControlBox cellsBox(const Board& board) {
  // The box starts inverted, with left and top at the screen's size and right and bottom at 0. The
  // first existing cell then sets every edge, and later cells only widen it.
  ControlBox box{SCREEN_W, SCREEN_H, 0, 0};
  bool any = false;
  for (int i = 0; i < board.count; ++i) {
    const Cell& c = board.cells[static_cast<size_t>(i)];
    if (!c.exists) continue;
    any = true;
    box.left = std::min(box.left, c.x);
    box.top = std::min(box.top, c.y);
    box.right = std::max(box.right, c.x + CELL_SIZE);
    box.bottom = std::max(box.bottom, c.y + CELL_SIZE);
  }
  // Without an existing cell, the inverted start box would still stand, so an all-zero box is
  // returned instead.
  return any ? box : ControlBox{};
}

bool boxesMeet(const ControlBox& a, const ControlBox& b) {
  // The comparisons are strict: right and bottom are exclusive, so boxes that only touch (a.right
  // == b.left) do not meet.
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

ControlBox placeBubble(const ControlBox& cells, const ControlBox& bar, int px, int py, int w,
                       int h) {
  const int rightSide = cells.right + BUBBLE_GAP;
  const int leftSide = cells.left - BUBBLE_GAP - w;
  const bool fitsRight = rightSide + w <= SCREEN_W - BUBBLE_GAP;
  const bool fitsLeft = leftSide >= BUBBLE_GAP;
  // Comparing twice px with the sum avoids halving. For example, with cells from 100 to 500 and px
  // 350, 700 >= 600, so the point counts as on the right.
  const bool pointOnRight = 2 * px >= cells.left + cells.right;
  int left = SCREEN_W - BUBBLE_GAP - w;
  if (fitsRight && (pointOnRight || !fitsLeft)) left = rightSide;
  else if (fitsLeft) left = leftSide;
  // Above the bar wherever the bubble stands over its columns; the screen's edge elsewhere.
  const bool overBar = left < bar.right && bar.left < left + w;
  const int lowest = (overBar ? bar.top : SCREEN_H) - BUBBLE_GAP - h;
  // std::max is applied last, so the top gap wins over the bar or screen limit when the bubble is
  // too tall. For example, py 580 and h 100 with no bar gives min(530, 494) = 494.
  const int top = std::max(BUBBLE_GAP, std::min(py - h / 2, lowest));
  return {left, top, left + w, top + h};
}
