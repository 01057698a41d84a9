// SPDX-License-Identifier: MIT
// Check boxes: they flip and report on the press, before the release.
#include "menus/checkbox_control.h"

#include "graphics/sprite.h"
#include "platform/messages.h"
#include "shell/ini.h"

void CheckboxControl::load(const char* file, const char* section) {
  ButtonControl::load(file, section);
  checked = iniGetInt(file, section, "value") != 0;
  // When the file gives no size, the checked picture (path_p, slot 2) supplies it; with neither a
  // size nor that picture the box stays 0 by 0 and contains() never hits it.
  if ((width == 0 || height == 0) && images[2]) {
    width = images[2]->width;
    height = images[2]->height;
  }
}

void CheckboxControl::draw(int ox, int oy, Sprite* target) {
  if (!visible || !target) return;
  // Disabled outranks checked, and checked outranks hover, so a checked box under the mouse still
  // shows slot 2; a missing picture draws nothing.
  const int s = !enabled ? 3 : checked ? 2 : hover ? 1 : 0;
  if (images[s]) target->Draw(x + ox, y + oy, images[s], OP_NORMAL, 0);
}

bool CheckboxControl::keyDown(uint32_t key, uint32_t) {
  if (!enabled || !visible) return false;
  // Any other key is reported as handled without acting, so it goes no further.
  if (key != VK_LBUTTON) return true;
  pressed = true;
  // checked is flipped before the parent's onCommand runs, so the menu reads the new state.
  onPress();
  if (parent) parent->onCommand(this);
  return true;
}

bool CheckboxControl::keyUp(uint32_t key, uint32_t) {
  if (!enabled || !visible) return false;
  if (key == VK_LBUTTON && pressed) pressed = false;
  return true;
}

void CheckboxControl::onPress() { checked = !checked; }
