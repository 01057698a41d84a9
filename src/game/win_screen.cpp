// SPDX-License-Identifier: MIT
#include "game/win_screen.h"

#include "effects/effects.h"
#include "menus/main_menu.h"
#include "menus/menu_manager.h"

namespace {

constexpr int MAIN_MENU_FADE_IN_MS = 500;

// Starts as openScoresAfterFadeIn; setScoresAfterWinHook can replace it or set it to null, and
// keyDown then skips the call.
ScoresAfterWinHook scoresAfterWin = openScoresAfterFadeIn;

}  // namespace

void setScoresAfterWinHook(ScoresAfterWinHook hook) { scoresAfterWin = hook; }

void openScoresAfterFadeIn(Menu& mainMenu) {
  // A menu that is not a MainMenu is left as it is.
  if (auto* menu = dynamic_cast<MainMenu*>(&mainMenu)) menu->scoresPending = true;
}

void WinScreen::onShow() {
  Menu::onShow();
  throwConfetti();
}

bool WinScreen::update(int ms) {
  if (EffectManager* effects = effectManager()) effects->Update(ms);
  Menu::update(ms);
  return false;
}

void WinScreen::draw(int ox, int oy, Sprite* target) {
  Menu::draw(ox, oy, target);
  if (EffectManager* effects = effectManager(); effects && target) effects->Draw(target);
}

// Returns false only when there is no menu manager, so the key counts as handled even if the main
// menu cannot be shown.
bool WinScreen::keyDown(uint32_t, uint32_t) {
  MenuManager* m = manager();
  if (!m) return false;
  Menu* mainMenu = m->showMenu("mainmenu", true);
  if (!mainMenu) return true;
  mainMenu->age = -MAIN_MENU_FADE_IN_MS;  // it fades in from black
  if (quest_ && scoresAfterWin) scoresAfterWin(*mainMenu);
  return true;
}
