// SPDX-License-Identifier: MIT
// The first screen: the title picture, the loading bar (progress control "loading") that start-up
// fills while it preloads the menus, and the start button ("start"), hidden until the loading is
// done, that leads to the main menu. Showing it starts the menu music.
#pragma once
#include "menus/menu.h"

class LogoMenu final : public Menu {
 public:
  int onCommand(Control* child) override;  // slot 5: "start" shows the main menu
  void onShow() override;                  // slot 15: the base, then the menu music
};
