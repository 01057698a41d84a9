// SPDX-License-Identifier: MIT
#include "menus/confirm_dialog.h"

#include <algorithm>

#include "graphics/sprite.h"
#include "menus/menu_manager.h"
#include "menus/options_menu.h"
#include "sound/sound_catalogue.h"

void ConfirmDialog::onShow() {
  Menu::onShow();
  age = 0;
  confirmed = false;
}

bool ConfirmDialog::update(int ms) {
  // Age advances only after ok and is clamped at the fade length: age 480 plus 40 ms gives 500,
  // not 520.
  if (confirmed && age < CONFIRM_FADE_MS) age = std::min(age + ms, CONFIRM_FADE_MS);
  // When the fade is complete, onConfirmed runs and update returns false for that frame without
  // calling Menu::update.
  if (age >= CONFIRM_FADE_MS) {
    onConfirmed();
    return false;
  }
  return Menu::update(ms);
}

void ConfirmDialog::draw(int ox, int oy, Sprite* target) {
  Menu::draw(ox, oy, target);
  // The darkness grows in a straight line with age: at 250 ms it is 250 * 255 / 500 = 127 over the
  // 800 by 600 area.
  if (confirmed && target) target->Darken(0, 0, 800, 600, age * 255 / CONFIRM_FADE_MS);
}

int ConfirmDialog::onCommand(Control* child) {
  // Once ok has been taken, every command is ignored, so cancel cannot break into the fade.
  if (confirmed || !child) return 0;
  if (child->name.equalsNoCase("ok")) {
    confirmed = true;
    StopCatalogueMusic();
  } else if (child->name.equalsNoCase("cancel")) {
    onCancelled();
  }
  return 0;
}

void ConfirmDialog::onConfirmed() {
  MenuManager* m = manager();
  if (!m) return;
  // The main menu's age starts at -500, which holds back its age-driven timing by the length of
  // the fade.
  if (Menu* mainMenu = m->showMenu("mainmenu", true)) mainMenu->age = -CONFIRM_FADE_MS;
}

void ConfirmDialog::onCancelled() {
  MenuManager* m = manager();
  closeDialog();
  // The pause menu reappears in place instead of sliding in again.
  if (auto* pause = m ? dynamic_cast<OptionsMenu*>(m->findMenu("resumemenu")) : nullptr)
    pause->slide.position = 0.0f;
}
