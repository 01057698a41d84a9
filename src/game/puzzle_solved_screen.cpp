// SPDX-License-Identifier: MIT
#include "game/puzzle_solved_screen.h"

#include "game/game_screen.h"
#include "graphics/font.h"
#include "graphics/sprite.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

namespace {
constexpr int KEYS_AFTER_MS = 1500;  // the title has this long before a key moves on
}  // namespace

void PuzzleSolvedScreen::load(const char* file, const char* section) {
  Menu::load(file, section);
  showSound = LoadSoundGroup(SOUND_INI, "level_complete_puzzle");
  buildTitle("puzzlesolved", 120, 300, 0);
  prompt.assign(iniGetString(LANGUAGE_INI, "game", "pressanykey"));
}

void PuzzleSolvedScreen::onShow() {
  Menu::onShow();
  age = 0;
  keysAccepted = false;
  wait = KEYS_AFTER_MS;
  leaving = false;
  leaveTimer = 0;
  banner.reset();
  if (GameScreen* g = gameScreen()) {
    // The puzzle number is raised and saved on opening, so the next puzzle is stored even if the
    // player quits before pressing a key.
    g->levelNumber += 1;
    g->saveProgress();
  }
  PlaySoundGroup(showSound, 10, 10, 10, 10);
  // The music stops while the level-complete sound plays.
  StopCatalogueMusic();
}

bool PuzzleSolvedScreen::update(int ms) {
  if (leaving) {
    leaveTimer += ms;
    // After RESULT_LEAVE_MS of fading, the dialog closes before the game screen moves on to the
    // next puzzle.
    if (leaveTimer >= RESULT_LEAVE_MS) {
      leaving = false;
      closeDialog();
      if (GameScreen* g = gameScreen()) g->nextLevel();
    }
    return false;
  }
  // The check runs before age grows, so keys are taken from the update after the one that pushed
  // age past 1500 ms.
  if (age > KEYS_AFTER_MS) keysAccepted = true;
  age += ms;
  banner.update(ms);
  return false;
}

bool PuzzleSolvedScreen::keyDown(uint32_t, uint32_t) {
  // Keys that come too early or during the fade are refused with false. Only the first accepted
  // key starts the fade.
  if (!keysAccepted || leaving) return false;
  leaving = true;
  leaveTimer = 0;
  renderStaticLayer(1);
  return true;
}

void PuzzleSolvedScreen::draw(int, int, Sprite* target) {
  if (!target) return;
  if (leaving) {
    Menu::draw(0, 0, target);
    // Darkness grows linearly: halfway through RESULT_LEAVE_MS it is 255 / 2 = 127.
    target->Darken(0, 0, 800, 600, leaveTimer * 255 / RESULT_LEAVE_MS);
    return;
  }
  if (snapshot) target->Draw(0, 0, snapshot, OP_NORMAL, 0);
  banner.draw(target, 0);
  // The prompt appears only once keys are accepted, and only if the dark font exists.
  if (keysAccepted && FontDark)
    DrawText(target, FontDark, 400, 500, prompt.c_str(), 0, ALIGN_CENTRE, ALIGN_CENTRE);
}
