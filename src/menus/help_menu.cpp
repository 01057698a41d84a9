// SPDX-License-Identifier: MIT
#include "menus/help_menu.h"

#include <cstdio>

#include "shell/files.h"

HelpMenu::HelpMenu() = default;
HelpMenu::~HelpMenu() = default;

void HelpMenu::load(const char* file, const char* section) {
  for (int i = 0; i < MAX_HELP_PAGES; ++i) {
    char pageFile[32];
    std::snprintf(pageFile, sizeof pageFile, "data\\menu\\help%d.ini", i);
    // Pages are read in number order, and the first missing file ends the list, so a gap in the
    // numbers hides every later page.
    if (!fileExists(pageFile)) break;
    auto pageMenu = std::make_unique<Menu>();
    pageMenu->load(pageFile, "main");
    pages.push_back(std::move(pageMenu));
  }
  OptionsMenu::load(file, section);
}

void HelpMenu::onShow() {
  slide.slideIn();
  // Every showing starts again from the first page, whatever setPage chose before.
  page = 0;
}

void HelpMenu::draw(int ox, int oy, Sprite* target) {
  // Both buttons are recomputed at each draw: with three pages, on page 2 next is hidden because 2
  // + 1 < 3 fails.
  if (Control* prevButton = findChild("prev")) prevButton->visible = page > 0;
  if (Control* nextButton = findChild("next")) nextButton->visible = page + 1 < pageCount();
  OptionsMenu::draw(ox, oy, target);
  // setPage stores any number unchecked, so a page out of range draws nothing here; a page in
  // range moves with the dialog's slide offset.
  if (page >= 0 && page < pageCount())
    pages[static_cast<size_t>(page)]->draw(ox + x + slide.offset(), oy + y, target);
}

int HelpMenu::onCommand(Control* child) {
  if (!child) return 0;
  if (child->name.equalsNoCase("prev")) {
    if (page > 0) --page;
  } else if (child->name.equalsNoCase("next")) {
    if (page + 1 < pageCount()) ++page;
  } else if (child->name.equalsNoCase("ok")) {
    slide.direction = 1;  // ok slides out without the sound Escape plays
  }
  return 0;
}
