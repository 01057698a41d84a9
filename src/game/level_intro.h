// SPDX-License-Identifier: MIT
// The level intro ("readyintro"): a short dialog over the game screen at the start of every
// level. A quest level started fresh first shows the new piece of its episode picture (the old
// picture fades away, comes back and goes for good inside a circle of sparks) and fills the time
// bar; then the level's name pops in as a banner of big letters, then the word "go". A click
// skips the banner; a click on "go" closes the intro. At its end the game music starts and the
// level's tip, if any, opens.
//
// The intro also owns the tutorial box of the game screen and installs it there when it is
// made (start-up makes it early), since the tips and the tutorial belong together.
#pragma once
#include <cstdint>
#include <memory>

#include "game/letter_banner.h"
#include "game/tutorial_box.h"
#include "menus/menu.h"
#include "shell/fixed_string.h"

class GameScreen;
class ProgressControl;
class SoundGroup;
class Sprite;

class ReadyIntro final : public Menu {
 public:
  ReadyIntro();  // reads its words
  ~ReadyIntro() override;

  void load(const char* file, const char* section) override;  // slot 6: timings, sounds, "go"
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool update(int ms) override;                               // slot 8
  bool keyDown(uint32_t key, uint32_t lParam) override;  // slot 9: a click, Enter or Space skips
  void onShow() override;                                // slot 15

  int timer = 0;  // ms into the current phase
  bool picturePhase = false;
  bool barDone = true;
  bool goPhase = false;
  int relaxLeft = 0;  // ms "go" still stands once it has popped in
  float goWidth = 0.0f, goHeight = 0.0f;
  LetterBanner banner;

 private:
  void finish();
  void stepPicture(int ms);

  FixedString<256> levelWord_, goWord_;
  int xCenter_ = 0, yCenter_ = 0, timeRelax_ = 0;
  SoundGroup* framePresentSound_ = nullptr;
  SoundGroup* popSound_ = nullptr;
  Sprite* goSprite_ = nullptr;  // owned
  bool nonQuest_ = false;
  Sprite* picture_ = nullptr;  // the game screen's episode picture (borrowed)
  int pictureX_ = 0, pictureY_ = 0;
  ProgressControl* bar_ = nullptr;  // the game screen's time bar while it fills (borrowed)
  bool hadBarPhase_ = false;
  bool freshQuestStart_ = false;
  float sparkleRadius_ = 0.0f, sparkleAngle_ = 0.0f;
  bool burstDone_ = false;
  GameScreen* game_ = nullptr;
  std::unique_ptr<GameTutorialBox> tutorial_;
};
