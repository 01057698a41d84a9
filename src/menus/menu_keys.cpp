// SPDX-License-Identifier: MIT
// Keyboard use of every menu: the focus (the hover control) moves among the tab stops in reading
// order, and Enter or Space press the focused control the way the left mouse button does.
#include "menus/menu.h"

#include "graphics/sprite.h"
#include "menus/button_control.h"
#include "menus/menu_manager.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace {

bool shiftKeyHeld() { return hasPlatform() && platform().shiftHeld(); }

// The focus ring: a gold line with a dark edge outside it, so it shows on the light panels and
// on the dark backgrounds alike, a little away from the control so its own picture stays whole.
constexpr uint32_t RING_GOLD = 0xFFFFD860;  // the gold of the buttons' rims
constexpr uint32_t RING_EDGE = 0xFF2A1A06;
constexpr int RING_GAP = 3;
constexpr int RING_WIDTH = 3;

void frame(Sprite* target, int left, int top, int right, int bottom, int width, uint32_t colour) {
  target->FillRect(left, top, right, top + width, colour);
  target->FillRect(left, bottom - width, right, bottom, colour);
  target->FillRect(left, top + width, left + width, bottom - width, colour);
  target->FillRect(right - width, top + width, right, bottom - width, colour);
}

Control* tabTargetNamed(const Menu& menu, std::string_view name) {
  Control* c = name.empty() ? nullptr : menu.findChild(name);
  return c && c->isTabTarget() ? c : nullptr;
}

// Position in the menu file: the list holds the controls in reverse file order.
int fileIndex(const Control* c) {
  int index = 0;
  for (const Control* p = c->prev; p; p = p->prev) ++index;
  return -index;
}

// Reading order: top to bottom, then left to right, then file order.
bool readsBefore(const Control* a, const Control* b) {
  if (a->y != b->y) return a->y < b->y;
  if (a->x != b->x) return a->x < b->x;
  return fileIndex(a) < fileIndex(b);
}

}  // namespace

Control* Menu::nextTabTarget(Control* from, bool backwards) const {
  // The nearest target after `from` in reading order (before it, backwards); when there is
  // none, wrap to the first (last) one. No list is built: menus hold a few dozen controls.
  Control* nearest = nullptr;
  Control* wrap = nullptr;
  for (Control* c = firstChild; c; c = c->next) {
    if (c == from || !c->isTabTarget()) continue;
    if (!wrap || (backwards ? readsBefore(wrap, c) : readsBefore(c, wrap))) wrap = c;
    if (!from) continue;
    const bool ahead = backwards ? readsBefore(c, from) : readsBefore(from, c);
    if (ahead && (!nearest || (backwards ? readsBefore(nearest, c) : readsBefore(c, nearest))))
      nearest = c;
  }
  return nearest ? nearest : wrap;
}

bool Menu::navigate(uint32_t key) {
  bool backwards = false;
  switch (key) {
    case VK_TAB: backwards = shiftKeyHeld(); break;
    case VK_UP:
    case VK_LEFT: backwards = true; break;
    case VK_DOWN:
    case VK_RIGHT: break;
    case VK_RETURN:
    case VK_SPACE:
      if (!hoverChild || !hoverChild->isTabTarget()) return false;
      pressHoverChild();
      return true;
    default: return false;
  }
  Control* target = nextTabTarget(hoverChild, backwards);
  if (!target) return false;
  setHoverChild(target);
  keyboardFocus = true;
  return true;
}

Control* Menu::defaultControl() const {
  if (!defaultName.empty()) return tabTargetNamed(*this, defaultName.view());
  if (Control* ok = tabTargetNamed(*this, "ok")) return ok;
  return nextTabTarget(nullptr, false);
}

Control* Menu::cancelControl() const {
  return tabTargetNamed(*this, cancelName.empty() ? std::string_view("cancel") : cancelName.view());
}

void Menu::focusDefault() {
  Control* target = defaultControl();
  if (!target) return;
  setHoverChild(target, false);  // the dialog's own opening sound is enough
  keyboardFocus = true;
}

bool Menu::focusOnButton() const {
  return keyboardFocus && hoverChild && hoverChild->isTabTarget() &&
         dynamic_cast<const ButtonControl*>(hoverChild) != nullptr;
}

void Menu::drawFocusRing(int ox, int oy, Sprite* target) const {
  if (!target || !keyboardFocus || !hoverChild || !hoverChild->isTabTarget()) return;
  const ControlBox box = hoverChild->focusBox();
  if (box.right <= box.left || box.bottom <= box.top) return;  // nothing on screen to ring
  const int left = box.left + ox - RING_GAP - RING_WIDTH,
            top = box.top + oy - RING_GAP - RING_WIDTH;
  const int right = box.right + ox + RING_GAP + RING_WIDTH;
  const int bottom = box.bottom + oy + RING_GAP + RING_WIDTH;
  frame(target, left - 1, top - 1, right + 1, bottom + 1, 1, RING_EDGE);
  frame(target, left, top, right, bottom, RING_WIDTH, RING_GOLD);
  frame(target, left + RING_WIDTH, top + RING_WIDTH, right - RING_WIDTH, bottom - RING_WIDTH, 1,
        RING_EDGE);
}

bool Menu::pressControl(Control* child) {
  if (!child || child->parent != this || !child->isTabTarget()) return false;
  setHoverChild(child);
  pressHoverChild();
  return true;
}

void Menu::pressHoverChild() {
  // A left press and release at the control's centre, through the manager as the mouse's would
  // go: the current menu's own keyDown and keyUp see key 1, and the release reaches whatever menu
  // is current by then. The pointer itself stays where it is.
  const Control* target = hoverChild;
  const uint32_t at = packMousePos(target->x + target->width / 2, target->y + target->height / 2);
  if (MenuManager* m = manager()) {
    m->keyDown(VK_LBUTTON, at);
    m->keyUp(VK_LBUTTON, at);
  } else {
    keyDown(VK_LBUTTON, at);
    keyUp(VK_LBUTTON, at);
  }
}
