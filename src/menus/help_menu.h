// SPDX-License-Identifier: MIT
// The rules ("helpmenu"): a sliding dialog that pages through the help pages
// "data\menu\help0.ini", "help1.ini", ... (up to ten; the first missing number ends the list).
// Each page is a menu file of its own, drawn inside the dialog's frame. Buttons: prev, next (each
// shown only when there is a page that way) and ok.
#pragma once
#include <memory>
#include <vector>

#include "menus/options_menu.h"

inline constexpr int MAX_HELP_PAGES = 10;

class HelpMenu final : public OptionsMenu {
 public:
  HelpMenu();
  ~HelpMenu() override;

  void load(const char* file, const char* section) override;  // slot 6: the pages, then the menu
  void draw(int ox, int oy, Sprite* target) override;         // slot 7: the dialog and the page
  int onCommand(Control* child) override;                     // slot 5: prev, next, ok
  void onShow() override;                                     // slot 15: slide in at page 0

  // Turns to page n (the game screen opens the page of the mode being played).
  void setPage(int n) { page = n; }
  int pageCount() const { return static_cast<int>(pages.size()); }

  std::vector<std::unique_ptr<Menu>> pages;  // not children: drawn by this menu
  int page = 0;
};
