#include "game/win_screen.h"

#include "effects/effects.h"
#include "menus/menu_manager.h"

namespace {

// The same ten pieces the main menu throws.
constexpr const char* CONFETTI[] = {
    "data\\fx\\konfeti_big1.tga", "data\\fx\\konfeti_small1.tga", "data\\fx\\konfeti_big2.tga",
    "data\\fx\\konfeti_small2.tga", "data\\fx\\konfeti_big4.tga", "data\\fx\\konfeti_small4.tga",
    "data\\fx\\konfeti_big5.tga", "data\\fx\\konfeti_small5.tga", "data\\fx\\konfeti_big6.tga",
    "data\\fx\\konfeti_small6.tga"};

constexpr int MAIN_MENU_FADE_IN_MS = 500;

ScoresAfterWinHook scoresAfterWin = nullptr;

}  // namespace

void setScoresAfterWinHook(ScoresAfterWinHook hook) { scoresAfterWin = hook; }

void WinScreen::onShow() {
  Menu::onShow();
  if (EffectManager* effects = effectManager())
    for (const char* picture : CONFETTI) effects->AddConfetti(picture);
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

bool WinScreen::keyDown(uint32_t, uint32_t) {
  MenuManager* m = manager();
  if (!m) return false;
  Menu* mainMenu = m->showMenu("mainmenu", true);
  if (!mainMenu) return true;
  mainMenu->age = -MAIN_MENU_FADE_IN_MS;  // it fades in from black
  if (quest_ && scoresAfterWin) scoresAfterWin(*mainMenu);
  return true;
}
