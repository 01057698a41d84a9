// SPDX-License-Identifier: MIT
// The headless player: a level check's game screen (scoring, progress bar, end flags) and the
// loop that feeds moves through the board's input and steps it until still.
#include "board/simulation.h"

#include <algorithm>
#include <utility>

#include "board/level_settings.h"
#include "board/wave_score.h"
#include "shell/game_random.h"

namespace {

// Length of one board step; run() turns steps into time with it, so 150 steps report 3000 ms.
constexpr int STEP_MS = 20;

// Runs with the simulation's own random state in the shared generator.
class RandomScope {
 public:
  // Saves the shared RandSeed and installs this simulation's state; the destructor writes the
  // advanced seed back into the simulation and restores the saved one, so interleaved simulations
  // each keep their own stream. Copying is deleted because the scope holds a reference and must
  // restore exactly once.
  explicit RandomScope(uint32_t& state) : state_(state), saved_(RandSeed) { RandSeed = state; }
  ~RandomScope() {
    state_ = RandSeed;
    RandSeed = saved_;
  }
  RandomScope(const RandomScope&) = delete;
  RandomScope& operator=(const RandomScope&) = delete;

 private:
  uint32_t& state_;
  uint32_t saved_;
};

}  // namespace

// --- SimScreen ---

void SimScreen::queueScore(int value) {
  // scoreQueue holds only the current wave and is cleared by scoreWave; scoreEvents keeps every
  // value, so play() and run() can take their share by the size recorded before.
  scoreQueue.push_back(value);
  scoreEvents.push_back(value);
}

void SimScreen::scoreWave() {
  if (!board) return;
  // The leading :: selects the free scoring function rather than this member of the same name; it
  // returns the points, the next combo level and the new pending progress.
  const WaveScore w = ::scoreWave(scoreQueue, board->comboLevel, board->mode, pendingProgress,
                                  board->waveKindCount);
  scoreQueue.clear();
  score += w.points;
  levelScore += w.points;
  pendingProgress = w.pendingProgress;
  board->comboLevel = w.nextComboLevel;
  bigGroups += w.bigGroups;
  // A diamond pays when it lands; a level check has no effects to fly it, so it pays here, once.
  if (gemPointsAtOnce) {
    for (int gem : w.gems) {
      score += gemPoints(gem);
      levelScore += gemPoints(gem);
    }
  }
  // The wave stats are cleared so the next wave starts fresh; play() reads wavesScored to decide
  // whether a swap made a line.
  board->clearWaveStats();
  ++wavesScored;
}

void SimScreen::fillProgress() {
  ++progressFills;
  // The bar is set straight to its target and whatever was still pending is dropped.
  progress = static_cast<float>(progressTarget);
  pendingProgress = 0.0f;
}

void SimScreen::onWandUsed() {
  --wands;
  wandIsArmed = false;
}

void SimScreen::stepProgress() {
  // Only action and cube have a progress bar; other modes leave progress untouched.
  if (!board || (board->mode != MODE_ACTION && board->mode != MODE_CUBE)) return;
  if (pendingProgress > 0.0f) {
    // Computed on first use only, e.g. a target of 600 gives 2.0 per step, so a full bar takes 300
    // steps (6 s). pendingProgress can end slightly below zero, which is why play() tests <= 0.
    if (progressStepAmount == 0.0f)
      progressStepAmount = static_cast<float>(progressTarget) / 300.0f;
    progress += progressStepAmount;
    pendingProgress -= progressStepAmount;
  }
}

// --- Simulation ---

Simulation::Simulation() { rewire(); }
// Members are copied and then rewired, otherwise the copy's board would still report to the
// source's screen.
Simulation::Simulation(const Simulation& other)
    : board_(other.board_),
      screen_(other.screen_),
      rng_(other.rng_),
      pickState_(other.pickState_),
      goalStart_(other.goalStart_),
      steps_(other.steps_) {
  rewire();
}
Simulation& Simulation::operator=(const Simulation& other) {
  if (this != &other) {
    board_ = other.board_;
    screen_ = other.screen_;
    rng_ = other.rng_;
    pickState_ = other.pickState_;
    goalStart_ = other.goalStart_;
    steps_ = other.steps_;
    rewire();
  }
  return *this;
}

// Links the board to this screen and the screen back to this board; every copy and assignment must
// call it, since copied pointers would point into the other simulation.
void Simulation::rewire() {
  board_.setOwner(&screen_);
  screen_.board = &board_;
}

bool Simulation::loadLevelBytes(std::span<const uint8_t> bytes) {
  std::optional<LevelMap> map = parseLevelMap(bytes);
  // A map that does not parse leaves the loaded level unchanged.
  if (!map) return false;
  loadLevelMap(*map);
  return true;
}

void Simulation::loadLevelMap(const LevelMap& map) { board_.applyLevelMap(map, "simulation"); }

void Simulation::prepare(BoardMode mode, int level, uint32_t seed) {
  rng_ = seed;
  // The default policy's generator is the seed XORed with a fixed constant, so its picks are not
  // the same numbers as the board's stream for that seed.
  pickState_ = seed ^ 0x9E3779B9u;
  // Fills and settles below draw from this simulation's stream, not the game's.
  RandomScope scope(rng_);
  board_.mode = mode;
  board_.clock = 0;
  board_.levelDoneSoundPlayed = false;
  board_.levelFinished = false;
  board_.timeUp = false;
  board_.comboLevel = 0;
  // The bar's fill speed is fixed at its first use in a run, as the game does.
  const float stepAmount = screen_.progressStepAmount;
  // Resetting the screen clears score, bar and flags; its board pointer must then be set again.
  screen_ = SimScreen{};
  screen_.board = &board_;
  screen_.progressStepAmount = stepAmount;
  if (mode == MODE_QUEST) {
    screen_.wands = 5;
    screen_.lives = 5;
    board_.timeLeft = board_.timeTotal;
    board_.fillEmpty();
    board_.settleStart();
  } else if (mode == MODE_ACTION || mode == MODE_CUBE) {
    applyEndlessLevelSettings(board_, mode, level);
    screen_.progressTarget = progressTargetForLevel(level);
    board_.fillEmpty();
    board_.settleStart();
  } else {
    // Puzzle mode and any other mode keep the loaded board as it is, with only the locks applied.
    board_.applyLocks();
  }
  // Taken after preparing, so run() reports the goal as play begins.
  goalStart_ = board_.goal;
  steps_ = 0;
}

bool Simulation::still() const {
  return !board_.moving && !board_.removalPending && board_.swapFirst == -1 &&
         !board_.matchPresent();
}

std::vector<SimMove> Simulation::legalMoves(bool withSpecials) const {
  std::vector<SimMove> moves;
  const Board& b = board_;
  auto add = [&](int a, int t, MoveAction wanted) {
    if (b.actionOf(a, t) == wanted) moves.push_back({a, t, false});
  };
  for (int a = 0; a < b.count; ++a) {
    const Plok* pa = b.plokAt(a);
    if (!pa || !b.isMovable(a)) continue;
    if (pa->special == SPECIAL_NONE) {
      // Swaps, each pair once: with the right and the lower neighbour, then with a special plok
      // to the left or above (whose own pick would arm it, so the ordinary plok is picked first).
      if (a % b.w < b.w - 1) add(a, a + 1, MoveAction::Swap);
      add(a, a + b.w, MoveAction::Swap);
      // The left neighbour is -1 in the first column so that it is skipped like any empty cell.
      for (int n : {a % b.w > 0 ? a - 1 : -1, a - b.w}) {
        const Plok* pn = b.plokAt(n);
        if (pn && pn->special != SPECIAL_NONE) add(a, n, MoveAction::Swap);
      }
    } else if (withSpecials && pa->special == SPECIAL_TELEPORT) {
      // Every cell is tried as a teleport target; actionOf decides which of them count.
      for (int t = 0; t < b.count; ++t) add(a, t, MoveAction::Teleport);
    } else if (withSpecials && pa->special == SPECIAL_RADUGA) {
      for (int t : {a - b.w, a + b.w, a - 1, a + 1}) add(a, t, MoveAction::Raduga);
    }
  }
  return moves;
}

std::vector<SimMove> Simulation::lineMoves(
    const std::function<bool(const Board&)>& lineFound) const {
  std::vector<SimMove> out;
  if (!lineFound) {  // the board's own question
    for (const SimMove& m : legalMoves(true))
      if (board_.isMove(m.a, m.b)) out.push_back(m);
    return out;
  }
  Board scratch = board_;  // the moves are made on a copy, which is only asked, never stepped
  for (const SimMove& m : legalMoves(true)) {
    Plok* picked = scratch.plokAt(m.a);
    // A raduga is modelled by giving the picked plok the target's kind on the scratch board; the
    // kind is restored so the next move sees the original board.
    if (board_.actionOf(m.a, m.b) == MoveAction::Raduga) {
      const int kind = picked->kind;
      picked->kind = scratch.kindAt(m.b);
      if (lineFound(scratch)) out.push_back(m);
      picked->kind = kind;
      continue;
    }
    auto swapCells = [&] {
      std::swap(scratch.cells[static_cast<size_t>(m.a)].plok,
                scratch.cells[static_cast<size_t>(m.b)].plok);
    };
    // Any other action is modelled as swapping the two cells' ploks; the second swap undoes it for
    // the next move.
    swapCells();
    if (lineFound(scratch)) out.push_back(m);
    swapCells();
  }
  return out;
}

SimMove Simulation::hintMove() const {
  // findMove packs a pair as a * 1000 + b, e.g. 1234 gives a = 1, b = 234; 0 means none and yields
  // the default move with a = -1.
  int m = board_.findMove();
  if (m == 0) return {};
  return {m / 1000, m % 1000, false};
}

void Simulation::click(int i) {
  // A click moves the pointer to the cell centre, then presses and releases button 1 there, as a
  // person would.
  const int x = board_.centreX(i), y = board_.centreY(i);
  board_.onMouseMove(x, y);
  board_.onButton(1, x, y);
  board_.onButtonUp(1);
}

void Simulation::drag(int from, int to) {
  // A drag presses at the first cell's centre, moves to the second and releases there.
  board_.onMouseMove(board_.centreX(from), board_.centreY(from));
  board_.onButton(1, board_.centreX(from), board_.centreY(from));
  board_.onMouseMove(board_.centreX(to), board_.centreY(to));
  board_.onButtonUp(1);
}

bool Simulation::step() {
  if (ended()) return false;
  RandomScope scope(rng_);
  screen_.stepProgress();
  board_.update(STEP_MS);
  ++steps_;
  return !ended();
}

bool Simulation::settle(int maxSteps) {
  for (int s = 0; s < maxSteps; ++s) {
    if (ended()) return true;
    // At least one step is taken before lastStepStill is trusted, since it describes the previous
    // step.
    if (s > 0 && board_.lastStepStill) return true;
    step();
  }
  return false;
}

SimMoveResult Simulation::play(const SimMove& move, int maxSteps) {
  SimMoveResult result;
  // Cells out of range give a default result with played false, and nothing is stepped.
  if (move.a < 0 || move.b < 0 || move.a >= board_.count || move.b >= board_.count) return result;
  const int scoreBefore = screen_.score;
  const size_t eventsBefore = screen_.scoreEvents.size();
  const int wavesBefore = screen_.wavesScored;
  const int stepsBefore = steps_;
  {
    RandomScope scope(rng_);
    // Clear any selection left over, then the two clicks (or the drag).
    board_.onButton(2, 0, 0);
    if (move.drag) drag(move.a, move.b);
    else {
      click(move.a);
      click(move.b);
    }
  }
  // Read straight after the input: a moving board means the input took effect, and a set swapFirst
  // means a swap was begun.
  result.played = board_.moving;
  const bool swapped = board_.swapFirst != -1;
  int removedMax = 0;
  for (int s = 0; s < maxSteps && !ended(); ++s) {
    // Still again; in the endless modes also wait until the bar has taken the points in.
    if (s > 0 && board_.lastStepStill && screen_.pendingProgress <= 0.0f) break;
    step();
    // The largest per-move removal count seen over the steps is kept.
    removedMax = std::max(removedMax, board_.removedThisMove);
  }
  result.waves = screen_.wavesScored - wavesBefore;
  result.swappedBack = swapped && result.waves == 0;  // a swap without a line goes back
  result.removed = removedMax;
  result.points = screen_.score - scoreBefore;
  result.steps = steps_ - stepsBefore;
  result.scoreEvents.assign(screen_.scoreEvents.begin() + static_cast<long>(eventsBefore),
                            screen_.scoreEvents.end());
  return result;
}

SimReport Simulation::run(int maxMoves, const Policy& policy) {
  SimReport report;
  report.goalStart = goalStart_;
  const int stepsBefore = steps_;
  const size_t eventsBefore = screen_.scoreEvents.size();
  const int wavesBefore = screen_.wavesScored;
  bool lastFailed = false;
  for (int n = 0; n < maxMoves && !ended(); ++n) {
    SimMove move;
    if (policy) {
      move = policy(*this);
    } else {
      move = hintMove();
      // A random legal move is used when there is no hint or the last move failed, so a hint that
      // does not work is not repeated forever.
      if (move.a < 0 || lastFailed) {
        std::vector<SimMove> moves = legalMoves(true);
        if (!moves.empty()) {
          // A linear congruential step; the low bits of such a generator repeat quickly, so the
          // index is taken from bits 8 and up.
          pickState_ = pickState_ * 1664525u + 1013904223u;
          move = moves[(pickState_ >> 8) % moves.size()];
        }
      }
    }
    if (move.a < 0) {
      report.stuck = true;
      break;
    }
    SimMoveResult r = play(move);
    ++report.moves;
    if (r.swappedBack) ++report.swapsBack;
    lastFailed = r.swappedBack || !r.played;
    // With a policy, a move that never reached the board ends the run as stuck; the default policy
    // instead sets lastFailed and picks at random next time.
    if (!r.played && policy) {
      report.stuck = true;
      break;
    }
  }
  report.waves = screen_.wavesScored - wavesBefore;
  report.scoreEvents = static_cast<int>(screen_.scoreEvents.size() - eventsBefore);
  report.score = screen_.score;
  report.goalLeft = board_.goal;
  // Time is counted only from the steps this run took.
  report.timeUsedMs = (steps_ - stepsBefore) * STEP_MS;
  report.won = board_.levelFinished;
  report.timeUp = board_.timeUp;
  return report;
}
