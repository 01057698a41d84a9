// SPDX-License-Identifier: MIT
// The name entry ("editname"): an edit field "edit" for a new player's name and the buttons ok
// and cancel. Every typed character goes to the field, except those a file name cannot hold and
// a leading blank or '=' (the name becomes part of the player's file names and must read back
// from profiles.ini as typed). Enter or ok adds the player; Escape or cancel leaves. When the
// main menu asks a first player for a name, cancel is hidden and Escape does nothing.
#pragma once
#include "menus/menu.h"

class EditControl;
class SoundGroup;

class EditNameDialog final : public Menu {
 public:
  void load(const char* file, const char* section) override;  // slot 6: plus the sound
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9
  bool onChar(uint32_t ch, uint32_t lParam) override;         // slot 11: to the field
  bool mouseMove(uint32_t wParam, uint32_t lParam) override;  // slot 12: caret shown
  int onCommand(Control* child) override;                     // slot 5
  void onShow() override;                                     // slot 15: sound, empty field

  // True for the characters the field refuses (they cannot be part of a file name).
  static bool refusedCharacter(uint32_t ch);

  SoundGroup* sound = nullptr;  // the "dialog" event

 private:
  EditControl* field() const;
  bool cancelAvailable() const;
  void accept();
  void leave();
};

// Returns from a dialog opened over the players' menu: that menu reappears in place instead of
// sliding in again.
void closeOverProfileMenu(Menu& dialog);
