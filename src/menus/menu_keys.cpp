// Keyboard use of every menu: the focus (the hover control) moves among the tab stops in reading
// order, and Enter or Space press the focused control the way the left mouse button does.
#include "menus/menu.h"

#include "menus/menu_manager.h"
#include "platform/messages.h"
#include "platform/platform.h"

namespace {

bool shiftKeyHeld() { return hasPlatform() && platform().shiftHeld(); }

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
  if (target) setHoverChild(target);
  return target != nullptr;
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
