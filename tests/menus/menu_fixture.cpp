// SPDX-License-Identifier: MIT
#include "menu_fixture.h"

#include <algorithm>

#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/messages.h"
#include "shell/app_state.h"
#include "shell/failure_log.h"

namespace {
// The manager's factory ignores the menu name and always builds a RecordingMenu, which is what
// lets show() cast its result.
std::unique_ptr<Menu> recordingFactory(std::string_view) {
  return std::make_unique<RecordingMenu>();
}
}  // namespace

void MenuTest::SetUp() {
  Sandbox::SetUp();
  auto owned = std::make_unique<HeadlessPlatform>();
  // The platform takes ownership; headless stays a borrowed pointer, valid until TearDown passes
  // nullptr to setPlatform.
  headless = owned.get();
  setPlatform(std::move(owned));
  failureLogSetPath("gerr.log");
  currentPixelFormat = PixelFormatTable[0];  // 5-6-5
  imageRegistry().create();
  manager = std::make_unique<MenuManager>(recordingFactory);
}

void MenuTest::TearDown() {
  // Undoes SetUp in reverse order, releasing the manager and its menus first.
  manager.reset();
  resetCursorState();
  imageRegistry().destroyAll();
  failureLogClose();
  setPlatform(nullptr);
  Sandbox::TearDown();
}

uint16_t pixelAt(Sprite* sprite, int x, int y) {
  sprite->Lock();
  // Pitch is in bytes and each pixel is 16 bits, so a row holds pitch/2 pixels: with pitch 1600,
  // pixel (10, 2) is index 1610.
  const uint16_t value = sprite->pixels[y * (sprite->pitch / 2) + x];
  sprite->Unlock();
  return value;
}

void MenuTest::putMenu(const std::string& name, const std::string& mainKeys,
                       const std::string& sections) {
  put("data/menu/" + name + ".ini", "[main]\r\n" + mainKeys + sections);
}

RecordingMenu* MenuTest::show(const std::string& name) {
  // Passing true also activates the menu, running its hide and show hooks.
  return static_cast<RecordingMenu*>(manager->showMenu(name, true));
}

void MenuTest::move(int x, int y) { manager->handleMessage(MSG_MOUSEMOVE, 0, packMousePos(x, y)); }
void MenuTest::press(int x, int y) {
  manager->handleMessage(MSG_LBUTTONDOWN, MK_LBUTTON, packMousePos(x, y));
}
void MenuTest::release(int x, int y) {
  manager->handleMessage(MSG_LBUTTONUP, 0, packMousePos(x, y));
}
void MenuTest::key(uint32_t vk) {
  manager->handleMessage(MSG_KEYDOWN, vk, 1);
  // The key-up lParam is a repeat count of 1 with the previous-state and transition bits set, as
  // on a real release.
  manager->handleMessage(MSG_KEYUP, vk, 0xC0000001u);
}
