// SPDX-License-Identifier: MIT
// Menu tests: a sandbox game folder holding the menu files a test writes, the headless platform,
// an empty image registry (pictures are given by the test with giveArt), a local menu manager
// whose menus record their commands, shows and hides.
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "menus/menu_manager.h"
#include "platform/headless/headless_platform.h"
#include "support/sandbox.h"
#include "support/test_art.h"

class Sprite;

// A menu that remembers what happened to it.
class RecordingMenu : public Menu {
 public:
  int onCommand(Control* child) override {
    commands.emplace_back(child ? child->name.view() : "");
    return 0;
  }
  void onShow() override {
    ++shows;
    snapshotAtShow = snapshot != nullptr;
    Menu::onShow();
  }
  void onHide() override { ++hides; }

  std::vector<std::string> commands;
  int shows = 0;
  int hides = 0;
  bool snapshotAtShow = false;
};

// The pixel at (x, y) of a sprite's first frame.
uint16_t pixelAt(Sprite* sprite, int x, int y);

class MenuTest : public Sandbox {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Writes data\menu\<name>.ini: a [main] section (x, y, xs, ys and the control list given as
  // "0=a\r\n1=b\r\n...") followed by the control sections, text as given.
  void putMenu(const std::string& name, const std::string& mainKeys, const std::string& sections);
  RecordingMenu* show(const std::string& name);  // showMenu with activation, as a RecordingMenu

  // Input through the manager's message handler, as the window procedure passes it.
  void move(int x, int y);
  void press(int x, int y);
  void release(int x, int y);
  void key(uint32_t vk);  // key down and up

  HeadlessPlatform* headless = nullptr;
  std::unique_ptr<MenuManager> manager;
};
