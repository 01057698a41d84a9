// SPDX-License-Identifier: MIT
// Locks, cell layers, bad ploks, teleport and raduga ploks and the magic wand: what each does when
// it is matched or used.
#include "board/board.h"

// Takes one lock off the plok instead of removing it; the plok stays in its cell, yet the step
// counts it like a removal in the wave and move counters and the combo level. The chunk count is
// the lock left after the decrement.
void Board::hitLock(int i) {
  Cell& c = cells[static_cast<size_t>(i)];
  Plok& p = plok(c.plok);
  p.lock -= 1;
  dirty = true;
  c.removedThisStep = true;
  c.busy = true;
  ++removedThisWave;
  ++removedThisMove;
  comboLevel += 1;
  audio_->play(BoardSound::Block, 100, 100, 100, 100);
  fx_->addChunks(centreX(i), centreY(i), p.lock);
  fx_->addBurst(centreX(i), centreY(i), 7);
}

// The cell under a removed plok loses a layer or pays its bonus. Returns the score type.
ScoreEventType Board::cellLayersReact(int i, bool fromMatch) {
  Cell& c = cells[static_cast<size_t>(i)];
  const int cx = centreX(i), cy = centreY(i);
  const int bx = c.x - x0, by = c.y - y0;
  const int before = c.layers;
  ScoreEventType type = EVENT_PLAIN;
  // Layers one and two peel a single layer and lower goal by one; a score cell lowers it by three
  // and a wand cell by four, both becoming plain. Example: a two-layer cell drops to one, goal
  // falls by 1 and flyCell gets kind 1. Plain or other values score EVENT_PLAIN.
  switch (c.layers) {
    case LAYER_ONE:
    case LAYER_TWO:
      c.layers -= 1;
      goal -= 1;
      fx_->flyCell(cx, cy, c.layers, bx, by);
      layerPeeled = true;
      type = EVENT_LAYER;
      break;
    case LAYER_SCORE:
      goal -= 3;
      c.layers = LAYER_PLAIN;
      fx_->flyCell(cx, cy, 2, bx, by);
      audio_->play(BoardSound::BonusScore, 10, 10, 10, 10);
      fx_->addRing(cx, cy);
      if (fromMatch) fx_->addGlow(cx, cy, 0);
      type = EVENT_BONUS_CELL;
      break;
    case LAYER_WAND:
      goal -= 4;
      c.layers = LAYER_PLAIN;
      fx_->flyCell(cx, cy, 3, bx, by);
      audio_->play(BoardSound::BonusWand, 10, 10, 10, 10);
      owner_->addWand();
      if (fromMatch) fx_->addGlow(cx, cy, 1);
      type = EVENT_BONUS_CELL;
      break;
    default: break;
  }
  // Only a match redraws the cell here, and only when it held a layer from one to four; a wand use
  // passes fromMatch false, so it neither glows nor redraws through this call.
  if (fromMatch && before >= LAYER_ONE && before <= LAYER_WAND) owner_->redrawCell(i);
  return type;
}

// A bad plok matched by the player's own move adds a layer to its cell (up to two); matched in a
// later wave of the cascade it pays.
ScoreEventType Board::badPlokRemoved(int i) {
  Cell& c = cells[static_cast<size_t>(i)];
  // Any wave after the first (waveIndex above zero) counts as later in the cascade, so the cell is
  // left as it is.
  if (waveIndex > 0) {
    audio_->play(BoardSound::BadRemove, 100, 100, 100, 100);
    return EVENT_BAD_LATER;
  }
  audio_->play(BoardSound::Bad, 100, 100, 100, 100);
  // A cell at two layers or more gains nothing and the plok scores as plain.
  if (c.layers < 2) {
    c.layers += 1;
    goal += 1;
    return EVENT_BAD_FIRST;
  }
  return EVENT_PLAIN;
}

void Board::teleport(int from, int to) {
  teleportArmed = false;
  // Arming is cleared before the checks, so even a refused teleport disarms. The source plok's
  // lock is not checked here, only the destination's.
  if (from == to || from < 0 || to < 0 || from >= count || to >= count) return;
  Plok* src = plokAt(from);
  Plok* dst = plokAt(to);
  if (!src || !dst || dst->lock > 0) return;
  // The cells' plok ids are exchanged first, then both ploks shrink out with the other cell as
  // their target: src now sits in cell `to`, and its target is `to`.
  src->special = SPECIAL_NONE;
  removalPending = true;
  std::swap(cells[static_cast<size_t>(from)].plok, cells[static_cast<size_t>(to)].plok);
  src->state = PLOK_TELEPORT_OUT;
  src->timer = 0;
  src->target = static_cast<float>(to);
  dst->state = PLOK_TELEPORT_OUT;
  dst->timer = 0;
  dst->target = static_cast<float>(from);
  cells[static_cast<size_t>(from)].busy = true;
  cells[static_cast<size_t>(to)].busy = true;
  audio_->play(BoardSound::Teleport, 100, 100, 100, 100);
  moving = true;
}

void Board::applyRaduga(int target, int raduga) {
  radugaArmed = false;
  // Needs neighbouring cells, a plok in each and a target that is not itself a raduga.
  if (!isAdjacent(target, raduga)) return;
  Plok* t = plokAt(target);
  Plok* r = plokAt(raduga);
  if (!t || !r) return;
  if (t->special == SPECIAL_RADUGA || t->kind == KIND_RADUGA) return;
  // The raduga becomes an ordinary plok of the target's kind and grows in again from zero size.
  r->kind = t->kind;
  r->special = SPECIAL_NONE;
  r->state = PLOK_APPEARING;
  r->timer = 0;
  r->width = 0.0f;
  r->height = 0.0f;
  cells[static_cast<size_t>(raduga)].busy = true;
  moving = true;
  audio_->play(BoardSound::Raduga, 100, 100, 100, 100);
}

void Board::useWand(int i) {
  Plok* p = plokAt(i);
  // Refused on an empty or locked cell.
  if (!p || p->lock > 0) return;
  Cell& c = cells[static_cast<size_t>(i)];
  p->state = PLOK_DYING;
  p->timer = 0;
  c.busy = true;
  c.removedThisStep = true;
  audio_->play(BoardSound::Magic, 10, 10, 10, 10);
  cellLayersReact(i, false);
  comboLevel -= 1;
  owner_->onWandUsed();
  moving = true;
  removalPending = true;
}
