// SPDX-License-Identifier: MIT
// The menu manager: the one owner of every menu (its children, created by name on first use and
// kept until shut-down), the current menu, dialogs over a snapshot, the routing of window
// messages, the drawn mouse cursor and the quit request. Main thread only.
//
// Lifetime: the application creates it at start-up (createMenuManager), loads it, and destroys it
// first at shut-down; menuManager() reaches it in between.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>

#include "menus/hidden_pictures.h"
#include "menus/menu.h"

// Builds an empty menu of the class that serves `name` (names compared ignoring case); the
// application supplies it, so that this layer never sees the screens above it. A null result
// means a plain Menu.
using MenuFactory = std::unique_ptr<Menu> (*)(std::string_view name);

inline constexpr int CURSOR_CUSTOM = 0;  // the drawn arrow
inline constexpr int CURSOR_WAND = 1;    // the magic wand, while a wand is armed

class MenuManager final : public Control {
 public:
  explicit MenuManager(MenuFactory factory = nullptr);
  ~MenuManager() override;

  void destroy() override;  // slot 0: every menu
  // slot 6: loads the cursor pictures (the arguments are not used).
  void load(const char* file, const char* section) override;
  // slot 7: the current menu, then the drawn cursor when the pointer is inside the window.
  void draw(int ox, int oy, Sprite* target) override;
  // slot 8: cursor inside test and system cursor; true once quit was requested; else the current
  // menu's update.
  bool update(int ms) override;
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9: to the current menu
  bool keyUp(uint32_t key, uint32_t lParam) override;         // slot 10
  bool onChar(uint32_t ch, uint32_t lParam) override;         // slot 11
  bool mouseMove(uint32_t wParam, uint32_t lParam) override;  // slot 12: stores the position first
  // slot 14: one window message. Mouse buttons become keys 1 (left) and 2 (right) after a
  // mouse move to their position; characters also go into the typed-keys history.
  virtual void handleMessage(uint32_t msg, uint32_t wParam, uint32_t lParam);

  // The menu of that name, created and loaded from its file on first use. With activate, the
  // current menu's onHide runs, the menu becomes current (its freed pictures read back, those of
  // menus now out of sight freed) and its onShow runs (also when it was current already). Null
  // for an empty name.
  Menu* showMenu(std::string_view menuName, bool activate);
  // Shows the menu as a dialog over the current one: its snapshot is the current menu's picture
  // (painted after the dialog's onShow, without that menu's focus ring), its default control
  // has the keyboard focus (Menu::focusDefault), and closeDialog returns there.
  Menu* openDialog(std::string_view menuName);
  // Makes a menu of this manager current (onHide of the old, onShow of the new); null, and
  // nothing done, for a menu that is not ours.
  Menu* activateMenu(Menu* menu);
  // The next update step returns true, which ends the frame loop.
  void requestQuit() { quitRequested = true; }
  // A new empty menu of the class for that name (a plain Menu when the factory has none).
  std::unique_ptr<Menu> CreateMenuByName(std::string_view menuName) const;

  Menu* currentMenu() const { return current; }
  // The menu of that name if it was created; null otherwise (never creates).
  Menu* findMenu(std::string_view menuName) const;
  void setCursorKind(int kind) { cursorKind = kind; }

  struct CursorRecord {
    int hotX = 0, hotY = 0;
    Sprite* sprite = nullptr;  // owned by the image registry
  };
  CursorRecord cursors[2] = {{19, 19, nullptr}, {13, 13, nullptr}};
  int16_t mouseX = 0;  // from the last mouse message
  int32_t mouseY = 0;
  bool cursorInside = false;  // the drawn cursor replaces the system one
  int cursorKind = CURSOR_CUSTOM;
  bool leftButtonDown = false;
  bool rightButtonDown = false;
  bool quitRequested = false;

 private:
  void makeCurrent(Menu* menu);

  MenuFactory factory_;
  Menu* current = nullptr;
  HiddenPictures hiddenPictures_;
};

// The process-wide manager. menuManager() must only be called while one exists.
MenuManager& menuManager();
bool hasMenuManager();
MenuManager* createMenuManager(MenuFactory factory);  // replaces any previous one
void destroyMenuManager();
