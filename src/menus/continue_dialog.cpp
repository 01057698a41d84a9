// SPDX-License-Identifier: MIT
#include "menus/continue_dialog.h"

#include "menus/game_link.h"
#include "menus/menu_manager.h"

void ContinueDialog::onConfirmed() {
  MenuManager* m = manager();
  if (!m) return;
  m->showMenu("game", true);
  // The game menu is shown first, then quest 1 starts through the game link; without a link the
  // game menu shows and no quest starts.
  if (GameLink* link = gameLink()) link->startQuest(1);
}

void ContinueDialog::onCancelled() {
  closeDialog();
  if (GameLink* link = gameLink()) link->continueDeclined();
}
