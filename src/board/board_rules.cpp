// SPDX-License-Identifier: MIT
// The rule engine's step: matching (lines, or 2 x 2 squares in cube mode), removals, falls with
// refills, waves and their bookkeeping, the start-of-level settling and the end-of-level checks.
#include "board/board.h"

#include "board/wave_score.h"
#include "shell/game_random.h"

namespace {
// Caps that make the start-of-level settling end on any board (valid levels never reach them).
constexpr int SETTLE_PASS_CAP = 10000;
constexpr int RANDOM_PICK_CAP = 4096;
}  // namespace

// Sounds flagged in earlier steps play first, then the clock, the timer and every plok's motion
// advance. After that comes either the match check and the settling of a moving board, the fall
// after removals, or the still-board checks.
void Board::update(int dt) {
  lastStepStill = false;
  if (landed) {
    audio_->play(BoardSound::Fall, 100, 100, 100, 100);
    landed = false;
  }
  hovered = cellAt(mouseX, mouseY);
  clock += dt;
  if (layerPeeled) {
    layerPeeled = false;
    fx_->playFlyCellSound();
  }
  if (timeLeft > 0) {
    timeLeft -= dt;
    // The warning fires in the last 15 s whenever the timer lands within 20 ms past a whole
    // second: 9012 ms left gives 12, so it fires, but 9500 does not. The running-out notice uses a
    // 16 s window in the same way.
    if (timeLeft > 0 && timeLeft < 15000 && timeLeft % 1000 < 20) {
      audio_->play(BoardSound::Warning, 100, 100, 100, 100);
      fx_->flashTimeBar();
    }
    if (timeLeft > 0 && timeLeft < 16000 && timeLeft % 1000 < 20) owner_->timeRunningOut();
  }
  for (int16_t id = head_; id != NO_PLOK;) {
    Plok& p = plok(id);
    id = p.next;
    stepPlok(p, dt);
  }
  // Matches are looked for only on a still board. A match cancels the pending swap-back, and a
  // swap that matched nothing slides back. The plok under the pointer gets its hover spin only
  // when nothing matched.
  if (!moving) {
    bool found = checkMatches();
    if (!found && hovered >= 0) {
      Plok* p = plokAt(hovered);
      if (p && p->state == PLOK_IDLE) p->hoverTrigger = true;
    }
    if (found) {
      moving = true;
      swapFirst = -1;
    }
    if (swapFirst != -1 && !found) swapBack();
  }
  if (!levelDoneSoundPlayed && goalReached()) {
    levelDoneSoundPlayed = true;
    audio_->stopMusic();
    audio_->play(BoardSound::Done, 10, 10, 10, 10);
  }
  if (moving) {
    idleTime = 0;
    noMovesMenuRefused = false;
    bool busy = false;
    // Every cell is updated with no short cut, and the board keeps moving while any cell is busy.
    // removedThisStep is cleared only after updateCell has read it.
    for (int i = 0; i < count; ++i) busy |= updateCell(cells[static_cast<size_t>(i)]);
    moving = busy;
    for (int i = 0; i < count; ++i) cells[static_cast<size_t>(i)].removedThisStep = false;
    if (removalPending) waveBookkeeping();
    return;
  }
  // Removals wait until the board is still. Then one fall with refills starts the next wave, and
  // outside puzzle mode the combo level rises and the dead-board repair runs.
  if (removalPending) {
    fall(true);
    moving = true;
    removalPending = false;
    if (mode != MODE_PUZZLE) {
      comboLevel += 1;
      repairDeadBoard();
    }
    return;
  }
  // Still, with nothing pending.
  lastStepStill = true;
  removedThisMove = 0;
  waveIndex = 0;
  removedThisWave = 0;
  comboLevel = 0;
  if (mode == MODE_QUEST && timeLeft <= 0) {
    timeUp = true;
    return;
  }
  if (stillBoardStep(dt)) return;
  levelFinishedChecks();
}

// This runs on every moving step while removals are pending, but it scores only when ploks were
// removed since the last call, so each wave is scored once.
void Board::waveBookkeeping() {
  if (removedThisWave != 0) {
    owner_->scoreWave();  // reads waveIndex: the waves of this move already scored
    removedThisWave = 0;
    waveIndex += 1;
  }
}

void Board::levelFinishedChecks() {
  bool done = (mode == MODE_QUEST && goal == 0) || (mode == MODE_PUZZLE && !hasPloks()) ||
              ((mode == MODE_ACTION || mode == MODE_CUBE) && owner_->progressReached());
  if (done) levelFinished = true;
}

// One row or column: runs of three or more of one kind. Calls hit(i) for every cell of a run, in
// the order the scan reaches them; returns the runs that reached three.
template <typename Hit>
int Board::forEachLineCell(int start, int step, int length, Hit&& hit) const {
  // A hole or an empty cell breaks a run. Reaching 3 also reports the two earlier cells, and each
  // later cell of the run reports only itself: kinds A A A A B report cells 0, 1, 2 and 3 once
  // each and count one run.
  int runs = 0, run = 0, runKind = KIND_NONE;
  for (int k = 0; k < length; ++k) {
    int i = start + k * step;
    if (!cells[static_cast<size_t>(i)].exists) {
      run = 0;
      runKind = KIND_NONE;
      continue;
    }
    int kind = kindAt(i);
    if (kind == runKind && kind != KIND_NONE) {
      ++run;
    } else {
      runKind = kind;
      run = 1;
    }
    if (run == 3) {
      hit(i - 2 * step);
      hit(i - step);
      hit(i);
      ++runs;
    } else if (run > 3) {
      hit(i);
    }
  }
  return runs;
}

int Board::lineScan(int start, int step, int length, bool silent) {
  for (int k = 0; k < length; ++k) {
    const Cell& c = cells[static_cast<size_t>(start + k * step)];
    // A line with a busy cell is skipped whole, so ploks still sliding or falling into it are not
    // matched early. Cells hit this step do not block, so a row and a column through the same cell
    // can both clear.
    if (c.exists && c.busy && !c.removedThisStep) return 0;  // something moves in this line
  }
  return forEachLineCell(start, step, length, [&](int i) { removeAt(i, silent); });
}

std::vector<int> Board::lineCells() const {
  std::vector<bool> inLine(static_cast<size_t>(count), false);
  auto mark = [&](int i) { inLine[static_cast<size_t>(i)] = true; };
  for (int col = 0; col < w; ++col) forEachLineCell(col, w, h, mark);
  for (int row = 0; row < h; ++row) forEachLineCell(row * w, 1, w, mark);
  std::vector<int> out;
  for (int i = 0; i < count; ++i)
    if (inLine[static_cast<size_t>(i)]) out.push_back(i);
  return out;
}

int Board::squareScan(bool silent) {
  int found = 0;
  // Each cell with a right neighbour and a row below it is tried as a top-left corner, so every
  // square is found once. A cell shared by two squares is passed to removeAt twice.
  for (int i = 0; i <= count - w - 1; ++i) {
    if (i % w == w - 1) continue;
    int k = kindAt(i);
    if (k == KIND_NONE || kindAt(i + 1) != k || kindAt(i + w) != k || kindAt(i + w + 1) != k)
      continue;
    removeAt(i, silent);
    removeAt(i + 1, silent);
    removeAt(i + w + 1, silent);
    removeAt(i + w, silent);
    ++found;
  }
  return found;
}

bool Board::checkMatches() {
  int found = 0;
  if (mode == MODE_CUBE) {
    found = squareScan(false);
  } else {
    for (int col = 0; col < w; ++col) found += lineScan(col, w, h, false);
    for (int row = 0; row < h; ++row) found += lineScan(row * w, 1, w, false);
  }
  if (found != 0) removalPending = true;
  return found != 0;
}

bool Board::matchPresent() const {
  if (mode == MODE_CUBE) {
    for (int i = 0; i <= count - w - 1; ++i) {
      if (i % w == w - 1) continue;
      int k = kindAt(i);
      if (k != KIND_NONE && kindAt(i + 1) == k && kindAt(i + w) == k && kindAt(i + w + 1) == k)
        return true;
    }
    return false;
  }
  for (int i = 0; i < count; ++i) {
    int k = kindAt(i);
    if (k == KIND_NONE) continue;
    if (i % w <= w - 3 && kindAt(i + 1) == k && kindAt(i + 2) == k) return true;
    if (i < count - 2 * w && kindAt(i + w) == k && kindAt(i + 2 * w) == k) return true;
  }
  return false;
}

void Board::removeAt(int i, bool silent) {
  Cell& c = cells[static_cast<size_t>(i)];
  if (c.plok == NO_PLOK) return;
  if (silent) {
    unlinkAndDestroy(c.plok);
    c.plok = NO_PLOK;
    return;
  }
  Plok& p = plok(c.plok);
  if (p.state == PLOK_IDLE) {
    if (p.lock > 0) {
      hitLock(i);
      return;
    }
    const ScoreEventType type = (p.kind == KIND_BAD) ? badPlokRemoved(i) : cellLayersReact(i, true);
    ++removedThisWave;
    ++removedThisMove;
    if (mode != MODE_PUZZLE && isQueuedScoreEvent(type))
      owner_->queueScore(encodeScoreEvent(i, type));
  }
  // Every removal counts in the wave statistics, also a second hit on a dying plok.
  if (p.kind >= 0 && p.kind < ORDINARY_KINDS) {
    // Keeps a running mean of the removed centres of each kind, packed as x + 1000 * y. With a
    // mean x of 200 and the second removal at x 300, the new x is 200 + 100 / 2 = 250. The packing
    // reads back right only while x stays below 1000.
    size_t k = static_cast<size_t>(p.kind);
    int n = ++waveKindCount[k];
    int m = waveKindMean[k];
    int mx = m % 1000, my = m / 1000;
    mx = mx + (centreX(i) - mx) / n;
    my = my + (centreY(i) - my) / n;
    waveKindMean[k] = mx + 1000 * my;
  }
  p.state = PLOK_DYING;
  p.timer = 0;
  p.animating = true;
  dirty = true;
  fx_->addBurst(centreX(i), centreY(i), p.kind);
  c.removedThisStep = true;
  c.busy = true;
}

void Board::fall(bool animated) {
  for (int col = 0; col < w; ++col) {
    // Each column fills from the bottom: an empty cell takes the nearest plok above it, and a hole
    // ends the search, so ploks never fall across one. In an animated fall, a locked plok also
    // ends the search, and a plok that is not idle is passed over.
    for (int row = h - 1; row >= 0; --row) {
      int i = row * w + col;
      Cell& c = cells[static_cast<size_t>(i)];
      if (!c.exists || c.plok != NO_PLOK) continue;
      int fromRow = -1;
      for (int r = row - 1; r >= 0; --r) {
        const Cell& above = cells[static_cast<size_t>(r * w + col)];
        if (!above.exists) break;
        if (above.plok == NO_PLOK) continue;
        if (!animated) {  // start of level: locks are not applied yet
          fromRow = r;
          break;
        }
        const Plok& q = plok(above.plok);
        if (q.lock > 0) break;
        if (q.state != PLOK_IDLE) continue;
        fromRow = r;
        break;
      }
      if (fromRow >= 0) {
        Cell& from = cells[static_cast<size_t>(fromRow * w + col)];
        int16_t id = from.plok;
        from.plok = NO_PLOK;
        c.plok = id;
        Plok& p = plok(id);
        if (!animated) {
          p.y = static_cast<float>(c.y + CELL_SIZE / 2);
          continue;
        }
        // A plok that is already falling keeps its speed; a still one starts at a speed that grows
        // with the rows it has to fall.
        if (p.vy == 0.0f) p.vy = static_cast<float>(row - fromRow) * velocities.fall;
        p.target = static_cast<float>(c.y + CELL_SIZE / 2);
        p.state = PLOK_FALLING;
        p.timer = 0;
        c.busy = true;
      } else if (animated && mode != MODE_PUZZLE) {
        Plok* p = newPlok(false);
        if (!p) continue;
        c.plok = idOf(p);
        placeAtCell(i);
        p->state = PLOK_APPEARING;
        p->width = 0.0f;
        p->height = 0.0f;
        p->timer = ((row - col) * 4 - i - 10) * 5;  // a negative delay staggers the refills
        c.busy = true;
      }
    }
  }
}

void Board::fillEmpty() {
  for (int i = 0; i < count; ++i) {
    Cell& c = cells[static_cast<size_t>(i)];
    if (!c.exists || c.plok != NO_PLOK) continue;
    Plok* p = newPlok(true);
    if (!p) return;
    c.plok = idOf(p);
    placeAtCell(i);
  }
}

// First, silent line scans with instant falls and fills repeat until a pass finds no line. Then
// each pass applies the locks and, until findMove reports a move and matchPresent finds none,
// replaces one random unlocked plok.
void Board::settleStart() {
  // Clear every line (lines in every mode), refilling as the ploks fall.
  for (int pass = 0; pass < SETTLE_PASS_CAP; ++pass) {
    int found = 0;
    for (int col = 0; col < w; ++col) found += lineScan(col, w, h, true);
    for (int row = 0; row < h; ++row) found += lineScan(row * w, 1, w, true);
    if (found == 0) break;
    fall(false);
    fillEmpty();
  }
  // Then replace random unlocked ploks until a move exists and nothing matches.
  for (int pass = 0; pass < SETTLE_PASS_CAP; ++pass) {
    applyLocks();
    if (findMove() != 0 && !matchPresent()) return;
    if (count <= 0) return;
    int pick = -1;
    for (int tries = 0; tries < RANDOM_PICK_CAP; ++tries) {
      int i = randBelow(count);
      const Plok* p = plokAt(i);
      if (p && p->lock == 0) {
        pick = i;
        break;
      }
    }
    for (int i = 0; pick < 0 && i < count; ++i) {  // many failed draws: take the first one in order
      const Plok* p = plokAt(i);
      if (p && p->lock == 0) pick = i;
    }
    if (pick < 0) return;  // no unlocked plok at all: the board stays as it is
    Cell& c = cells[static_cast<size_t>(pick)];
    unlinkAndDestroy(c.plok);
    c.plok = NO_PLOK;
    Plok* p = newPlok(true);
    if (!p) return;
    c.plok = idOf(p);
    placeAtCell(pick);
  }
}
