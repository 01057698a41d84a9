// SPDX-License-Identifier: MIT
// The screens after a lost quest level, dialogs over the game screen: "timeup" (the time ran out,
// a life is lost) and "gameover" (the last life was lost: the score goes into the high-score
// table and the run starts again with 0 points, 5 lives and 5 wands at the same level). The
// title word grows in, stands for a moment, then the panel slides in asking to try again
// ("yes": the level restarts) or to leave ("no": the main menu).
#pragma once
#include "menus/menu.h"

class GameScreen;

class TimeUpScreen final : public Menu {
 public:
  explicit TimeUpScreen(bool gameOver) : gameOver_(gameOver) {}
  ~TimeUpScreen() override;  // the title picture

  int onCommand(Control* child) override;                     // slot 5: yes, no
  void load(const char* file, const char* section) override;  // slot 6: the file, the title
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool update(int ms) override;                               // slot 8
  void onShow() override;                                     // slot 15: the life, the save

  bool gameOver() const { return gameOver_; }

  // ---- The run, readable by tests.
  float titleWidth = 0.0f;
  float slideOffset = -1000.0f;
  bool controlsShown = false;
  int choice = 0;  // 1 try again, -1 main menu, 0 not chosen yet
  int countdown = 0;
  int leaveTimer = 0;

 private:
  void startRunAgain(GameScreen& g);
  Sprite* title = nullptr;  // "time up" in letter pictures (owned)
  bool gameOver_;
};
