// SPDX-License-Identifier: MIT
#include "menus/main_menu.h"

#include <cmath>
#include <cstdlib>

#include "effects/effects.h"
#include "graphics/sprite.h"
#include "menus/game_link.h"
#include "menus/menu_manager.h"
#include "menus/profile_book.h"
#include "menus/profile_menu.h"
#include "menus/save_failure.h"
#include "platform/messages.h"
#include "shell/app_state.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

void throwConfetti() {
  static constexpr const char* CONFETTI[] = {
      "data\\fx\\konfeti_big1.tga", "data\\fx\\konfeti_small1.tga",
      "data\\fx\\konfeti_big2.tga", "data\\fx\\konfeti_small2.tga",
      "data\\fx\\konfeti_big4.tga", "data\\fx\\konfeti_small4.tga",
      "data\\fx\\konfeti_big5.tga", "data\\fx\\konfeti_small5.tga",
      "data\\fx\\konfeti_big6.tga", "data\\fx\\konfeti_small6.tga"};
  // With no effect manager nothing falls; otherwise each of the ten pictures is added once.
  if (EffectManager* effects = effectManager())
    for (const char* picture : CONFETTI) effects->AddConfetti(picture);
}

// age counts up from -500 ms while the menu fades in from black; each mode start sets it back to
// this value.
MainMenu::MainMenu() { age = -MAIN_MENU_FADE_MS; }

void MainMenu::load(const char* file, const char* section) {
  Menu::load(file, section);
  if (Control* nameControl = findChild("name")) nameControl->btabstop = true;
}

void MainMenu::onShow() {
  // The choices are cleared first, so a menu shown again after a game does not go straight back
  // into its fade out.
  puzzleChosen = actionChosen = cubeChosen = false;
  Menu::onShow();
  if (Control* nameControl = findChild("name")) nameControl->setText(PlayerName.view());
  PlayCatalogueMusic(MusicTrack::Menu);
  // confettiPending starts true and is set again by the quest button and by every mode start, so
  // confetti falls on the first showing and after each game.
  if (confettiPending) {
    throwConfetti();
    confettiPending = false;
  }
}

void MainMenu::onHide() {}

void MainMenu::askFirstPlayerName() {
  MenuManager* m = manager();
  if (!m) return;
  Menu* entry = m->openDialog("editname");
  if (entry) {
    // A first player must give a name: there is no way out of the entry without one.
    if (Control* cancel = entry->findChild("cancel")) {
      // The button is disabled as well as hidden, so Escape, which presses the cancel control,
      // finds no tab target to press.
      cancel->enabled = false;
      cancel->visible = false;
    }
  }
  // The first player will take row 0. With players on the list (the current one was deleted)
  // the stored index stays -1 until a player is chosen or added, so it never names another
  // player.
  ProfileMenu* profiles = findProfileMenu(*m);
  if (!profiles || profiles->book.count() == 0) {
    CurrentProfile = 0;
    // A failed write is reported, but CurrentProfile is already 0 in memory.
    if (iniSetInt(PROFILES_INI, "main", "current", 0) != 0) reportSaveFailure(PROFILES_INI);
  }
}

bool MainMenu::update(int ms) {
  if (EffectManager* effects = effectManager()) effects->Update(ms);
  // Time runs only during the fade in and after a mode was chosen; at rest age keeps its last
  // value, a small number of 0 or more.
  if (age < 0 || modeChosen()) {
    age += ms;
  } else if (PlayerName.empty()) {
    askFirstPlayerName();
    return false;
  }
  // Example: after a choice made at age 12, the mode starts on the first update that takes age
  // past 500, when the screen is full black.
  if (age > MAIN_MENU_FADE_MS) startChosenMode();
  // The dialog waits for the fade in to end; setting age to 0 then leaves the menu at rest.
  if (scoresPending && age >= 0) {
    if (MenuManager* m = manager()) m->openDialog("highscores");
    age = 0;
    scoresPending = false;
  }
  return Menu::update(ms);
}

void MainMenu::startChosenMode() {
  age = -MAIN_MENU_FADE_MS;  // the next visit fades in again
  MenuManager* m = manager();
  if (m) m->showMenu("game", true);
  // Without a game link the game menu still shows, but no mode starts.
  if (GameLink* link = gameLink()) {
    if (puzzleChosen) link->startPuzzle();
    else if (actionChosen) link->startAction();
    else if (cubeChosen) link->startCube();
  }
  confettiPending = true;
}

void MainMenu::drawFocusFrame(Sprite* target) const {
  constexpr uint32_t FRAME = 0xFFFFD860;  // the gold of the buttons' rims
  constexpr int T = 2;                    // pixels
  const ProfileArea& a = profileArea;
  // Four strips T pixels thick, each inside the area's edges: top, bottom, left, right.
  target->FillRect(a.left, a.top, a.right, a.top + T, FRAME);
  target->FillRect(a.left, a.bottom - T, a.right, a.bottom, FRAME);
  target->FillRect(a.left, a.top, a.left + T, a.bottom, FRAME);
  target->FillRect(a.right - T, a.top, a.right, a.bottom, FRAME);
}

void MainMenu::draw(int ox, int oy, Sprite* target) {
  Menu::draw(ox, oy, target);
  if (!target) return;
  if (EffectManager* effects = effectManager()) effects->Draw(target);
  // The frame follows the hover control, so it shows whether the keys or the pointer put the hover
  // on the name.
  if (hoverChild && hoverChild == findChild("name")) drawFocusFrame(target);
  if (age < 0 || modeChosen()) {
    // Full black at 500 ms from rest.
    const int amount = static_cast<int>(std::lrint(std::abs(age) * 0.002 * 255));
    // At age -250, lrint(250 * 0.002 * 255) = lrint(127.5) = 128, about half dark; at rest the
    // amount is 0 and nothing is darkened.
    if (amount > 0) target->Darken(0, 0, 800, 600, amount);
  }
}

bool MainMenu::keyDown(uint32_t key, uint32_t lParam) {
  // Keys do nothing during a fade; otherwise a key whose lParam point lies strictly inside the
  // profile area opens the players' menu.
  if (age < 0 || modeChosen()) return false;
  if (profileArea.contains(mouseX(lParam), mouseY(lParam))) {
    openDialogAtRest("profilemenu");
    return false;
  }
  return Menu::keyDown(key, lParam);
}

void MainMenu::openDialogAtRest(const char* dialog) {
  if (MenuManager* m = manager()) m->openDialog(dialog);
  // Setting age to 0 puts the menu at rest, which also cuts short a fade in that is still running.
  age = 0;
}

int MainMenu::onCommand(Control* child) {
  if (!child) return 0;
  const auto& n = child->name;
  MenuManager* m = manager();
  if (n.equalsNoCase("quest")) {
    // The quest map and the modes come with the game screen; without it the buttons wait.
    if (!gameLink() || !m) return 0;
    m->showMenu("questmap", true);
    confettiPending = true;
  } else if (n.equalsNoCase("action") || n.equalsNoCase("cube") || n.equalsNoCase("puzzle")) {
    if (!gameLink()) return 0;
    // Exactly one flag becomes true; update then runs the fade out, and startChosenMode starts the
    // mode that flag names.
    actionChosen = n.equalsNoCase("action");
    cubeChosen = n.equalsNoCase("cube");
    puzzleChosen = n.equalsNoCase("puzzle");
    StopCatalogueMusic();
  } else if (n.equalsNoCase("options")) {
    openDialogAtRest("options");
  } else if (n.equalsNoCase("scores")) {
    openDialogAtRest("highscores");
  } else if (n.equalsNoCase("rules")) {
    openDialogAtRest("helpmenu");
  } else if (n.equalsNoCase("profile")) {
    openDialogAtRest("profilemenu");
  } else if (n.equalsNoCase("exit")) {
    if (m) m->requestQuit();
    // Setting age to 0 ends any fade in that is still running while the quit request is handled.
    age = 0;
  }
  return 0;
}
