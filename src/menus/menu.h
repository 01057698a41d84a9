// SPDX-License-Identifier: MIT
// A screen of the game: a Control whose children are the controls listed in its menu file
// "data\menu\<name>.ini". The menu manager makes one menu current at a time and hands it
// updates, drawing and input; the menu passes input to its hover control.
//
// Menu file: section [main] has x, y, xs, ys and the control list under the keys "0", "1", ...
// (each the name of a section of the same file; the list ends at the first missing or empty
// number, at most 1000). A control section's key type picks the class: static, button,
// checkbox, progress or edit (any case); other types are skipped.
//
// Keyboard: every menu can be used without the mouse. Tab / Shift+Tab and the arrow keys move
// the hover control among the enabled, visible tab stops in reading order (top to bottom, then
// left to right, wrapping); Enter or Space press the hover control as a left press and release
// (key 1 down and up at its centre), so a key takes the mouse's path to onCommand; Left and
// Right move a focused slider by 0.05. Keys the focused control wants itself (an edit field's
// caret keys) go to it. A mouse move picks the hover control from the pointer again.
// A control that the keys focused wears a ring, so the player sees where Enter will go.
//
// Dialogs: every menu opened with openDialog starts with the keyboard focus on its default
// control ([main] key "default"; else the control "ok"; else the first tab stop in reading
// order), and Escape presses its cancel control ([main] key "cancel"; else the control
// "cancel"). A dialog that gives Escape a meaning of its own handles it before the base.
// A menu that gives a key its own meaning overrides keyDown, handles that key, and calls
// Menu::keyDown for every other key.
#pragma once
#include <vector>

#include "menus/control.h"

class MenuManager;

class Menu : public Control {
 public:
  Menu();
  ~Menu() override;  // frees the static layer and the snapshot

  void destroy() override;  // slot 0
  // slot 6: nothing when the file does not exist; else the menu's rectangle from [main] (a menu
  // without a name takes the file's base name) and every listed control, created, added, loaded.
  void load(const char* file, const char* section) override;
  void draw(int ox, int oy, Sprite* target) override;  // slot 7: snapshot, then every child
  bool update(int ms) override;                        // slot 8: every child; true = quit
  // slot 9: navigation keys as above (true), else to the hover child (false).
  bool keyDown(uint32_t key, uint32_t lParam) override;
  bool keyUp(uint32_t key, uint32_t lParam) override;  // slot 10: to the hover child; false
  bool onChar(uint32_t ch, uint32_t lParam) override;  // slot 11: to the hover child; false
  // slot 12: a hover child that captures the mouse (a dragged knob) keeps it (true); otherwise
  // the first tab target under the point becomes the hover child. False.
  bool mouseMove(uint32_t wParam, uint32_t lParam) override;
  // slot 14: a dialog returns to the menu it was opened over (the snapshot is freed).
  virtual void closeDialog();
  virtual void onShow();  // slot 15: every child's age back to 0 (appearance delays run again)
  virtual void onHide();  // slot 16: nothing
  // slot 17: every child with bnotstatic set, last to first.
  virtual void drawDynamic(int ox, int oy, Sprite* target);
  // slot 18: makes the static layer (the menu's size, 800 x 600 when a size is 0) if missing and
  // draws into it at (0, 0) every child (all != 0) or the children with bnotstatic 0. Returns it.
  virtual Sprite* renderStaticLayer(int all);

  // Redraws the static layer (renderStaticLayer(0)) when the menu has one: a menu that never
  // made its layer draws its controls directly, and a full-screen layer only for hover changes
  // would be 0.9 MiB kept for nothing.
  void onChildHoverChanged() override;

  // Makes `child` (a child of this menu, or null) the hover control: the old one loses hover,
  // the new one, when a tab stop, gets it and plays its hover sound (unless told to keep quiet).
  void setHoverChild(Control* child, bool withSound = true);
  // The keyboard navigation on its own: true when `key` moved or pressed the hover control.
  bool navigate(uint32_t key);
  // A key for a control: `child` (one of ours, a tab target) becomes the hover control and is
  // pressed as Enter presses it. False, and nothing done, for any other control.
  bool pressControl(Control* child);
  // The manager this menu belongs to (its parent); null before it was added.
  MenuManager* manager() const;

  // The controls a dialog's keys reach without moving the focus (see the top of this file);
  // null when the menu has none that is a tab target now.
  Control* defaultControl() const;
  Control* cancelControl() const;
  // The keyboard focus on the default control, ring shown (openDialog calls it).
  void focusDefault();
  // True when the keys put the focus on a button: Enter presses that button, even in a dialog
  // that gives Enter a meaning of its own.
  bool focusOnButton() const;
  // The ring round the control that has the keyboard focus, at the offsets the controls were
  // drawn with. Menu::draw calls it; menus that draw their controls themselves call it after.
  void drawFocusRing(int ox, int oy, Sprite* target) const;

  Sprite* snapshot = nullptr;     // dialogs: the picture of the menu beneath (owned)
  Menu* previousMenu = nullptr;   // dialogs: where closeDialog returns
  Sprite* staticLayer = nullptr;  // owned; made by renderStaticLayer
  // The pictures the menu's controls loaded (owned by the image registry), and whether it has
  // been the current menu: the manager frees the big ones while the menu is out of sight.
  std::vector<Sprite*> pictures;
  bool shownOnce = false;
  // The hover control was put there by the keys (or by a dialog's opening), not by the pointer.
  bool keyboardFocus = false;
  // From [main]: the names of the default and the cancel control (empty: the usual names).
  FixedString<64> defaultName;
  FixedString<64> cancelName;

 private:
  Control* nextTabTarget(Control* from, bool backwards) const;
  void pressHoverChild();
};

// "data\menu\" + name + ".ini"; false when it does not fit.
bool menuFilePath(std::string_view menuName, FixedString<512>& path);
