// SPDX-License-Identifier: MIT
// A check box (type "checkbox"). Keys as a button, plus value (1 = checked). Its pictures are
// unchecked (path), unchecked under the mouse (path_a), checked (path_p), disabled (path_d). It
// acts on the press: the state flips and the menu's onCommand runs before the release. No text,
// no click sound.
#pragma once
#include "menus/button_control.h"

class CheckboxControl final : public ButtonControl {
 public:
  void load(const char* file, const char* section) override;  // slot 6
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9: flip and command
  bool keyUp(uint32_t key, uint32_t lParam) override;         // slot 10
  void onPress() override;                                    // slot 14: flips checked

  bool checked = false;
};
