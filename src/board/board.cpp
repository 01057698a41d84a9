// SPDX-License-Identifier: MIT
// The board's construction, geometry and plok list.
#include "board/board.h"

#include "shell/game_random.h"

namespace {
SilentGameScreen silentScreen;
SilentEffects silentEffects;
SilentAudio silentAudio;
}  // namespace

// Each cell's index matches its slot, and a growing plok's target frame starts at PLOK_SIZE until
// art sets it.
Board::Board() : owner_(&silentScreen), fx_(&silentEffects), audio_(&silentAudio) {
  for (int i = 0; i < MAX_CELLS; ++i) cells[static_cast<size_t>(i)].index = i;
  plokFrameWidth.fill(PLOK_SIZE);
  plokFrameHeight.fill(PLOK_SIZE);
}

void Board::setOwner(GameScreenLink* link) { owner_ = link ? link : &silentScreen; }
void Board::setEffects(BoardEffects* fx) { fx_ = fx ? fx : &silentEffects; }
void Board::setAudio(BoardAudio* sound) { audio_ = sound ? sound : &silentAudio; }

int Board::cellAt(int px, int py) const {
  // Both edges are inclusive. A point on the bottom edge lands in row h, so the index check below
  // refuses it.
  if (px < x0 || px > x0 + CELL_SIZE * w || py < y0 || py > y0 + CELL_SIZE * h) return -1;
  // The -1 makes the right edge inclusive and keeps the left edge in column 0.
  int col = (px - x0 - 1) / CELL_SIZE;
  int row = (py - y0) / CELL_SIZE;
  int i = row * w + col;
  return (i >= 0 && i < count) ? i : -1;
}

bool Board::isAdjacent(int a, int b) const {
  if (a == b || a < 0 || b < 0 || a >= count || b >= count) return false;
  int dr = a / w - b / w;
  // Columns come from index modulo w, so the last cell of one row and the first of the next differ
  // by w − 1 and are not neighbours. The last condition below excludes diagonals.
  int dc = a % w - b % w;
  bool rowsClose = dr >= -1 && dr <= 1;
  bool colsClose = dc >= -1 && dc <= 1;
  return rowsClose && colsClose && !(dr != 0 && dc != 0);
}

bool Board::isReady(const Plok* p) const { return p && p->lock == 0 && p->state == PLOK_IDLE; }

// The first free pool slot, found by a linear scan.
int16_t Board::allocPlok() {
  for (size_t s = 0; s < pool_.size(); ++s) {
    if (!pool_[s].inUse) return static_cast<int16_t>(s);
  }
  return NO_PLOK;
}

Plok* Board::createPlok(int kind) {
  int16_t id = allocPlok();
  if (id == NO_PLOK) return nullptr;
  Plok& p = pool_[static_cast<size_t>(id)];
  // The slot is reset before reuse; the new plok becomes the head, and the old head's prev points
  // back to it.
  p = Plok{};
  p.inUse = true;
  p.kind = kind;
  p.next = head_;
  if (head_ != NO_PLOK) pool_[static_cast<size_t>(head_)].prev = id;
  head_ = id;
  ++liveCount_;
  return &p;
}

void Board::unlinkAndDestroy(int16_t id) {
  if (id == NO_PLOK) return;
  Plok& p = pool_[static_cast<size_t>(id)];
  // A free slot is left alone, so destroying twice does not lower liveCount_ twice.
  if (!p.inUse) return;
  if (p.prev != NO_PLOK) pool_[static_cast<size_t>(p.prev)].next = p.next;
  else head_ = p.next;
  if (p.next != NO_PLOK) pool_[static_cast<size_t>(p.next)].prev = p.prev;
  p = Plok{};
  --liveCount_;
}

void Board::destroyPloks() {
  while (head_ != NO_PLOK) unlinkAndDestroy(head_);
  // Unlinking does not touch the cells, so their plok ids are cleared here.
  for (Cell& c : cells) c.plok = NO_PLOK;
}

void Board::placeAtCell(int i) {
  Plok* p = plokAt(i);
  if (!p) return;
  p->x = static_cast<float>(centreX(i));
  p->y = static_cast<float>(centreY(i));
}

// A random allowed kind below n (9 lets bad ploks in, each accepted with one chance in five).
int Board::drawAllowedKind(int n) {
  bool anyOrdinary = false;
  for (int k = 0; k < ORDINARY_KINDS; ++k) anyOrdinary |= plokAllowed[static_cast<size_t>(k)] != 0;
  // A level that allows no ordinary kind would draw for ever; it gets kind 0 without a draw.
  if (!anyOrdinary) return 0;
  // The first draw of the bad kind is accepted one time in five before plokAllowed is checked. The
  // loop below redraws until the kind is allowed, and an allowed bad kind again passes only one
  // draw in five.
  int k = randBelow(n);
  if (k == KIND_BAD && randBelow(5) == 0) return k;
  for (;;) {
    if (plokAllowed[static_cast<size_t>(k)] != 0) {
      if (k != KIND_BAD) return k;
      if (randBelow(5) == 0) return k;
    }
    k = randBelow(n);
  }
}

Plok* Board::newPlok(bool initial) {
  // Kind 8, the bad plok, can be drawn only for refills when the level allows bad ploks.
  int n = (badAllowed != 0 && !initial) ? 9 : 8;
  int k = drawAllowedKind(n);
  Plok* p = createPlok(k);
  if (!p) return nullptr;
  if (!initial) {
    if (bonusChance[1] != 0) {
      // The chances are per thousand: with bonusChance[1] = 25, about 2.5% of refills become
      // raduga ploks. Raduga is tried first and returns, so a plok never gets both specials, and
      // bad ploks get neither.
      if (randBelow(1000) < bonusChance[1] && k != KIND_BAD) {
        p->special = SPECIAL_RADUGA;
        p->kind = KIND_RADUGA;
        return p;
      }
    }
    if (bonusChance[0] != 0) {
      if (randBelow(1000) < bonusChance[0] && k != KIND_BAD) p->special = SPECIAL_TELEPORT;
    }
  }
  return p;
}

void Board::clearWaveStats() {
  waveKindCount.fill(0);
  waveKindMean.fill(0);
}

bool Board::goalReached() const {
  switch (mode) {
    case MODE_QUEST: return goal == 0;
    case MODE_PUZZLE: return !hasPloks();
    case MODE_ACTION:
    case MODE_CUBE: return owner_->progressReached();
    default: return false;
  }
}

void Board::applyLocks() {
  for (int i = 0; i < count; ++i) {
    Cell& c = cells[static_cast<size_t>(i)];
    // Map locks are copied only onto ploks that sit in existing cells.
    if (c.exists && c.mapLock != 0 && c.plok != NO_PLOK) plok(c.plok).lock = c.mapLock;
  }
}
