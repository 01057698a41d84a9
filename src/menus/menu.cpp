// SPDX-License-Identifier: MIT
// The menu base: loading a menu file, drawing and updating the controls, dialogs' return, the
// static layer, and the routing of input to the hover control.
#include "menus/menu.h"

#include <cstdio>

#include "graphics/sprite.h"
#include "menus/control_factory.h"
#include "menus/control_pictures.h"
#include "menus/menu_manager.h"
#include "platform/messages.h"
#include "shell/data_fault.h"
#include "shell/files.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

namespace {

constexpr int MAX_CONTROLS = 1000;
constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;

// "data\menu\logo.ini" -> "logo".
std::string_view baseName(std::string_view file) {
  size_t slash = file.find_last_of('\\');
  if (slash != std::string_view::npos) file.remove_prefix(slash + 1);
  size_t dot = file.size() >= 4 ? file.size() - 4 : std::string_view::npos;
  if (dot != std::string_view::npos && equalsNoCase(file.substr(dot), ".ini"))
    file.remove_suffix(4);
  return file;
}

}  // namespace

bool menuFilePath(std::string_view menuName, FixedString<512>& path) {
  char buf[512];
  int n = std::snprintf(buf, sizeof buf, "data\\menu\\%.*s.ini", static_cast<int>(menuName.size()),
                        menuName.data());
  return n > 0 && static_cast<size_t>(n) < sizeof buf && path.assignWhole(buf);
}

Menu::Menu() = default;

Menu::~Menu() {
  DestroyImage(staticLayer);
  DestroyImage(snapshot);
}

void Menu::destroy() { Control::destroy(); }

void Menu::load(const char* file, const char*) {
  if (!fileExists(file)) {
    if (file && *file) reportDataFault(file);  // an empty menu, with no way on but Escape
    return;
  }
  // Every menu file gives its size or lists controls (a screen drawn by its class has only the
  // size): one with neither is empty or junk, and would show a screen with no way on.
  if (!*iniGetString(file, "main", "xs") && !*iniGetString(file, "main", "ys") &&
      !*iniGetString(file, "main", "0"))
    reportDataFault(file);
  x = iniGetCoordinate(file, "main", "x");
  y = iniGetCoordinate(file, "main", "y");
  width = iniGetCoordinate(file, "main", "xs");
  height = iniGetCoordinate(file, "main", "ys");
  if (name.empty()) name.assign(baseName(file));
  defaultName.assign(iniGetString(file, "main", "default"));
  cancelName.assign(iniGetString(file, "main", "cancel"));
  PictureListScope listPictures(pictures);
  for (int i = 0; i < MAX_CONTROLS; ++i) {
    char key[8];
    std::snprintf(key, sizeof key, "%d", i);
    FixedString<256> section;
    // A section name too long to hold could alias another section: the list ends there.
    if (!section.assignWhole(iniGetString(file, "main", key)) || section.empty()) break;
    std::unique_ptr<Control> control = createControl(iniGetString(file, section.c_str(), "type"));
    if (!control) {
      reportDataFault(file);  // a control listed without a section of a known type
      continue;
    }
    Control* added = control.get();
    addChild(std::move(control));  // the parent is set before the control reads its position
    added->load(file, section.c_str());
  }
}

void Menu::draw(int ox, int oy, Sprite* target) {
  if (!target) return;
  if (snapshot) target->Draw(0, 0, snapshot, OP_NORMAL, 0);
  for (Control* c = lastChild; c;) {
    Control* before = c->prev;
    c->draw(ox, oy, target);
    c = before;
  }
  drawFocusRing(ox, oy, target);
}

bool Menu::update(int ms) {
  for (Control* c = firstChild; c;) {
    Control* after = c->next;
    if (c->update(ms)) return true;
    c = after;
  }
  return false;
}

bool Menu::keyDown(uint32_t key, uint32_t lParam) {
  if (key == VK_ESCAPE)
    if (Control* cancel = cancelControl()) return pressControl(cancel);
  if (hoverChild && hoverChild->wantsKey(key)) return hoverChild->keyDown(key, lParam);
  // A held Enter or Space presses once: a dialog that opens under the held key stays open.
  if ((key == VK_RETURN || key == VK_SPACE) && (lParam & KEY_REPEAT_FLAG) != 0) return true;
  if (navigate(key)) return true;
  if (hoverChild) hoverChild->keyDown(key, lParam);
  return false;
}

bool Menu::keyUp(uint32_t key, uint32_t lParam) {
  if (hoverChild) hoverChild->keyUp(key, lParam);
  return false;
}

bool Menu::onChar(uint32_t ch, uint32_t lParam) {
  if (hoverChild) hoverChild->onChar(ch, lParam);
  return false;
}

bool Menu::mouseMove(uint32_t wParam, uint32_t lParam) {
  if (hoverChild && hoverChild->mouseMove(wParam, lParam)) return true;
  keyboardFocus = false;  // the pointer leads now
  const int px = mouseX(lParam);
  const int py = mouseY(lParam);
  Control* found = nullptr;
  for (Control* c = firstChild; c; c = c->next) {
    if (c->isTabTarget() && c->contains(px, py)) {
      found = c;
      break;
    }
  }
  setHoverChild(found);
  return false;
}

void Menu::setHoverChild(Control* child, bool withSound) {
  if (child == hoverChild) return;
  Control* old = hoverChild;
  hoverChild = child;
  if (old) old->setHover(false);
  if (child && child->btabstop) {
    child->setHover(true);
    if (withSound) PlaySoundGroup(child->toggleSound, 10, 10, 10, 10);
  }
}

void Menu::closeDialog() {
  if (!previousMenu) return;
  DestroyImage(snapshot);
  snapshot = nullptr;
  Menu* back = previousMenu;
  if (MenuManager* m = manager()) m->activateMenu(back);
  previousMenu = nullptr;
}

void Menu::onShow() {
  for (Control* c = firstChild; c; c = c->next) c->age = 0;
}

void Menu::onHide() {}

void Menu::drawDynamic(int ox, int oy, Sprite* target) {
  for (Control* c = lastChild; c;) {
    Control* before = c->prev;
    if (c->bnotstatic) c->draw(ox, oy, target);
    c = before;
  }
}

Sprite* Menu::renderStaticLayer(int all) {
  if (!staticLayer) {
    const bool sized = width != 0 && height != 0;
    staticLayer = CreateSprite(sized ? width : SCREEN_W, sized ? height : SCREEN_H, "");
  }
  if (!staticLayer || !firstChild) return staticLayer;
  for (Control* c = lastChild; c;) {
    Control* before = c->prev;
    if (all || !c->bnotstatic) c->draw(0, 0, staticLayer);
    c = before;
  }
  return staticLayer;
}

void Menu::onChildHoverChanged() {
  if (staticLayer) renderStaticLayer(0);
}

MenuManager* Menu::manager() const { return dynamic_cast<MenuManager*>(parent); }
