// SPDX-License-Identifier: MIT
// The move finder: a fixed, ordered set of pattern searches for swaps whose first hit is the move
// reported (the order decides which hint the player sees), then the teleport and raduga ploks;
// the still-board work (tutorial pointer, hint, stuck puzzle, dead board) and the repair of a
// board that a fall has left without moves. What a move is, is decided in board_moves.cpp.
#include "board/board.h"

#include "shell/game_random.h"

namespace {

class Finder {
 public:
  explicit Finder(const Board& b) : b_(b) {}
  int K(int r, int c) const { return b_.kindAt(r * b_.w + c); }
  bool M(int r, int c) const { return b_.isMovable(r * b_.w + c); }
  bool hasPlok(int r, int c) const { return b_.plokAt(r * b_.w + c) != nullptr; }
  bool locked(int r, int c) const {
    const Plok* p = b_.plokAt(r * b_.w + c);
    return p && p->lock > 0;
  }
  int idx(int r, int c) const { return r * b_.w + c; }
  static int move(int a, int b) { return 1000 * a + b; }

  int lines() const {
    const int w = b_.w, h = b_.h;
    // Pass 1: gaps in a row (x x _ x, x _ x x).
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x <= w - 4; ++x) {
        int k = K(y, x);
        if (k == KIND_NONE || K(y, x + 3) != k) continue;
        if (K(y, x + 2) == k && hasPlok(y, x + 1)) {
          if (locked(y, x) || locked(y, x + 1)) continue;
          return move(idx(y, x + 1), idx(y, x));
        }
        if (K(y, x + 1) == k && hasPlok(y, x + 2) && !locked(y, x + 3) && !locked(y, x + 2))
          return move(idx(y, x + 2), idx(y, x + 3));
      }
    }
    // Pass 2: gaps in a column.
    for (int x = 0; x < w; ++x) {
      for (int y = 0; y <= h - 4; ++y) {
        int k = K(y, x);
        if (k == KIND_NONE || K(y + 3, x) != k) continue;
        if (K(y + 2, x) == k && hasPlok(y + 1, x)) {
          if (locked(y, x) || locked(y + 1, x)) continue;
          return move(idx(y + 1, x), idx(y, x));
        }
        if (K(y + 1, x) == k && hasPlok(y + 2, x) && !locked(y + 3, x) && !locked(y + 2, x))
          return move(idx(y + 2, x), idx(y + 3, x));
      }
    }
    // Pass 3: columns of three in a window two wide and three high.
    for (int y = 0; y <= h - 3; ++y) {
      for (int x = 0; x <= w - 2; ++x) {
        int A = K(y, x), B = K(y, x + 1);
        int a1 = K(y + 1, x), a2 = K(y + 2, x), b1 = K(y + 1, x + 1), b2 = K(y + 2, x + 1);
        bool R0 = M(y, x) && M(y, x + 1);
        bool R1 = M(y + 1, x) && M(y + 1, x + 1);
        bool R2 = M(y + 2, x) && M(y + 2, x + 1);
        if (A != KIND_NONE && (a1 == A || b1 == A) && (a2 == A || b2 == A)) {
          if (a1 == A && b2 == A && R2) return move(idx(y + 2, x), idx(y + 2, x + 1));
          if (b1 == A && b2 == A && R0) return move(idx(y, x + 1), idx(y, x));
          if (a2 == A && b1 == A && R1) return move(idx(y + 1, x), idx(y + 1, x + 1));
        }
        // B's patterns run also when B is A: A's patterns above need other cells to be movable,
        // and B's column can still be completed through the middle or the bottom pair.
        if (B != KIND_NONE) {
          if ((a1 != B && b1 != B) || (a2 != B && b2 != B)) continue;
          if (b1 == B && a2 == B && R2) return move(idx(y + 2, x + 1), idx(y + 2, x));
          if (a2 == B) {
            if (a1 != B) continue;
            if (R0) return move(idx(y, x), idx(y, x + 1));
          }
          if (a1 == B && b2 == B && R1) return move(idx(y + 1, x + 1), idx(y + 1, x));
        }
      }
    }
    // Pass 4: rows of three in a window three wide and two high.
    for (int y = 0; y <= h - 2; ++y) {
      for (int x = 0; x <= w - 3; ++x) {
        int A = K(y, x), B = K(y + 1, x);
        int t1 = K(y, x + 1), t2 = K(y, x + 2), u1 = K(y + 1, x + 1), u2 = K(y + 1, x + 2);
        bool C0 = M(y, x) && M(y + 1, x);
        bool C1 = M(y, x + 1) && M(y + 1, x + 1);
        bool C2 = M(y, x + 2) && M(y + 1, x + 2);
        if (A != KIND_NONE && (t1 == A || u1 == A) && (t2 == A || u2 == A)) {
          if (t1 == A && u2 == A && C2) return move(idx(y, x + 2), idx(y + 1, x + 2));
          if (u1 == A && u2 == A && C0) return move(idx(y + 1, x), idx(y, x));
          if (u1 == A && t2 == A && C1) return move(idx(y, x + 1), idx(y + 1, x + 1));
        }
        if (B != KIND_NONE) {  // also when B is A, as in pass 3
          if ((t1 != B && u1 != B) || (t2 != B && u2 != B)) continue;
          if (u1 == B && t2 == B && C2) return move(idx(y + 1, x + 2), idx(y, x + 2));
          if (u2 == B) {
            if (t1 != B) continue;
            if (C1) return move(idx(y + 1, x + 1), idx(y, x + 1));
          }
          if (t1 == B && t2 == B && C0) return move(idx(y, x), idx(y + 1, x));
        }
      }
    }
    return 0;
  }

  // Squares mode: windows of six cells where one exchange completes a 2 x 2 square. A pattern
  // counts only when both ploks of its exchange can be picked: on a board with holes, empty cells
  // or locks the cell that would complete the square may be none of these.
  int squares() const {
    const int w = b_.w, count = b_.count;
    struct Pattern {
      int mask;
      int offset;  // T (tall) or U (wide), in cells from the window's first cell
    };
    const Pattern tall[4] = {{54, 1}, {57, 0}, {27, w}, {39, w + 1}};
    const Pattern wide[4] = {{29, 1}, {43, w + 1}, {53, 0}, {46, w}};
    for (int i = 0; i <= count - 2 * w - 1; ++i) {
      if (i % w > w - 2) continue;
      const int pos[6] = {i, i + 1, i + w, i + w + 1, i + 2 * w, i + 2 * w + 1};
      int found = tryWindow(pos, 1, tall, w);
      if (found >= 0) return move(i + found + w, i + found);
    }
    for (int i = 0; i <= count - w - 1; ++i) {
      if (i % w > w - 3) continue;
      const int pos[6] = {i, i + 1, i + 2, i + w, i + w + 1, i + w + 2};
      int found = tryWindow(pos, 3, wide, 1);
      if (found >= 0) return move(i + found + 1, i + found);
    }
    return 0;
  }

  // Moves of teleport and raduga ploks, in reading order: a teleport's targets in reading order, a
  // raduga's neighbours above, left, right and below.
  int specials() const {
    const int w = b_.w;
    for (int a = 0; a < b_.count; ++a) {
      const Plok* p = b_.plokAt(a);
      if (!p || p->special == SPECIAL_NONE) continue;
      if (p->special == SPECIAL_TELEPORT) {
        for (int t = 0; t < b_.count; ++t)
          if (b_.isMove(a, t)) return move(a, t);
      } else {
        for (int t : {a - w, a - 1, a + 1, a + w})
          if (b_.isMove(a, t)) return move(a, t);
      }
    }
    return 0;
  }

 private:
  // `step` is the distance from a pattern's exchanged cell to its partner (w below, 1 right).
  template <typename Pattern>
  int tryWindow(const int (&pos)[6], int secondPos, const Pattern (&patterns)[4], int step) const {
    int k1 = b_.kindAt(pos[0]);
    int k2 = b_.kindAt(pos[secondPos]);
    if (k1 == KIND_NONE && k2 == KIND_NONE) return -1;
    int mask1 = 0, mask2 = 0;
    for (int p = 0; p < 6; ++p) {
      int k = b_.kindAt(pos[p]);
      if (k1 != KIND_NONE && k == k1) mask1 |= 1 << p;
      if (k2 != KIND_NONE && k == k2) mask2 |= 1 << p;
    }
    for (const Pattern& pat : patterns) {
      if ((mask1 & pat.mask) != pat.mask && (mask2 & pat.mask) != pat.mask) continue;
      const int cell = pos[0] + pat.offset;
      if (b_.isMovable(cell) && b_.isMovable(cell + step)) return pat.offset;
    }
    return -1;
  }

  const Board& b_;
};

}  // namespace

int Board::findMove() const {
  Finder finder(*this);
  // Every swap pattern reports first the cell that receives the line's kind, so picking it first
  // is a move whatever it holds: a teleport plok makes the same exchange, and a raduga plok takes
  // that kind in place.
  const int m = mode == MODE_CUBE ? finder.squares() : finder.lines();
  return m != 0 ? m : finder.specials();
}

bool Board::stillBoardStep(int dt) {
  int m = findMove();
  if (m != 0) {
    int a = m / 1000, b = m % 1000;
    int first = a < b ? a : b;
    const Cell& c = cells[static_cast<size_t>(first)];
    if (owner_->tutorialEvent(c.x + 20, c.y + 20, TutorialStep::Move)) return true;
    idleTime += dt;
    if (idleTime > HINT_IDLE_MS && selected != a && selected != b) {
      Plok* pa = plokAt(a);
      Plok* pb = plokAt(b);
      if (pa) pa->hintState = 1, pa->hintRole = 1;
      if (pb) pb->hintState = 1, pb->hintRole = 0;
      audio_->play(BoardSound::Help, 100, 100, 100, 100);
      idleTime = 0;
    }
    return false;
  }
  if (!hasPloks()) return false;
  if (mode == MODE_PUZZLE) {
    if (noMovesShown) return false;
    if (!noMovesMenuRefused) {
      noMovesShown = owner_->openNoMoves();
      noMovesMenuRefused = !noMovesShown;
    }
    return true;
  }
  // A still board without a move is as dead as one a fall left: a raduga plok that made no line
  // leaves one, and so can a saved board. Nothing grows in, so the repair gives the level up.
  repairDeadBoard();
  return true;
}

void Board::repairDeadBoard() {
  if (matchPresent()) return;
  for (int rerolls = 0;; ++rerolls) {
    if (findMove() != 0) return;
    if (rerolls == MAX_REROLLS || !refillsGrowing()) break;
    reroll();
    if (matchPresent()) return;
  }
  // Given up only here, right after the finder saw no move of any kind.
  if (mode == MODE_ACTION || mode == MODE_CUBE) owner_->fillProgress();
  levelFinished = true;
}

bool Board::refillsGrowing() const {
  for (int i = 0; i < count; ++i) {
    const Plok* p = plokAt(i);
    if (p && p->state == PLOK_APPEARING) return true;
  }
  return false;
}

void Board::reroll() {
  bool anyOrdinary = false;
  for (int k = 0; k < ORDINARY_KINDS; ++k) anyOrdinary |= plokAllowed[static_cast<size_t>(k)] != 0;
  for (int i = 0; i < count; ++i) {
    Plok* p = plokAt(i);
    if (!p || p->state != PLOK_APPEARING) continue;
    int k = 0;
    if (anyOrdinary) {
      do {
        k = randBelow(ORDINARY_KINDS);
      } while (plokAllowed[static_cast<size_t>(k)] == 0);
    }
    // A raduga refill becomes an ordinary plok: kept a raduga, which lines up with nothing, it
    // can stop every reroll of its block from making a move (a square never forms around it).
    // The kind is drawn for every refill, so the draws are those the raduga used to discard.
    if (p->special == SPECIAL_RADUGA) p->special = SPECIAL_NONE;
    p->kind = k;
  }
}
