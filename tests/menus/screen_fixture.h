// SPDX-License-Identifier: MIT
// Tests of the game's own screens: the menu fixture with the game's menu classes by name, and
// the player state (name, profile, high scores, settings) reset around each test.
#pragma once
#include <string>

#include "app/menu_factory.h"
#include "menu_fixture.h"
#include "shell/app_state.h"
#include "shell/files.h"

class ScreenTest : public MenuTest {
 protected:
  void SetUp() override {
    MenuTest::SetUp();
    manager = std::make_unique<MenuManager>(CreateMenuByName);
    resetPlayer();
  }
  void TearDown() override {
    manager.reset();
    fileFailWritesAfter(-1);
    resetPlayer();
    MenuTest::TearDown();
  }
  static void resetPlayer() {
    PlayerName.clear();
    CurrentProfile = 0;
    HighScores = {};
    bFullScreen = false;
    bNOTCustom = false;
  }

  // A control section of a menu file: type, rectangle and any further keys.
  static std::string section(const std::string& name, const std::string& type, int x, int y,
                             int w = 40, int h = 20, const std::string& extra = "") {
    return "[" + name + "]\r\ntype=" + type + "\r\nx=" + std::to_string(x) +
           "\r\ny=" + std::to_string(y) + "\r\nxs=" + std::to_string(w) +
           "\r\nys=" + std::to_string(h) + "\r\n" + extra;
  }
  // Menu steps of 20 ms, as the frame loop gives them.
  void steps(int count) {
    for (int i = 0; i < count; ++i) manager->update(20);
  }
  // A menu that counts its shows, made current (the game's classes do not record).
  RecordingMenu* showRecording(const char* name) {
    auto owned = std::make_unique<RecordingMenu>();
    RecordingMenu* menu = owned.get();
    menu->name.assign(name);
    manager->addChild(std::move(owned));
    manager->activateMenu(menu);
    return menu;
  }
  Menu* current() const { return manager->currentMenu(); }
  std::string currentName() const {
    return current() ? std::string(current()->name.view()) : std::string();
  }
  void click(int x, int y) {
    move(x, y);
    press(x, y);
    release(x, y);
  }
  void clickOn(const char* controlName) {
    Control* c = current()->findChild(controlName);
    ASSERT_NE(c, nullptr) << controlName;
    click(c->x + c->width / 2, c->y + c->height / 2);
  }
  void typeText(const std::string& text) {
    for (char ch : text) manager->handleMessage(MSG_CHAR, static_cast<uint8_t>(ch), 1);
  }
};
