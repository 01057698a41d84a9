// SPDX-License-Identifier: MIT
// The node of the menu tree. Menus, their controls and the menu manager are all Controls: each
// owns its children in an intrusive doubly linked list, has a screen rectangle, the flags that
// input and drawing look at (hover, pressed, enabled, visible, tab stop) and a name and caption
// from the menu file. Main thread only.
//
// Ownership: a parent owns its children. addChild takes a unique_ptr and releases it into the
// list; only deleteChild, destroy and the destructor delete; removeChild hands ownership back.
// Walks read the next link before visiting a node.
//
// Order: addChild puts a new child at the front, so a menu's list holds its controls in reverse
// file order. Drawing walks from the last child to the first (file order: a later control covers
// an earlier one); updating and hit testing walk from the first child (the control listed last
// in the file is tested first).
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "shell/fixed_string.h"

class Font;
class Sprite;
class SoundGroup;

// A position or size from a menu file, kept within +-COORDINATE_LIMIT: far outside any screen,
// yet sums of a few of them (a control's place plus its menu's, plus its size) cannot overflow.
inline constexpr int COORDINATE_LIMIT = 1 << 20;
int iniGetCoordinate(const char* file, const char* section, const char* key);

// A screen rectangle: left and top inside, right and bottom just outside.
struct ControlBox {
  int left = 0, top = 0, right = 0, bottom = 0;
};

class Control {
 public:
  Control() = default;
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;
  virtual ~Control();  // deletes every child

  // ---- Operations in slot order, with the base behaviour.
  virtual void destroy();                                 // slot 0: deletes every child
  virtual void addChild(std::unique_ptr<Control> child);  // slot 1: parent set, at the front
  virtual std::unique_ptr<Control> removeChild(
      Control* child);                          // slot 2: unlinks; null if not ours
  virtual void deleteChild(Control* child);     // slot 3: removeChild, then delete
  virtual void setText(std::string_view text);  // slot 4: caption, cut at 255
  // slot 5: a child was clicked (or changed); menus act on their buttons here. Returns 0.
  virtual int onCommand(Control* child);
  // slot 6: reads the keys every control has from `section` of the INI file `file`: x, y (added
  // to the parent's position), xs, ys, xalign, yalign, name (the caption), bnotstatic, btabstop
  // (only when present and not empty), phase; the name becomes the section name; the hover
  // sound is the "toggle" event of data\sound\sound.ini.
  virtual void load(const char* file, const char* section);
  virtual void draw(int ox, int oy, Sprite* target);  // slot 7: nothing
  virtual bool update(int ms);                        // slot 8: age += ms; false (true = quit)
  // slots 9..12: input. key is a virtual-key code, 1 and 2 being the left and right mouse
  // buttons; lParam packs the mouse position as x | y << 16 for the buttons. True = handled.
  virtual bool keyDown(uint32_t key, uint32_t lParam);       // slot 9
  virtual bool keyUp(uint32_t key, uint32_t lParam);         // slot 10
  virtual bool onChar(uint32_t ch, uint32_t lParam);         // slot 11: one Latin-1 byte
  virtual bool mouseMove(uint32_t wParam, uint32_t lParam);  // slot 12: true = keep the hover
  virtual void setPromptText(std::string_view text);  // slot 13: buttons pass it to their prompt

  // ---- Not slots.
  // Keys this control uses itself while it has the keyboard focus (an edit field's caret keys, a
  // slider's Left and Right): the menu's keyboard navigation leaves them to it. None by default.
  virtual bool wantsKey(uint32_t key) const;
  // A child's hover flag changed (menus re-render their static layer). Nothing by default.
  virtual void onChildHoverChanged();
  // What the keyboard focus ring goes round: the control's rectangle by default.
  virtual ControlBox focusBox() const;

  // The first direct child whose name equals `name` ignoring ASCII case, from the first child
  // on; null when absent or for an empty name.
  Control* findChild(std::string_view childName) const;
  // Sets the hover flag (clearing pressed when it goes off) and tells the parent when it changed.
  void setHover(bool on);
  // Strictly inside: left < px < left + width and top < py < top + height (edges do not count).
  bool contains(int px, int py) const;
  // Can become the hover control: a tab stop, enabled and visible.
  bool isTabTarget() const { return btabstop && enabled && visible; }

  // ---- Fields (public: menus read and set their controls' fields directly).
  Font* fontOverride = nullptr;  // a menu's font for its static controls' text (FontStatic if null)
  SoundGroup* toggleSound = nullptr;  // played when this control becomes the hover control
  Control* next = nullptr;            // sibling links in the parent's list
  Control* prev = nullptr;
  Control* firstChild = nullptr;
  Control* lastChild = nullptr;
  Control* hoverChild = nullptr;  // the child under the mouse (or the keyboard focus)
  Control* parent = nullptr;
  int32_t x = 0, y = 0;  // absolute screen position of the top-left corner
  int32_t width = 0, height = 0;
  int32_t xalign = 0, yalign = 0;  // text alignment for DrawText
  int32_t bnotstatic = 0;          // 1 = drawn every frame by drawDynamic, 0 = static layer
  bool hover = false;
  bool pressed = false;   // a left press went down on it and has not come up
  bool enabled = true;    // a disabled control takes no hover and no clicks
  bool visible = true;    // an invisible control is neither drawn nor hit
  bool btabstop = true;   // only tab stops can become the hover control
  FixedString<256> name;  // the INI section of a control, the menu name of a menu
  FixedString<256> text;  // the caption
  int32_t age = 0;        // ms since the owning menu was last shown
  int32_t phase = 0;      // ms before the control appears (with sparks)
};
