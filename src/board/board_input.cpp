// SPDX-License-Identifier: MIT
// Player input on the board: selecting with clicks, swapping by a second click or a drag, and the
// slide that exchanges two ploks (or takes a swap back).
#include "board/board.h"

void Board::armBySpecial(int i) {
  const Plok* p = plokAt(i);
  if (!p) return;
  if (p->special == SPECIAL_TELEPORT) teleportArmed = true;
  if (p->special == SPECIAL_RADUGA) radugaArmed = true;
}

void Board::deselect() {
  if (selected != -1) select(selected, false);
  selected = -1;
  teleportArmed = false;
  radugaArmed = false;
}

void Board::onButton(int button, int px, int py) {
  if (noMovesShown || levelFinished) return;
  if (button == 2) {
    deselect();
    return;
  }
  if (button != 1) return;
  downX = px;
  downY = py;
  hovered = cellAt(px, py);
  if (moving) return;
  buttonHeld = true;
  if (hovered >= 0 && isMovable(hovered) && hovered != selected) {
    if (owner_->wandArmed()) {
      // The selected plok may fall into the cell the wand empties: let it go first, or its frame
      // and flag stay behind.
      deselect();
      useWand(hovered);
      return;
    }
    if (selected == -1) {
      if (!plokAt(hovered)) return;
      select(hovered, true);
      armBySpecial(hovered);
      selected = hovered;
      return;
    }
    if (radugaArmed) {
      select(selected, false);
      applyRaduga(hovered, selected);
      selected = -1;
      return;
    }
    if (!teleportArmed) {
      if (isAdjacent(hovered, selected)) {
        doSwap(hovered, selected);
        select(selected, false);
        selected = -1;
      } else {
        select(selected, false);
        selected = hovered;
        select(hovered, true);
        teleportArmed = false;
        radugaArmed = false;
        armBySpecial(hovered);
      }
      return;
    }
    select(selected, false);
    teleport(selected, hovered);
    selected = -1;
    return;
  }
  if (hovered == selected && selected != -1) deselect();  // a click on the selected plok lets it go
}

void Board::onMouseMove(int px, int py) {
  mouseX = px;
  mouseY = py;
  // The pointer takes over from the keys: the cursor waits under it, hidden.
  if (const int under = cellAt(px, py); under >= 0) cursor = under;
  cursorShown = false;
  if (!owner_->acceptsPlayInput() || clock < 0 || moving) return;
  if (selected == -1 || !buttonHeld || teleportArmed || radugaArmed) return;
  int dx = downX - px;
  int dy = downY - py;
  int col = selected % w, row = selected / w;
  int target = -1;
  // Horizontal drags win over vertical ones.
  if (dx < -DRAG_THRESHOLD) {
    if (col < w - 1) target = selected + 1;
  } else if (dx > DRAG_THRESHOLD) {
    if (col > 0) target = selected - 1;
  } else if (dy > DRAG_THRESHOLD) {
    if (row > 0) target = selected - w;
  } else if (dy < -DRAG_THRESHOLD) {
    if (row < h - 1) target = selected + w;
  }
  if (target < 0 || target >= count || !plokAt(target)) return;
  doSwap(selected, target);
  select(selected, false);
  selected = -1;
}

void Board::onButtonUp(int button) {
  if (button == 1) buttonHeld = false;
}

void Board::select(int i, bool on) {
  if (i < 0 || i >= count) return;
  Cell& c = cells[static_cast<size_t>(i)];
  Plok* p = plokAt(i);
  if (on) {
    selectionCell = i;
    audio_->play(BoardSound::SelectPlok, 420, 100, c.x + CELL_SIZE / 2, 100);
    if (p) p->hintState = 0;
  }
  selectionShown = on;
  c.selected = on;
  if (p) p->selected = on;
}

void Board::doSwap(int a, int b) {
  if (b < 0 || b >= count || a < 0 || a >= count) return;
  moving = true;
  cells[static_cast<size_t>(a)].swapPartner = b;
  cells[static_cast<size_t>(b)].swapPartner = a;
  select(a, false);
  select(b, false);
  swapFirst = a;
  swapRecorded = pushUndo();
  exchange(a, b);
}

bool Board::exchange(int a, int b) {
  if (a < 0 || b < 0 || a >= count || b >= count) return true;
  Cell& ca = cells[static_cast<size_t>(a)];
  Cell& cb = cells[static_cast<size_t>(b)];
  if (!ca.exists || !cb.exists) return true;
  Plok* pp = plokAt(a);
  Plok* qp = plokAt(b);
  if (!isReady(pp) || !isReady(qp)) return true;
  Plok& P = *pp;
  Plok& Q = *qp;
  std::swap(ca.plok, cb.plok);
  ca.busy = true;
  cb.busy = true;
  const float speed = velocities.plok;
  if (P.x < Q.x) {
    P.vx = speed, P.direction = 0, Q.vx = -speed, Q.direction = 2;
    P.target = Q.x, Q.target = P.x;
  } else if (P.y < Q.y) {
    P.vy = speed, P.direction = 3, Q.vy = -speed, Q.direction = 1;
    P.target = Q.y, Q.target = P.y;
  } else if (P.x > Q.x) {
    P.vx = -speed, P.direction = 2, Q.vx = speed, Q.direction = 0;
    P.target = Q.x, Q.target = P.x;
  } else {
    P.vy = -speed, P.direction = 1, Q.vy = speed, Q.direction = 3;
    P.target = Q.y, Q.target = P.y;
  }
  P.state = PLOK_SLIDING;
  P.timer = 0;
  Q.state = PLOK_SLIDING;
  Q.timer = 0;
  audio_->play(BoardSound::Swap, 400, 100, 400, 100);
  return false;
}

void Board::swapBack() {
  int first = swapFirst;
  if (first < 0 || first >= count) {
    swapFirst = -1;
    return;
  }
  owner_->tutorialEvent(centreX(first), centreY(first), TutorialStep::Swap);
  exchange(first, cells[static_cast<size_t>(first)].swapPartner);
  moving = true;
  swapFirst = -1;
  audio_->play(BoardSound::SwapBack, 400, 100, 400, 100);
  // On a full stack the swap recorded nothing, and the top belongs to an earlier swap.
  if (swapRecorded) dropUndo();
  swapRecorded = false;
}
