// SPDX-License-Identifier: MIT
// The players' menu ("profilemenu"): a list of the players that slides in over the main menu,
// eight rows at a time with the scroll buttons "up" and "down". Row 0 creates a new player (it
// opens the name entry), the other rows are the profiles in list order; a black bar marks the
// selected row. Buttons: ok (choose the marked player or create one), cancel, delete (asks
// first), up, down. Up and Down move the mark, Enter acts on the marked row.
#pragma once
#include <memory>
#include <string_view>
#include <vector>

#include "menus/options_menu.h"
#include "menus/profile_book.h"

class MenuManager;
class StaticControl;

inline constexpr int PROFILE_ROWS_SHOWN = 8;

class ProfileMenu final : public OptionsMenu {
 public:
  ProfileMenu();
  ~ProfileMenu() override;

  // slot 6 (loadProfiles): the menu file, then row 0 and a row per player of profiles.ini.
  void load(const char* file, const char* section) override;
  void draw(int ox, int oy, Sprite* target) override;         // slot 7: the dialog, then the list
  bool update(int ms) override;                               // slot 8: slide; delete enabled
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9
  bool mouseMove(uint32_t wParam, uint32_t lParam) override;  // slot 12: the row under the mouse
  int onCommand(Control* child) override;                     // slot 5
  void onShow() override;                                     // slot 15

  // The operations on the rows (row = profile index + 1). Each keeps profiles.ini in step.
  bool chooseProfile(int row);
  // The row of the new or existing player of that name; -1 when the name is refused.
  int addProfile(std::string_view playerName);
  void deleteProfile(int row);
  [[nodiscard]] int saveProfiles() { return book.save(); }

  int count() const { return static_cast<int>(rows.size()); }

  ProfileBook book;
  std::vector<std::unique_ptr<StaticControl>> rows;  // not children: placed and drawn here
  int first = 0;                                     // top row shown
  int hovered = -1;                                  // row under the mouse, -1 for none
  int selected = -1;                                 // row marked by the bar, -1 for none

 private:
  void syncRows();
  // Puts the shown rows in their places (x 395, y 190 + 25 k); returns how many are shown.
  int placeRows();
  void updateScrollButtons();
  void openNameEntry();
  void chooseAndLeave(int row);
  void clickRow();
  void moveMark(int delta);
};

// The players' menu of the manager, created (not shown) when it does not exist yet.
ProfileMenu* findProfileMenu(MenuManager& manager);
