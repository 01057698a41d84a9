// SPDX-License-Identifier: MIT
// Play without a mouse: the cell cursor that the arrow keys (or a controller's pad) move over the
// board, and its pick, swap and drop. Each of them is a click of the left or right button at a
// cell's centre, so the board's rules for the mouse decide what happens.
#include "board/board.h"

namespace {

// Squared distance of a cell from the middle of a w x h board, in half cells.
int distanceFromMiddle(int index, int w, int h) {
  const int dx = 2 * (index % w) - (w - 1);
  const int dy = 2 * (index / w) - (h - 1);
  return dx * dx + dy * dy;
}

}  // namespace

int Board::cursorStep(int from, int dx, int dy) const {
  if (from < 0 || from >= count || (dx == 0 && dy == 0)) return -1;
  for (int col = from % w + dx, row = from / w + dy; col >= 0 && col < w && row >= 0 && row < h;
       col += dx, row += dy) {
    const int i = row * w + col;
    if (cells[static_cast<size_t>(i)].exists) return i;
  }
  return -1;
}

int Board::cursorHome() const {
  auto exists = [&](int i) { return i >= 0 && i < count && cells[static_cast<size_t>(i)].exists; };
  if (exists(selected)) return selected;
  if (const int under = cellAt(mouseX, mouseY); exists(under)) return under;
  int best = -1;
  for (int i = 0; i < count; ++i) {
    if (exists(i) && (best < 0 || distanceFromMiddle(i, w, h) < distanceFromMiddle(best, w, h)))
      best = i;
  }
  return best;
}

bool Board::showCursor() {
  const bool valid = cursor >= 0 && cursor < count && cells[static_cast<size_t>(cursor)].exists;
  if (valid && cursorShown) return false;
  if (!valid) cursor = cursorHome();
  cursorShown = cursor >= 0;
  return true;
}

bool Board::cursorArrow(int dx, int dy, bool repeated) {
  if (noMovesShown || levelFinished) return false;
  if (selected != -1 && !teleportArmed && !owner_->wandArmed()) {
    // A held key does not swap again with whatever arrives next to it.
    if (repeated) return false;
    const int col = selected % w + dx, row = selected / w + dy;
    if (col < 0 || col >= w || row < 0 || row >= h) return false;
    const int picked = selected, target = row * w + col;
    onButton(1, centreX(target), centreY(target));
    onButtonUp(1);
    if (selected == picked) return false;  // a hole, a locked plok, or the board still moving
    cursor = target;
    cursorShown = true;
    return true;
  }
  if (showCursor()) return true;
  const int next = cursorStep(cursor, dx, dy);
  if (next < 0) return false;
  cursor = next;
  return true;
}

void Board::cursorPress() {
  if (noMovesShown || levelFinished || showCursor()) return;
  onButton(1, centreX(cursor), centreY(cursor));
  onButtonUp(1);
}

bool Board::cursorDrop() {
  if (selected == -1 || noMovesShown || levelFinished) return false;
  onButton(2, centreX(selected), centreY(selected));
  return true;
}
