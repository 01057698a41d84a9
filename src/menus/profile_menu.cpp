// SPDX-License-Identifier: MIT
#include "menus/profile_menu.h"

#include <algorithm>

#include "graphics/sprite.h"
#include "menus/game_link.h"
#include "menus/menu_manager.h"
#include "menus/static_control.h"
#include "platform/messages.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "shell/ini.h"

namespace {

// Row geometry in screen pixels. A row is placed only while its top lies above y 390, so k runs
// 0..7 (190 + 25 * 7 = 365 is above, 190 + 25 * 8 = 390 is not), which gives the eight rows
// PROFILE_ROWS_SHOWN counts on.
constexpr int ROW_WIDTH = 228;
constexpr int ROW_HEIGHT = 25;
constexpr int LIST_LEFT = 395;
constexpr int LIST_TOP = 190;
constexpr int LIST_BOTTOM = 390;

}  // namespace

// The dynamic_cast yields null when the menu under that name is not a ProfileMenu.
ProfileMenu* findProfileMenu(MenuManager& manager) {
  return dynamic_cast<ProfileMenu*>(manager.showMenu("profilemenu", false));
}

ProfileMenu::ProfileMenu() = default;
ProfileMenu::~ProfileMenu() = default;

void ProfileMenu::load(const char* file, const char* section) {
  OptionsMenu::load(file, section);
  book.load();
  syncRows();
}

// Keeps one row per profile plus row 0. New controls are appended until there are enough, and
// surplus rows are cut from the end. Every text is then rewritten, so after a removal the later
// names move up one row. Example: with 3 profiles there are 4 rows, and rows[2] shows name(1).
void ProfileMenu::syncRows() {
  const size_t wanted = static_cast<size_t>(book.count()) + 1;
  while (rows.size() < wanted) {
    auto row = std::make_unique<StaticControl>();
    row->width = ROW_WIDTH;
    row->height = ROW_HEIGHT;
    row->btabstop = true;
    rows.push_back(std::move(row));
  }
  // After the loop this can only shrink; dropping a unique_ptr destroys its control.
  rows.resize(wanted);
  rows[0]->setText(iniGetString(LANGUAGE_INI, "game", "createnewplayer"));
  for (int i = 0; i < book.count(); ++i) rows[static_cast<size_t>(i) + 1]->setText(book.name(i));
}

int ProfileMenu::placeRows() {
  int shown = 0;
  // Stops at the last row or at LIST_BOTTOM, whichever comes first: with first 3 and 5 rows, k
  // runs 0..1 and 2 rows are shown.
  for (int k = 0; first + k < count() && LIST_TOP + ROW_HEIGHT * k < LIST_BOTTOM; ++k) {
    StaticControl& row = *rows[static_cast<size_t>(first + k)];
    row.x = LIST_LEFT;
    row.y = LIST_TOP + ROW_HEIGHT * k;
    ++shown;
  }
  return shown;
}

void ProfileMenu::updateScrollButtons() {
  if (Control* up = findChild("up")) up->visible = first > 0;
  // The list can scroll down exactly when rows lie below the eight shown.
  if (Control* down = findChild("down")) down->visible = count() > first + PROFILE_ROWS_SHOWN;
}

void ProfileMenu::onShow() {
  slide.slideIn();
  // With no current player (-1) the mark lands on row 0, the create row. CurrentProfile 2 marks
  // row 3, pulled back to the last row if the list is shorter.
  selected = std::min(CurrentProfile + 1, count() - 1);
  updateScrollButtons();
  playSound();
}

bool ProfileMenu::update(int ms) {
  OptionsMenu::update(ms);
  // Only a profile row can be deleted; row 0 and -1 have nothing to delete.
  if (Control* del = findChild("delete")) del->enabled = selected >= 1;
  return false;
}

void ProfileMenu::draw(int ox, int oy, Sprite* target) {
  OptionsMenu::draw(ox, oy, target);
  if (!target) return;
  const int shift = ox + slide.offset();
  // Placed again every frame because scrolling may have changed `first`.
  const int shown = placeRows();
  // The bar is drawn only when the marked row is among the shown rows; it follows the slide
  // through `shift`.
  const int k = selected - first;
  if (k >= 0 && k < shown)
    target->FillRect(shift + 396, LIST_TOP + ROW_HEIGHT * k, shift + 620,
                     LIST_TOP + ROW_HEIGHT * (k + 1), 0xFF000000);
  for (int i = 0; i < shown; ++i) rows[static_cast<size_t>(first + i)]->draw(shift, oy, target);
}

bool ProfileMenu::mouseMove(uint32_t wParam, uint32_t lParam) {
  // Reset first, so a pointer outside every shown row counts as none. Only shown rows are tested,
  // because only they have current positions.
  hovered = -1;
  const int shown = placeRows();
  for (int k = 0; k < shown; ++k) {
    if (rows[static_cast<size_t>(first + k)]->contains(mouseX(lParam), mouseY(lParam))) {
      hovered = first + k;
      break;
    }
  }
  return OptionsMenu::mouseMove(wParam, lParam);
}

void ProfileMenu::openNameEntry() {
  MenuManager* m = manager();
  // Without a manager, or when the dialog cannot be opened, nothing happens.
  Menu* entry = m ? m->openDialog("editname") : nullptr;
  if (!entry) return;
  // Here a name entry can always be left again (the first player's entry hides its cancel).
  if (Control* cancel = entry->findChild("cancel")) {
    cancel->enabled = true;
    cancel->visible = true;
  }
}

void ProfileMenu::chooseAndLeave(int row) {
  // The menu stays open when the profile is refused.
  if (chooseProfile(row)) slideOut();
}

// Row 0 opens the name entry at once. A profile row is only marked by its first click and chosen
// by a click on the already marked row. When hovered is -1, nothing happens.
void ProfileMenu::clickRow() {
  if (hovered == 0) {
    openNameEntry();
    selected = 0;
  } else if (hovered > 0) {
    if (hovered == selected) chooseAndLeave(hovered);
    selected = hovered;
  }
}

void ProfileMenu::moveMark(int delta) {
  // With no mark, any move starts at row 0. Then `first` follows the mark into the eight shown
  // rows: with first 0, moving to row 9 gives first = 9 - 8 + 1 = 2, showing rows 2..9.
  selected = std::clamp(selected < 0 ? 0 : selected + delta, 0, count() - 1);
  if (selected < first) first = selected;
  if (selected >= first + PROFILE_ROWS_SHOWN) first = selected - PROFILE_ROWS_SHOWN + 1;
  updateScrollButtons();
  // The bar is the focus now, not a button.
  setHoverChild(nullptr);
}

bool ProfileMenu::keyDown(uint32_t key, uint32_t lParam) {
  switch (key) {
    case VK_ESCAPE: slideOut(); return true;
    case VK_UP:
    case VK_DOWN: moveMark(key == VK_UP ? -1 : 1); return true;
    case VK_RETURN:
      // When focusOnButton() holds, Enter is left to Menu::keyDown.
      if (focusOnButton()) break;
      if (selected == 0) {
        openNameEntry();
        return true;
      }
      if (selected > 0) {
        chooseAndLeave(selected);
        return true;
      }
      // Reached only with no mark (-1): Enter then acts like a click on the row under the mouse
      // and still reaches Menu::keyDown.
      clickRow();
      break;
    // A mouse press arrives as this key; it also goes on to Menu::keyDown after the row is
    // handled.
    case VK_LBUTTON: clickRow(); break;
    default: break;
  }
  return Menu::keyDown(key, lParam);
}

int ProfileMenu::onCommand(Control* child) {
  if (!child) return 0;
  const auto& n = child->name;
  if (n.equalsNoCase("cancel")) {
    slideOut();
  } else if (n.equalsNoCase("delete")) {
    if (MenuManager* m = manager()) m->openDialog("deletedialog");
  } else if (n.equalsNoCase("ok")) {
    if (selected == 0) openNameEntry();
    else chooseAndLeave(selected);
  } else if (n.equalsNoCase("up")) {
    // Scrolling may move the marked row out of view; draw then omits the bar.
    first = std::max(first - 1, 0);
    updateScrollButtons();
  } else if (n.equalsNoCase("down")) {
    // Moves down only while rows lie below the eight shown.
    if (first + PROFILE_ROWS_SHOWN < count()) ++first;
    updateScrollButtons();
  }
  return 0;
}

// Row 0 and -1 are not profiles and never reach the book.
bool ProfileMenu::chooseProfile(int row) { return row >= 1 && book.choose(row - 1); }

int ProfileMenu::addProfile(std::string_view playerName) {
  bool created = false;
  const int index = book.add(playerName, created);
  // Refused name: neither the rows nor the mark change.
  if (index < 0) return -1;
  // An existing name only gets its row marked; rows are rebuilt only for a new one.
  if (created) {
    syncRows();
    // A new player sees the tips.
    if (GameLink* link = gameLink()) link->enableTips();
  }
  // Book index to row: add returning 2 marks row 3.
  selected = index + 1;
  return selected;
}

void ProfileMenu::deleteProfile(int row) {
  // When the book refuses, rows and mark stay as they were.
  if (row < 1 || !book.remove(row - 1)) return;
  syncRows();
  // Removing the last row pulls the mark up to the new last row. Otherwise it stays on its row
  // number, which now shows the next player. count() is at least 1 because of row 0.
  if (selected >= count()) selected = count() - 1;
  updateScrollButtons();
}
