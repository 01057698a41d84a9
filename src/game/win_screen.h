// SPDX-License-Identifier: MIT
// The screens of a won campaign: "winquest" after the fortieth quest level and "winpuzzle" after
// the last puzzle. Confetti falls over the panel; any key or click fades into the main menu, and
// after the quest the main menu then opens the high-score table.
#pragma once
#include "menus/menu.h"

// Tells the main menu to open the high-score table once it has faded in: openScoresAfterFadeIn
// unless a test installs another; null: the table is not opened.
using ScoresAfterWinHook = void (*)(Menu& mainMenu);
void setScoresAfterWinHook(ScoresAfterWinHook hook);
void openScoresAfterFadeIn(Menu& mainMenu);

class WinScreen final : public Menu {
 public:
  explicit WinScreen(bool quest) : quest_(quest) {}

  void draw(int ox, int oy, Sprite* target) override;    // slot 7: the panel, then the effects
  bool update(int ms) override;                          // slot 8: the effects
  bool keyDown(uint32_t key, uint32_t lParam) override;  // slot 9: any key to the main menu
  void onShow() override;                                // slot 15: the confetti

 private:
  bool quest_;
};
