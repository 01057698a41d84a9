// SPDX-License-Identifier: MIT
// Bars and sliders: the filled and empty parts of the bar, the knob, and the value following a
// press, a drag or the arrow keys.
#include "menus/progress_control.h"

#include <algorithm>
#include <cmath>

#include "graphics/sprite.h"
#include "menus/control_pictures.h"
#include "platform/messages.h"

ProgressControl::ProgressControl() { btabstop = true; }

void ProgressControl::load(const char* file, const char* section) {
  ButtonControl::load(file, section);
  barLeft = x;
  leftImage = loadControlPicture(file, section, "leftpath");
  rightImage = loadControlPicture(file, section, "rightpath");
  if (Sprite* bar = leftImage ? leftImage : rightImage) {
    barLength = bar->width;
    width = bar->width;
    height = bar->height;
  }
  // The knob overhangs the bar by half its width at both ends, so both ends can be grabbed.
  if (Sprite* knob = images[0] ? images[0] : images[1]) {
    x -= knob->width / 2;
    width += knob->width;
  }
}

void ProgressControl::setValue(float newValue) {
  if (std::isnan(newValue)) newValue = 0.0f;
  if (newValue > 1.0f) newValue = 1.0f;
  if (newValue < 0.01f) newValue = 0.0f;
  value = newValue;
}

void ProgressControl::draw(int ox, int oy, Sprite* target) {
  if (!visible || !target) return;
  const int filled = static_cast<int>(std::lrint(static_cast<float>(barLength) * value));
  if (filled > 0 && leftImage)
    target->DrawPart(barLeft + ox, y + oy, filled, height, leftImage, 0, 0, OP_NORMAL, 0);
  if (filled < barLength && rightImage)
    target->DrawPart(barLeft + filled + ox, y + oy, barLength - filled, height, rightImage, filled,
                     0, OP_NORMAL, 0);
  if (Sprite* knob = images[state()])
    target->Draw(barLeft - knob->width / 2 + filled + ox, y + oy + height / 2 - knob->height / 2,
                 knob, OP_NORMAL, 0);
}

ControlBox ProgressControl::focusBox() const {
  // The bar, and the knob where it stands now (it may stand taller than the bar, and past its
  // ends only at the very ends).
  ControlBox box{barLeft, y, barLeft + barLength, y + height};
  if (const Sprite* knob = images[0] ? images[0] : images[1]) {
    const int filled = static_cast<int>(std::lrint(static_cast<float>(barLength) * value));
    const int knobLeft = barLeft - knob->width / 2 + filled;
    const int knobTop = y + height / 2 - knob->height / 2;
    box.left = std::min(box.left, knobLeft);
    box.right = std::max(box.right, knobLeft + knob->width);
    box.top = std::min(box.top, knobTop);
    box.bottom = std::max(box.bottom, knobTop + knob->height);
  }
  return box;
}

bool ProgressControl::wantsKey(uint32_t key) const {
  // Enter and Space are taken too: a press at the knob's middle would move it.
  return key == VK_LEFT || key == VK_RIGHT || key == VK_RETURN || key == VK_SPACE;
}

bool ProgressControl::keyDown(uint32_t key, uint32_t lParam) {
  // A bar without pictures has no length: it takes no input.
  if (!visible || !btabstop || barLength <= 0) return false;
  if (key == VK_LEFT || key == VK_RIGHT) {
    setValue(value + (key == VK_LEFT ? -PROGRESS_KEY_STEP : PROGRESS_KEY_STEP));
    if (parent) parent->onCommand(this);
    return true;
  }
  if (key == VK_RETURN || key == VK_SPACE) return true;
  if (key != VK_LBUTTON) return false;
  pressed = true;
  setFromMouse(lParam);
  if (parent) parent->onCommand(this);
  return false;
}

bool ProgressControl::mouseMove(uint32_t, uint32_t lParam) {
  if (!visible || !btabstop || !pressed || barLength <= 0) return false;
  setFromMouse(lParam);
  if (parent) parent->onCommand(this);
  return true;  // the menu keeps this control as its hover control while it is dragged
}

bool ProgressControl::keyUp(uint32_t key, uint32_t) {
  if (visible && btabstop && key == VK_LBUTTON) pressed = false;
  return false;
}

void ProgressControl::setFromMouse(uint32_t lParam) {
  setValue(static_cast<float>(mouseX(lParam) - barLeft) / static_cast<float>(barLength));
}
