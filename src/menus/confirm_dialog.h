// SPDX-License-Identifier: MIT
// The question whether to leave a running game for the main menu ("confirm_dlg", opened by the
// pause menu after it saved the game). ok fades the screen to black over 500 ms while the music
// fades out, then the main menu fades in; cancel returns to the pause menu at once. Once ok was
// pressed the buttons do nothing more.
#pragma once
#include "menus/menu.h"

inline constexpr int CONFIRM_FADE_MS = 500;

class ConfirmDialog : public Menu {
 public:
  void draw(int ox, int oy, Sprite* target) override;  // slot 7: the dialog, darkened by the fade
  bool update(int ms) override;                        // slot 8: the fade, then onConfirmed
  int onCommand(Control* child) override;              // slot 5: ok, cancel
  void onShow() override;                              // slot 15: age 0, not confirmed

  bool confirmed = false;

 protected:
  // The fade has ended: where ok leads.
  virtual void onConfirmed();
  // cancel: back to the menu beneath.
  virtual void onCancelled();
};
