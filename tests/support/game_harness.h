// SPDX-License-Identifier: MIT
// The whole game on the headless platform, for scenario tests and screenshot tours: a sandbox
// game folder, a fake 1000 Hz clock, input injected between steps, frames captured as PNG.
//
//   class MyTour : public GameHarness {};
//   TEST_F(MyTour, ReachesTheMainMenu) {
//     useBuiltGameData();              // the generated content of the build's game folder
//     ASSERT_TRUE(startGame());        // settings, window, InitGame with the menu preloading
//     fake().injectKey(VK_TAB);        // or clickControl("start"), injectText("Ann"), ...
//     fake().injectKey(VK_RETURN);
//     runSteps(50);                    // one second of play: 50 steps of 20 ms
//     EXPECT_EQ(currentMenuName(), "mainmenu");
//     writeFrame("mainmenu.png");      // the last presented frame, under the sandbox
//     endGame();                       // game.ini written back, everything shut down
//   }
//
// Link the test program with `app platform_headless`. Input queued with fake() is handled at the
// start of the next runSteps, before its first step, as the real loop drains its queue before a
// frame. Each test has its own sandbox folder (see Sandbox); files the game writes land there.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/runwin.h"
#include "board/board_types.h"
#include "menus/game_link.h"
#include "menus/menu_manager.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "support/docs_picture.h"
#include "support/sandbox.h"
#include "support/shipped_game.h"

class GameHarness : public Sandbox {
 protected:
  void SetUp() override {
    Sandbox::SetUp();
    auto owned = std::make_unique<HeadlessPlatform>();
    fake_ = owned.get();
    fake_->setDesktop(1920, 1080, 32, 0xFF00);
    fake_->setTickCount(1);  // a fixed seed: the same run every time
    setPlatform(std::move(owned));
    put("game.ini",
        "[main]\r\nx=-1\r\ny=-1\r\nxs=800\r\nys=600\r\nFullScreen=0\r\nColor32=0\r\n"
        "NOTCustom=0\r\nname=Ploks\r\nmusic=0.800000\r\nsound=0.800000\r\n[highscores]\r\n");
  }
  void TearDown() override {
    if (running_) endGame();
    setPlatform(nullptr);
    Sandbox::TearDown();
  }

  // Files missing from the sandbox are read from the build's game folder (the generated art,
  // fonts, sounds and menu files). Call before startGame.
  void useBuiltGameData() { paths::setRoots(root, shippedGameData()); }

  bool startGame() {
    running_ = ::startGame();
    return running_;
  }

  // Handles the queued input, then runs frames until `steps` more update steps have run. False
  // when the game ended on the way (a quit request or a close).
  bool runSteps(int steps) {
    const uint64_t target = stepsSinceStart() + static_cast<uint64_t>(steps);
    for (int guard = 0; running_ && stepsSinceStart() < target && guard < 100 * steps + 100;
         ++guard) {
      if (!handleMessages()) return false;
      if (bActive) {
        if (GameFrame()) WindowProc(MSG_CLOSE, 0, 0);
      } else {
        fake_->waitMessage(-1);
      }
    }
    return running_ && handleMessages();
  }

  void endGame() {
    if (!running_) return;
    running_ = false;
    ::endGame();
  }

  // Runs steps until the named menu is current (at most `limit` steps); false if it never is.
  bool waitFor(std::string_view menuName, int limit = 400) {
    for (int s = 0; s < limit && currentMenuName() != menuName; ++s)
      if (!runSteps(1)) break;
    return currentMenuName() == menuName;
  }

  // What the main menu's mode buttons do: the game link starts the mode (MODE_QUEST at its first
  // level), then "game" is made current.
  void startMode(BoardMode mode) {
    ASSERT_NE(gameLink(), nullptr);
    if (mode == MODE_QUEST) gameLink()->startQuest(1);
    else if (mode == MODE_PUZZLE) gameLink()->startPuzzle();
    else if (mode == MODE_ACTION) gameLink()->startAction();
    else gameLink()->startCube();
    menuManager().showMenu("game", true);
  }

  HeadlessPlatform& fake() { return *fake_; }
  bool gameRunning() const { return running_ && !quit_; }
  bool gameQuit() const { return quit_; }

  Menu* currentMenu() const { return hasMenuManager() ? menuManager().currentMenu() : nullptr; }
  std::string currentMenuName() const {
    Menu* menu = currentMenu();
    return menu ? std::string(menu->name.view()) : std::string();
  }
  // A control of the current menu (null when absent).
  Control* control(std::string_view name) const {
    Menu* menu = currentMenu();
    return menu ? menu->findChild(name) : nullptr;
  }
  // Queues a left click at the centre of a control of the current menu; false when absent.
  bool clickControl(std::string_view name) {
    Control* c = control(name);
    if (!c) return false;
    fake_->injectClick(c->x + c->width / 2, c->y + c->height / 2);
    return true;
  }

  // Writes the last presented frame as PNG; a relative path lands in the sandbox.
  bool writeFrame(const std::filesystem::path& path) const {
    return fake_->writeFramePng((path.is_absolute() ? path : root / path).string());
  }
  // The frame of the screen as it is now, in the sandbox; with PLOKS_DOCS=1 in the environment
  // also under docs/game/ of the source tree (squeeze it with pngquant before committing).
  void shoot(const char* name) {
    writeFrame(name);
    copyToDocsWhenAsked(root / name, "game");
  }

 private:
  // The message loop's half: every queued message to the window procedure. False at the quit.
  bool handleMessages() {
    Message message;
    while (fake_->peekMessage(message)) {
      if (message.msg == MSG_QUIT) {
        quit_ = true;
        endGame();
        return false;
      }
      WindowProc(message.msg, message.wParam, message.lParam);
    }
    return true;
  }

  HeadlessPlatform* fake_ = nullptr;
  bool running_ = false;
  bool quit_ = false;
};
