// SPDX-License-Identifier: MIT
// A bar or slider (type "progress"). Keys as a button (its pictures are the knob), plus leftpath
// (the filled part) and rightpath (the empty part). The value runs 0..1; a press or drag on the
// bar sets it from the mouse x and calls the menu's onCommand at every step, so a volume follows
// the knob. With the keyboard focus, Left and Right move it by 0.05 the same way. A bar without
// pictures has no length and ignores input.
#pragma once
#include "menus/button_control.h"

inline constexpr float PROGRESS_KEY_STEP = 0.05f;

class ProgressControl final : public ButtonControl {
 public:
  ProgressControl();
  void load(const char* file, const char* section) override;  // slot 6
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9: grab; Left / Right
  bool keyUp(uint32_t key, uint32_t lParam) override;         // slot 10: let go
  bool mouseMove(uint32_t wParam, uint32_t lParam) override;  // slot 12: drag
  bool wantsKey(uint32_t key) const override;                 // Left and Right
  ControlBox focusBox() const override;  // the bar and the knob where it stands

  // Stores the value: above 1 becomes 1, then below 0.01 becomes 0; NaN becomes 0.
  void setValue(float newValue);

  Sprite* leftImage = nullptr;  // owned by the image registry
  Sprite* rightImage = nullptr;
  float value = 0.4f;
  int32_t barLength = 0;  // pixels
  int32_t barLeft = 0;    // screen x of the bar's left end

 private:
  void setFromMouse(uint32_t lParam);
};
