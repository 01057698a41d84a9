// Some dialogs give Enter a meaning of their own (accept the typed name, choose the marked
// player, delete). When the player has moved the focus onto one of the dialog's buttons with
// Tab or the arrows, Enter presses that button instead, as it does in every other menu; the mouse
// hovering a button does not count as that focus.
#pragma once
#include "menus/button_control.h"
#include "menus/menu.h"
#include "platform/messages.h"

struct KeyboardFocus {
  bool onButton = false;

  // After Menu::keyDown had the key: the navigation keys put the focus on the hover control.
  void noteKey(const Menu& menu, uint32_t key) {
    if (key == VK_TAB || (key >= VK_LEFT && key <= VK_DOWN))
      onButton = dynamic_cast<const ButtonControl*>(menu.hoverChild) != nullptr;
  }
  void noteMouse() { onButton = false; }
  // True when Enter should press the focused button.
  bool entersButton(const Menu& menu) const {
    return onButton && menu.hoverChild && menu.hoverChild->isTabTarget() &&
           dynamic_cast<const ButtonControl*>(menu.hoverChild) != nullptr;
  }
};
