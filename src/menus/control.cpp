// SPDX-License-Identifier: MIT
// The menu tree node: child list ownership, the common keys of a menu file, and the defaults of
// every operation.
#include "menus/control.h"

#include <algorithm>

#include "shell/game_files.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

Control::~Control() {
  // Not destroy(): a subclass's destroy may already have run down its own parts.
  while (firstChild) deleteChild(firstChild);
}

// Each deleteChild unlinks the current first child, which advances firstChild, so the loop ends
// when the list is empty; each child's destructor removes its own children in turn.
void Control::destroy() {
  while (firstChild) deleteChild(firstChild);
}

void Control::addChild(std::unique_ptr<Control> child) {
  if (!child) return;
  // The list holds raw pointers from here on; only removeChild hands ownership back.
  Control* node = child.release();
  node->parent = this;
  node->prev = nullptr;
  // The node goes to the front and also becomes lastChild when the list was empty: adding A and
  // then B leaves B, A.
  node->next = firstChild;
  if (firstChild) firstChild->prev = node;
  else lastChild = node;
  firstChild = node;
}

std::unique_ptr<Control> Control::removeChild(Control* child) {
  // A node with another parent, or null, gives null and leaves the list untouched.
  if (!child || child->parent != this) return nullptr;
  if (child->prev) child->prev->next = child->next;
  else firstChild = child->next;
  if (child->next) child->next->prev = child->prev;
  else lastChild = child->prev;
  // The hover pointer is cleared so that it never refers to a node that no longer belongs to this
  // list.
  if (hoverChild == child) hoverChild = nullptr;
  // Cleared links let the returned node be added to another parent.
  child->next = child->prev = nullptr;
  child->parent = nullptr;
  return std::unique_ptr<Control>(child);
}

void Control::deleteChild(Control* child) { removeChild(child).reset(); }

void Control::setText(std::string_view newText) { text.assign(newText); }

int Control::onCommand(Control*) { return 0; }

int iniGetCoordinate(const char* file, const char* section, const char* key) {
  // A file value of 5000000 becomes 1048576, and -5000000 becomes -1048576.
  return std::clamp(iniGetInt(file, section, key), -COORDINATE_LIMIT, COORDINATE_LIMIT);
}

void Control::load(const char* file, const char* section) {
  name.assign(section);
  x = iniGetCoordinate(file, section, "x");
  y = iniGetCoordinate(file, section, "y");
  // The parent's position is added only once, here, so a control must be added to its parent
  // before load to get an absolute position.
  if (parent) {
    x += parent->x;
    y += parent->y;
  }
  width = iniGetCoordinate(file, section, "xs");
  height = iniGetCoordinate(file, section, "ys");
  xalign = iniGetInt(file, section, "xalign");
  yalign = iniGetInt(file, section, "yalign");
  text.assign(iniGetString(file, section, "name"));
  bnotstatic = iniGetInt(file, section, "bnotstatic");
  // btabstop is only overwritten when the key is present and not empty; otherwise it keeps its
  // value, true by default.
  if (iniGetString(file, section, "btabstop")[0] != '\0')
    btabstop = iniGetInt(file, section, "btabstop") != 0;
  phase = iniGetInt(file, section, "phase");
  // Every control loads the toggle sound here; EditControl clears it again after this call.
  toggleSound = LoadSoundGroup(SOUND_INI, "toggle");
}

void Control::draw(int, int, Sprite*) {}

ControlBox Control::focusBox() const { return {x, y, x + width, y + height}; }

bool Control::update(int ms) {
  age += ms;
  return false;
}

bool Control::keyDown(uint32_t, uint32_t) { return false; }
bool Control::keyUp(uint32_t, uint32_t) { return false; }
bool Control::onChar(uint32_t, uint32_t) { return false; }
bool Control::mouseMove(uint32_t, uint32_t) { return false; }
void Control::setPromptText(std::string_view) {}
bool Control::wantsKey(uint32_t) const { return false; }
void Control::onChildHoverChanged() {}

Control* Control::findChild(std::string_view childName) const {
  if (childName.empty()) return nullptr;
  for (Control* c = firstChild; c; c = c->next)
    if (c->name.equalsNoCase(childName)) return c;
  return nullptr;
}

void Control::setHover(bool on) {
  // pressed is cleared on every call that turns hover off, even when hover was already off.
  if (!on) pressed = false;
  // The parent is told only when the flag actually changes.
  if (hover == on) return;
  hover = on;
  if (parent) parent->onChildHoverChanged();
}

bool Control::contains(int px, int py) const {
  // With x 10 and width 20, px 10 and 30 miss while 11 to 29 hit; a zero width or height never
  // hits.
  return px > x && px < x + width && py > y && py < y + height;
}
