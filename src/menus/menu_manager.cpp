// SPDX-License-Identifier: MIT
// The menu manager: menus by name, the current menu, dialogs, message routing, the drawn cursor.
#include "menus/menu_manager.h"

#include <cassert>

#include "graphics/sprite.h"
#include "menus/typed_keys.h"
#include "platform/messages.h"
#include "platform/platform.h"
#include "shell/app_state.h"

namespace {

constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;

std::unique_ptr<MenuManager>& instance() {
  static std::unique_ptr<MenuManager> manager;
  return manager;
}

}  // namespace

MenuManager::MenuManager(MenuFactory factory) : factory_(factory) {}

MenuManager::~MenuManager() { current = nullptr; }

void MenuManager::destroy() {
  current = nullptr;
  // Each menu runs its own destroy before it is deleted: the game screen saves a level left
  // running when the program ends.
  for (Control* menu = firstChild; menu; menu = menu->next) menu->destroy();
  Control::destroy();
}

void MenuManager::load(const char*, const char*) {
  cursors[CURSOR_CUSTOM].sprite = LoadSprite("data\\custom_cursor.jpg");
  cursors[CURSOR_WAND].sprite = LoadSprite("data\\magic_wand.tga");
}

void MenuManager::draw(int ox, int oy, Sprite* target) {
  if (current) current->draw(ox, oy, target);
  if (!cursorInside || !target) return;
  const CursorRecord& cursor = cursors[cursorKind == CURSOR_WAND ? CURSOR_WAND : CURSOR_CUSTOM];
  if (cursor.sprite)
    target->Draw(mouseX - cursor.hotX, mouseY - cursor.hotY, cursor.sprite, OP_NORMAL, 0);
  else ShowSystemCursor(true);
}

bool MenuManager::update(int ms) {
  int px = 0, py = 0;
  cursorInside = !bNOTCustom && hasPlatform() && platform().cursorPosition(px, py);
  ShowSystemCursor(!cursorInside);
  if (quitRequested) return true;
  return current ? current->update(ms) : false;
}

bool MenuManager::keyDown(uint32_t key, uint32_t lParam) {
  return current ? current->keyDown(key, lParam) : false;
}

bool MenuManager::keyUp(uint32_t key, uint32_t lParam) {
  return current ? current->keyUp(key, lParam) : false;
}

bool MenuManager::onChar(uint32_t ch, uint32_t lParam) {
  return current ? current->onChar(ch, lParam) : false;
}

bool MenuManager::mouseMove(uint32_t wParam, uint32_t lParam) {
  mouseX = ::mouseX(lParam);
  mouseY = ::mouseY(lParam);
  return current ? current->mouseMove(wParam, lParam) : false;
}

void MenuManager::handleMessage(uint32_t msg, uint32_t wParam, uint32_t lParam) {
  switch (msg) {
    case MSG_KEYDOWN: keyDown(wParam, lParam); break;
    case MSG_KEYUP: keyUp(wParam, lParam); break;
    case MSG_MOUSEMOVE: mouseMove(wParam, lParam); break;
    case MSG_LBUTTONDOWN:
    case MSG_LBUTTONDBLCLK:
      mouseMove(wParam, lParam);
      keyDown(VK_LBUTTON, lParam);
      leftButtonDown = true;
      break;
    case MSG_LBUTTONUP:
      mouseMove(wParam, lParam);
      leftButtonDown = false;
      keyUp(VK_LBUTTON, lParam);
      break;
    case MSG_RBUTTONDOWN:
    case MSG_RBUTTONDBLCLK:
      mouseMove(wParam, lParam);
      rightButtonDown = true;
      keyDown(VK_RBUTTON, lParam);
      break;
    case MSG_RBUTTONUP:
      mouseMove(wParam, lParam);
      rightButtonDown = false;
      keyUp(VK_RBUTTON, lParam);
      break;
    case MSG_CHAR:
      typedKeysPush(static_cast<uint8_t>(wParam));
      onChar(wParam, lParam);
      break;
    default: break;
  }
}

Menu* MenuManager::findMenu(std::string_view menuName) const {
  // Every child of the manager is a menu: showMenu is the only way one is added.
  return static_cast<Menu*>(findChild(menuName));
}

std::unique_ptr<Menu> MenuManager::CreateMenuByName(std::string_view menuName) const {
  std::unique_ptr<Menu> menu = factory_ ? factory_(menuName) : nullptr;
  return menu ? std::move(menu) : std::make_unique<Menu>();
}

Menu* MenuManager::showMenu(std::string_view menuName, bool activate) {
  if (menuName.empty()) return nullptr;
  Menu* menu = findMenu(menuName);
  if (!menu) {
    FixedString<512> path;
    if (!menuFilePath(menuName, path)) return nullptr;
    std::unique_ptr<Menu> made = CreateMenuByName(menuName);
    made->name.assign(menuName);
    made->load(path.c_str(), "");
    menu = made.get();
    addChild(std::move(made));
  }
  if (activate) makeCurrent(menu);
  return menu;
}

void MenuManager::makeCurrent(Menu* menu) {
  if (current) current->onHide();
  hiddenPictures_.restore(*menu);
  menu->shownOnce = true;
  current = menu;
  // Before the new menu's onShow, which may load a level: the two are not held at once.
  hiddenPictures_.release(firstChild, current);
  menu->onShow();
}

Menu* MenuManager::openDialog(std::string_view menuName) {
  Menu* beneath = current;
  // Made or found first, so that the menu beneath is in sight when the dialog becomes current.
  Menu* dialog = showMenu(menuName, false);
  if (!dialog) return nullptr;
  dialog->previousMenu = beneath;
  makeCurrent(dialog);
  if (!dialog->snapshot) dialog->snapshot = CreateSprite(SCREEN_W, SCREEN_H, "");
  // A menu cannot be its own background.
  if (beneath && beneath != dialog && dialog->snapshot) {
    // Only the dialog shows where the keys are: the picture beneath goes without its ring.
    const bool beneathFocus = beneath->keyboardFocus;
    beneath->keyboardFocus = false;
    beneath->draw(0, 0, dialog->snapshot);
    beneath->keyboardFocus = beneathFocus;
  }
  // Every dialog starts with its default control focused, so the keys work at once.
  dialog->focusDefault();
  return dialog;
}

Menu* MenuManager::activateMenu(Menu* menu) {
  if (!menu || menu->parent != this) return nullptr;
  makeCurrent(menu);
  return menu;
}

MenuManager& menuManager() {
  assert(instance());
  return *instance();
}

bool hasMenuManager() { return instance() != nullptr; }

MenuManager* createMenuManager(MenuFactory factory) {
  destroyMenuManager();
  instance() = std::make_unique<MenuManager>(factory);
  return instance().get();
}

void destroyMenuManager() {
  // The menus go while the manager is still whole: a screen that saves on its way out may ask it.
  if (instance()) instance()->destroy();
  instance().reset();
}
