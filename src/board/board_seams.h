// SPDX-License-Identifier: MIT
// What the board needs from the layers around it, as small interfaces: the game screen that
// owns it, the effect makers and the sounds. The game screen implements GameScreenLink; the real
// effect manager and sound catalogue are wrapped by adapters; tests and the simulation use
// recording or silent stand-ins.
#pragma once
#include "effects/tutorial_step.h"

// The game screen as the board sees it: the events the board sends while it plays. Counters
// the screen shows or scores with (removals of the move and the wave, the wave index, the combo
// level, the per-kind wave statistics, the end-of-level flags) are the board's own fields, which
// the screen reads.
class GameScreenLink {
 public:
  virtual ~GameScreenLink() = default;
  // Scoring: one event per removed plok (index + 1000 x type), then one call per wave.
  virtual void queueScore(int value) = 0;
  virtual void scoreWave() = 0;
  // Action and cube: whether the progress bar has passed its target; fillProgress sets the
  // bar full and the progress value to the target. The board calls it only when it gives a dead
  // board up: the finder has just seen no move of any kind (swap, teleport or raduga) and no
  // reroll of the refills made one; the level then ends.
  virtual bool progressReached() const = 0;
  virtual void fillProgress() = 0;
  // Magic wands: whether the "magic" button is armed; a wand was spent (one wand less, button
  // released); a wand cell was cleared (one wand more).
  virtual bool wandArmed() const = 0;
  virtual void onWandUsed() = 0;
  virtual void addWand() = 0;
  // Tutorial step at a screen point on the board; true when its page is shown now.
  virtual bool tutorialEvent(int x, int y, TutorialStep step) = 0;
  // The quest clock has less than 16 s left (once a second): the screen points at its time bar.
  virtual void timeRunningOut() = 0;
  // Whether mouse moves may drag (the screen has started and is not quitting).
  virtual bool acceptsPlayInput() const = 0;
  // A level was loaded: the screen composes its background and rebuilds its static layer.
  virtual void levelLoaded() = 0;
  // Draws cell i again into the static layer (its layers changed).
  virtual void redrawCell(int index) = 0;
  // A puzzle is stuck: the screen shows its "no moves" message over the board for as long as the
  // board's noMovesShown stays set. False when it cannot (the board then does not ask again
  // until something changes).
  virtual bool openNoMoves() = 0;
};

// The effect makers the board starts, always at a cell centre (the time-bar flash sits where the
// screen puts its time bar).
class BoardEffects {
 public:
  virtual ~BoardEffects() = default;
  virtual void addBurst(int x, int y, int kind) = 0;
  virtual void addChunks(int x, int y, int count) = 0;
  virtual void flyCell(int x, int y, int kind, int bx, int by) = 0;
  virtual void addRing(int x, int y) = 0;
  virtual void addGlow(int x, int y, int colour) = 0;
  virtual void flashTimeBar() = 0;
  virtual void playFlyCellSound() = 0;  // the effect manager's "flycell" group
};

// The board's sound events, in the order the board builds its groups.
enum class BoardSound : int {
  SelectPlok,
  Row,
  Row3,
  Row4,
  Row5,
  Swap,
  SwapBack,
  Help,
  Bad,
  BadRemove,
  Block,
  Fall,
  Magic,
  Raduga,
  Teleport,
  Done,
  Warning,
  Start,
  BonusScore,
  BonusWand,
  Count
};
inline constexpr const char* BOARD_SOUND_NAMES[] = {
    "select_plok", "row",  "row3",      "row4",  "row5",        "swap",      "swapback",
    "help",        "bad",  "badremove", "block", "fall",        "magic",     "raduga",
    "teleport",    "done", "warning",   "start", "bonus_score", "bonus_wand"};
static_assert(sizeof(BOARD_SOUND_NAMES) / sizeof(BOARD_SOUND_NAMES[0]) ==
              static_cast<int>(BoardSound::Count));

class BoardAudio {
 public:
  virtual ~BoardAudio() = default;
  // Plays the event's group with the two points (x, y) and (x2, y2).
  virtual void play(BoardSound sound, int x, int y, int x2, int y2) = 0;
  // The "birth" sound, played without looping in every growing-in step.
  virtual void playAppear() = 0;
  virtual void stopMusic() = 0;
};

// Stand-ins that do nothing: a board without a screen, effects or sound.
class SilentGameScreen : public GameScreenLink {
 public:
  void queueScore(int) override {}
  void scoreWave() override {}
  bool progressReached() const override { return false; }
  void fillProgress() override {}
  bool wandArmed() const override { return false; }
  void onWandUsed() override {}
  void addWand() override {}
  bool tutorialEvent(int, int, TutorialStep) override { return false; }
  void timeRunningOut() override {}
  bool acceptsPlayInput() const override { return true; }
  void levelLoaded() override {}
  void redrawCell(int) override {}
  bool openNoMoves() override { return false; }
};

class SilentEffects : public BoardEffects {
 public:
  void addBurst(int, int, int) override {}
  void addChunks(int, int, int) override {}
  void flyCell(int, int, int, int, int) override {}
  void addRing(int, int) override {}
  void addGlow(int, int, int) override {}
  void flashTimeBar() override {}
  void playFlyCellSound() override {}
};

class SilentAudio : public BoardAudio {
 public:
  void play(BoardSound, int, int, int, int) override {}
  void playAppear() override {}
  void stopMusic() override {}
};
