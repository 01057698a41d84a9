// What the board needs from the layers around it, as small interfaces: the game screen that
// owns it, the effect makers and the sounds. The game screen implements GameScreenLink; the real
// effect manager and sound catalogue are wrapped by adapters; tests and the simulation use
// recording or silent stand-ins.
#pragma once

class Sprite;

// A menu shown over the board while it stays on screen (the "no moves" message of a stuck puzzle).
class BoardOverlay {
 public:
  virtual ~BoardOverlay() = default;
  virtual void update(int dt) = 0;
  virtual void draw(Sprite& target) = 0;
};

// The game screen as the board sees it.
class GameScreenLink {
 public:
  virtual ~GameScreenLink() = default;
  // Scoring: one event per removed plok (index + 1000 x type), then one call per wave.
  virtual void queueScore(int value) = 0;
  virtual void scoreWave() = 0;
  // Copies of the board's wave counters, sent during the wave bookkeeping.
  virtual void setRemovedTotal(int removedThisMove) = 0;
  virtual void setRemovedWave(int removedThisWave) = 0;
  virtual void setWaveIndex(int waveIndex) = 0;
  virtual void addComboLevel(int delta) = 0;
  virtual void setComboLevel(int level) = 0;
  // End of level.
  virtual bool levelFinished() const = 0;
  virtual void setLevelFinished() = 0;
  virtual void setTimeUp() = 0;
  // Action and cube: whether the progress bar has passed its target; fillProgress sets the
  // bar full and the progress value to the target (a dead board that cannot be repaired).
  virtual bool progressReached() const = 0;
  virtual void fillProgress() = 0;
  // Magic wands: whether the "magic" button is armed; a wand was spent (one wand less, button
  // released, combo level - 1); a wand cell was cleared (one wand more, label updated).
  virtual bool wandArmed() const = 0;
  virtual void onWandUsed() = 0;
  virtual void addWand() = 0;
  // Tutorial step at a screen point; true when its page is shown now.
  virtual bool tutorialEvent(int x, int y, int step) = 0;
  // Whether mouse moves may drag (the screen has started and is not quitting).
  virtual bool acceptsPlayInput() const = 0;
  virtual void renderStaticLayer(bool all) = 0;
  // Draws cell i again into the static layer (its layers changed).
  virtual void redrawCell(int index) = 0;
  virtual void chooseBackground() = 0;
  // Opens the "nomovespuzzle" message and hands it over as the board's overlay (null: none).
  virtual BoardOverlay* openNoMovesOverlay() = 0;
};

// The effect makers the board starts, always at a cell centre.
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
  SelectPlok, Row, Row3, Row4, Row5, Swap, SwapBack, Help, Bad, BadRemove, Block, Fall, Magic,
  Raduga, Teleport, Done, Warning, Start, BonusScore, BonusWand, Count
};
inline constexpr const char* BOARD_SOUND_NAMES[] = {
    "select_plok", "row",   "row3",  "row4",   "row5",     "swap",  "swapback",
    "help",        "bad",   "badremove", "block", "fall",  "magic", "raduga",
    "teleport",    "done",  "warning", "start", "bonus_score", "bonus_wand"};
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
  void setRemovedTotal(int) override {}
  void setRemovedWave(int) override {}
  void setWaveIndex(int) override {}
  void addComboLevel(int) override {}
  void setComboLevel(int) override {}
  bool levelFinished() const override { return false; }
  void setLevelFinished() override {}
  void setTimeUp() override {}
  bool progressReached() const override { return false; }
  void fillProgress() override {}
  bool wandArmed() const override { return false; }
  void onWandUsed() override {}
  void addWand() override {}
  bool tutorialEvent(int, int, int) override { return false; }
  bool acceptsPlayInput() const override { return true; }
  void renderStaticLayer(bool) override {}
  void redrawCell(int) override {}
  void chooseBackground() override {}
  BoardOverlay* openNoMovesOverlay() override { return nullptr; }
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
