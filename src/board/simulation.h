// SPDX-License-Identifier: MIT
// A headless player: loads a level, prepares it as its mode does, and plays moves through the
// board's real input path (click then click, or a drag), stepping the board in 20 ms steps until
// it is still. Nothing is drawn and no art or sound is needed. It is the only rule engine the
// level tools have: the puzzle solver (puzzle_solver.h) and through it the level compiler's check,
// the puzzle generator and the puzzle table, the quest times' person model, and the level tests.
//
// Each Simulation keeps its own random state and swaps it into the shared generator only while it
// runs, so simulations can be copied (a snapshot) and played side by side without disturbing each
// other or the game.
#pragma once
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/level_file.h"

// The game screen's part of play, as far as a level check needs it: score events, wave scoring
// with combos, big groups, the action/cube progress bar and the end-of-level flags.
class SimScreen : public GameScreenLink {
 public:
  void queueScore(int value) override;
  void scoreWave() override;
  bool progressReached() const override { return progress > static_cast<float>(progressTarget); }
  void fillProgress() override;
  bool wandArmed() const override { return wandIsArmed; }
  void onWandUsed() override;
  void addWand() override { ++wands; }
  bool tutorialEvent(int, int, TutorialStep) override { return false; }
  void timeRunningOut() override {}
  bool acceptsPlayInput() const override { return true; }
  void levelLoaded() override {}
  void redrawCell(int) override {}
  bool openNoMoves() override {
    noMovesShown = true;
    return false;
  }

  // Moves pending progress into the bar, as the game screen does once per step.
  void stepProgress();

  Board* board = nullptr;  // the board being scored (set by Simulation)
  std::vector<int> scoreQueue;
  std::vector<int> scoreEvents;  // every event queued, in order
  int score = 0, levelScore = 0, bigGroups = 0;
  int wavesScored = 0;
  int wands = 0, lives = 0;
  bool wandIsArmed = false;
  float progress = 0.0f, pendingProgress = 0.0f;
  int progressTarget = 0;
  float progressStepAmount = 0.0f;  // progressTarget / 300, fixed at its first use in a run
  bool noMovesShown = false;        // the stuck-puzzle message was asked for
  int progressFills = 0;        // the dead-board repair gave up and filled the bar (action, cube)
  bool gemPointsAtOnce = true;  // award the diamonds' 250 / 1000 points when the wave scores
};

// One player action: click cell a, then cell b (or drag from a to b).
struct SimMove {
  int a = -1;
  int b = -1;
  bool drag = false;
  bool operator==(const SimMove&) const = default;
};

struct SimMoveResult {
  bool played = false;       // the input reached the board (a swap, teleport, raduga or wand)
  bool swappedBack = false;  // a swap that made no line was taken back
  int waves = 0;             // waves scored by this move
  int removed = 0;           // ploks and layers hit
  int points = 0;            // score gained
  int steps = 0;             // 20 ms steps until the board was still
  std::vector<int> scoreEvents;
};

struct SimReport {
  int moves = 0, swapsBack = 0, waves = 0, scoreEvents = 0, score = 0;
  int goalStart = 0, goalLeft = 0;
  int timeUsedMs = 0;
  bool won = false, timeUp = false, stuck = false;
};

class Simulation {
 public:
  Simulation();
  Simulation(const Simulation& other);
  Simulation& operator=(const Simulation& other);

  // Level sources. False (nothing changed) when the file or bytes do not parse.
  bool loadLevelFile(std::string_view path);
  bool loadLevelBytes(std::span<const uint8_t> bytes);
  void loadLevelMap(const LevelMap& map);

  // Prepares the loaded level as its mode does: quest fills and settles with the full time,
  // action and cube take the level's kinds and target then fill and settle, puzzle applies locks.
  void prepare(BoardMode mode, int level, uint32_t seed);

  // Every action a player could take now that changes the board (Board::actionOf): swaps of
  // neighbouring movable ploks (the ordinary plok clicked first), plus, with specials, teleports to
  // every movable plok and raduga applications.
  std::vector<SimMove> legalMoves(bool withSpecials = true) const;
  // The legal moves that make a line, as a person sees them on a still board: by default the
  // board's own moves (Board::isMove, which the hint and the dead-board repair use too). With
  // `lineFound`, each action is made on a scratch copy of the board and `lineFound` decides. In
  // the order of legalMoves().
  std::vector<SimMove> lineMoves(const std::function<bool(const Board&)>& lineFound = {}) const;
  // The move finder's move (the hint), or a move with a = -1.
  SimMove hintMove() const;
  // Plays one move through the input path and steps until the board is still again (in action
  // and cube mode also until the progress bar has taken in the move's points), at most maxSteps.
  SimMoveResult play(const SimMove& move, int maxSteps = 20000);
  // One 20 ms game step (progress bar, then the board); false once the level has ended.
  bool step();
  // Steps until the board is still with nothing pending; false when maxSteps ran out.
  bool settle(int maxSteps = 20000);

  bool won() const { return board_.levelFinished; }
  bool lost() const { return board_.timeUp; }
  bool ended() const { return board_.levelFinished || board_.timeUp; }
  bool boardEmpty() const { return !board_.hasPloks(); }
  bool still() const;

  // Plays up to maxMoves with the policy (default: the hint, or a random legal move when there is
  // none or the hint did not work), until the level ends or no move is left.
  using Policy = std::function<SimMove(const Simulation&)>;
  SimReport run(int maxMoves, const Policy& policy = {});

  Board& board() { return board_; }
  const Board& board() const { return board_; }
  SimScreen& screen() { return screen_; }
  const SimScreen& screen() const { return screen_; }
  uint32_t randomState() const { return rng_; }
  int goalStart() const { return goalStart_; }
  int stepsTaken() const { return steps_; }

 private:
  void rewire();
  void click(int i);
  void drag(int from, int to);

  Board board_;
  SimScreen screen_;
  uint32_t rng_ = 125423u;   // this simulation's RandSeed
  uint32_t pickState_ = 1u;  // its own generator for the default policy
  int goalStart_ = 0;
  int steps_ = 0;
};
