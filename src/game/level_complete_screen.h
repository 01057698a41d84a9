// SPDX-License-Identifier: MIT
// The screen after a won quest, action or cube level ("levelcomplete"), a dialog over the game
// screen: the title word pops in; in the quest the time left is turned into a bonus that is
// counted up under the word "bonus", then flies down into the score; then the panel with the
// player's name, the level score, the time and the big matches slides in with the buttons "next"
// and "mainmenu". Going on leads to the next level, or to the quest map when a new episode
// begins, or (main menu) out of the game. Opening it raises the level number and saves.
#pragma once
#include <cstddef>

#include "game/letter_banner.h"
#include "menus/menu.h"

class GameScreen;
class ProgressControl;
class SoundGroup;

inline constexpr int RESULT_LEAVE_MS = 500;   // the fade to black when the player goes on
inline constexpr int BONUS_COUNT_STEP = 250;  // points counted per update step
inline constexpr int BONUS_COUNT_FROM = 500;  // the count starts here (the bonus's fixed part)

// The time of a level as the result panel shows it: "1 : 05" for 65 seconds.
void formatResultTime(char* buffer, size_t size, int seconds);

// Where a slide-in moves to next: controls start 1000 px above their place and come down fast,
// slowing as they arrive. Returns the new offset (<= 0 is above the resting place).
float slideControlsDown(float offset, int ms);

class LevelCompleteScreen : public Menu {
 public:
  LevelCompleteScreen();
  ~LevelCompleteScreen() override;  // the bonus pictures it made

  int onCommand(Control* child) override;                     // slot 5: next, mainmenu
  void load(const char* file, const char* section) override;  // slot 6: sounds, art, the file
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool update(int ms) override;                               // slot 8
  bool mouseMove(uint32_t wParam, uint32_t lParam) override;  // slot 12: once the panel rests
  void onShow() override;                                     // slot 15

  // ---- The run, readable by tests.
  enum class Stage { Banner, Counting, Flying, Controls };
  enum class Choice { None, Next, MainMenu };
  Stage stage = Stage::Banner;
  Choice choice = Choice::None;
  int bonus = 0;
  int counted = 0;
  float slideOffset = -1000.0f;
  float bonusWordWidth = 0.0f;
  float numberWidth = 0.0f;              // the flying bonus number's drawn width
  float numberX = 0.0f, numberY = 0.0f;  // its centre
  int wait = 0;                          // ms still to wait between the count and the flight
  int leaveTimer = 0;                    // ms since the player chose
  LetterBanner banner;

 protected:
  // The banner's text (a key of data\language.ini [game]) and place.
  void buildTitle(const char* key, int left, int centreY, int hold);
  void drawLeaving(Sprite* target);
  Sprite* bonusWord = nullptr;  // "bonus" in letter pictures (owned)
  SoundGroup* showSound = nullptr;

 private:
  void setLabel(const char* control, const char* caption);
  void fillPanel(GameScreen& g);
  void stepCounting(int ms);
  void stepFlight(int ms);
  void startFlight();
  void leave();
  void drawCounted(Sprite* target) const;
  void drawBonusWord(Sprite* target, float wordWidth) const;

  Sprite* digits[10] = {};             // shared digit pictures
  Sprite* bonusNumber = nullptr;       // the counted bonus in letter pictures (owned)
  ProgressControl* timeBar = nullptr;  // the game screen's, in the quest
  int levelSeconds = 0;
  SoundGroup* popSound = nullptr;
  SoundGroup* tickSound = nullptr;
};
