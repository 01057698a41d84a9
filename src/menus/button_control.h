// SPDX-License-Identifier: MIT
// A push button (type "button"). Keys: path (normal picture), path_a (under the mouse; the normal
// one when missing), path_p (pressed; the hover one when missing), path_d (disabled), prompt (the
// section of a second button drawn with this one's state, for example a caption plate), plus the
// common keys. A click is a left press and release on the button: the release calls the menu's
// onCommand; leaving the button in between clears the press and no command follows.
#pragma once
#include <memory>

#include "menus/static_control.h"

class ButtonControl : public StaticControl {
 public:
  ButtonControl();
  ~ButtonControl() override;
  void load(const char* file, const char* section) override;  // slot 6
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9: left press
  bool keyUp(uint32_t key, uint32_t lParam) override;         // slot 10: release = command
  void setPromptText(std::string_view newText) override;      // slot 13
  virtual void onPress();                                     // slot 14: nothing

  // 2 pressed (and hovered), 1 hovered, 0 normal.
  int state() const { return pressed && hover ? 2 : hover ? 1 : 0; }

  // normal, hover, pressed, disabled (owned by the image registry; null when missing)
  Sprite* images[4] = {nullptr, nullptr, nullptr, nullptr};
  std::unique_ptr<ButtonControl> prompt;  // not a child: absolute position, no input
  SoundGroup* clickSound = nullptr;

 protected:
  // The sections whose buttons are being loaded, innermost first: a prompt that names one of
  // them is refused instead of recursing for ever.
  struct LoadChain {
    const char* section;
    const LoadChain* outer;
  };
  void loadButton(const char* file, const char* section, const LoadChain* outer);
};
