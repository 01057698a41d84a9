// SPDX-License-Identifier: MIT
#include "game/time_up_screen.h"

#include <algorithm>
#include <cmath>

#include "game/game_screen.h"
#include "game/letter_banner.h"
#include "game/level_complete_screen.h"
#include "game/progress_file.h"
#include "graphics/sprite.h"
#include "menus/menu_manager.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "shell/ini.h"

namespace {

constexpr int TITLE_STANDS_MS = 2300;  // between the grown title and the panel
constexpr float TITLE_GROWTH = 1.6f;   // px/ms

}  // namespace

TimeUpScreen::~TimeUpScreen() { DestroyImage(title); }

void TimeUpScreen::load(const char* file, const char* section) {
  Menu::load(file, section);
  DestroyImage(title);
  title = textFromLetters(iniGetString(LANGUAGE_INI, "game", "timeup"));
}

void TimeUpScreen::onShow() {
  Menu::onShow();
  slideOffset = -1000.0f;
  countdown = TITLE_STANDS_MS;
  titleWidth = 0.0f;
  choice = 0;
  leaveTimer = 0;
  age = 0;
  controlsShown = false;
  GameScreen* g = gameScreen();
  if (!g) return;
  // The level is lost: it will be played again from its start.
  // Saved once: a game killed here never keeps a run without lives.
  g->setLives(g->lives - 1);
  if (gameOver_) startRunAgain(*g);
  else g->saveLevelEnd();
  // The picture behind this dialog (painted after this) shows the life already gone.
  g->renderStaticLayer(1);
}

// The run is over: its score goes into the table, and a new run begins at this level.
void TimeUpScreen::startRunAgain(GameScreen& g) {
  enterRunScore(PlayerName.view(), g.score);
  g.score = 0;
  g.setLives(START_LIVES);
  g.setWands(START_WANDS);
  g.addScore(0);
  g.saveLevelEnd();
}

bool TimeUpScreen::update(int ms) {
  if (choice != 0) {
    leaveTimer += ms;
    if (leaveTimer > RESULT_LEAVE_MS) {
      const int chosen = choice;
      choice = 0;
      closeDialog();
      if (chosen == 1) {
        if (GameScreen* g = gameScreen()) g->restartLevel();
      } else if (MenuManager* m = manager()) {
        m->showMenu("mainmenu", true);
      }
    }
    return false;
  }
  if (controlsShown) {
    // The panel keeps the small overshoot the last step leaves.
    if (slideOffset < 0.0f) slideOffset = slideControlsDown(slideOffset, ms);
    return Menu::update(ms);
  }
  const float fullWidth = title ? static_cast<float>(title->width) : 0.0f;
  if (titleWidth < fullWidth) {
    titleWidth = std::min(titleWidth + TITLE_GROWTH * static_cast<float>(ms), fullWidth);
    return false;
  }
  countdown -= ms;
  if (countdown < 0) controlsShown = true;
  return false;
}

int TimeUpScreen::onCommand(Control* child) {
  if (!controlsShown || choice != 0 || !child) return 0;
  if (child->name.equalsNoCase("yes")) choice = 1;
  else if (child->name.equalsNoCase("no")) choice = -1;
  else return 0;
  leaveTimer = 0;
  renderStaticLayer(1);
  return 0;
}

void TimeUpScreen::draw(int, int, Sprite* target) {
  if (!target) return;
  if (controlsShown) {
    Menu::draw(0, static_cast<int>(std::lround(slideOffset)), target);
    if (choice != 0) target->Darken(0, 0, 800, 600, leaveTimer * 255 / RESULT_LEAVE_MS);
    return;
  }
  if (snapshot) target->Draw(0, 0, snapshot, OP_NORMAL, 0);
  drawScaledToWidth(target, title, titleWidth, 400.0f, 300.0f);
}
