// SPDX-License-Identifier: MIT
#include "menus/logo_menu.h"

#include "menus/menu_manager.h"
#include "sound/sound_catalogue.h"

int LogoMenu::onCommand(Control* child) {
  // Only the start button acts, and only once the menu belongs to a manager.
  if (child && child->name.equalsNoCase("start"))
    if (MenuManager* m = manager()) m->showMenu("mainmenu", true);
  return 0;
}

void LogoMenu::onShow() {
  // The base resets the children's ages before the music starts.
  Menu::onShow();
  PlayCatalogueMusic(MusicTrack::Menu);
}
