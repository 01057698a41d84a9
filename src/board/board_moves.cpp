// SPDX-License-Identifier: MIT
// What counts as a move: the action a pick and a click make under the input rules, and whether it
// leaves a line (a square in cube mode). The move finder, the hint, the dead-board repair and the
// level tools all decide through isMove, so none can offer or miss a move the others disagree on.
#include "board/board.h"

namespace {

// The kinds of the board with the cells an action changes given their new kinds. Only lines or
// squares through a changed cell are looked for: a still board holds none of its own.
class KindsAfter {
 public:
  KindsAfter(const Board& b, int cellA, int kindA, int cellB, int kindB)
      : b_(b), cellA_(cellA), kindA_(kindA), cellB_(cellB), kindB_(kindB) {}

  int kind(int r, int c) const {
    const int i = r * b_.w + c;
    if (i == cellA_) return kindA_;
    if (i == cellB_) return kindB_;
    return b_.kindAt(i);
  }

  bool matchThrough(int i) const {
    return b_.mode == MODE_CUBE ? squareThrough(i) : lineThrough(i);
  }

 private:
  bool lineThrough(int i) const {
    const int r = b_.rowOf(i), c = b_.columnOf(i), k = kind(r, c);
    if (k == KIND_NONE) return false;
    int run = 1;
    for (int x = c - 1; x >= 0 && kind(r, x) == k; --x) ++run;
    for (int x = c + 1; x < b_.w && kind(r, x) == k; ++x) ++run;
    if (run >= 3) return true;
    run = 1;
    for (int y = r - 1; y >= 0 && kind(y, c) == k; --y) ++run;
    for (int y = r + 1; y < b_.h && kind(y, c) == k; ++y) ++run;
    return run >= 3;
  }

  // Any of the (up to) four 2 x 2 squares that hold cell i.
  bool squareThrough(int i) const {
    const int r = b_.rowOf(i), c = b_.columnOf(i), k = kind(r, c);
    if (k == KIND_NONE) return false;
    for (int top = r - 1; top <= r; ++top) {
      for (int left = c - 1; left <= c; ++left) {
        if (top < 0 || left < 0 || top + 1 >= b_.h || left + 1 >= b_.w) continue;
        if (kind(top, left) == k && kind(top, left + 1) == k && kind(top + 1, left) == k &&
            kind(top + 1, left + 1) == k)
          return true;
      }
    }
    return false;
  }

  const Board& b_;
  int cellA_, kindA_, cellB_, kindB_;
};

}  // namespace

// The input rules on a still board: both cells must hold a plok that can be picked (unlocked).
// A teleport plok picked first goes anywhere; a raduga plok picked first colours itself from a
// neighbour that is not a raduga plok; any other plok picked first swaps with a neighbour (which
// may be special: it is only clicked, so it does not arm).
MoveAction Board::actionOf(int a, int b) const {
  if (a == b || !isMovable(a) || !isMovable(b)) return MoveAction::None;
  const Plok& picked = *plokAt(a);
  if (picked.special == SPECIAL_TELEPORT) return MoveAction::Teleport;
  if (!isAdjacent(a, b)) return MoveAction::None;
  if (picked.special != SPECIAL_RADUGA) return MoveAction::Swap;
  const Plok& other = *plokAt(b);
  if (other.special == SPECIAL_RADUGA || other.kind == KIND_RADUGA) return MoveAction::None;
  return MoveAction::Raduga;
}

bool Board::isMove(int a, int b) const {
  const MoveAction action = actionOf(a, b);
  if (action == MoveAction::None) return false;
  if (action == MoveAction::Raduga) {
    const KindsAfter after(*this, a, kindAt(b), -1, KIND_NONE);
    return after.matchThrough(a);
  }
  const KindsAfter after(*this, a, kindAt(b), b, kindAt(a));
  return after.matchThrough(a) || after.matchThrough(b);
}
