// SPDX-License-Identifier: MIT
// Start-up with the menus: the preloading behind the logo's loading bar, the logo's start
// button with the mouse and the keyboard, the quit request ending the loop.
#include <string>
#include <vector>

#include "menus/progress_control.h"
#include "sound/gsound.h"
#include "support/game_harness.h"

namespace {

class StartupMenus : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    // The loading bar is not a tab stop, so the first Tab reaches the start button.
    put("data/menu/logo.ini",
        "[main]\r\nx=0\r\ny=0\r\nxs=800\r\nys=600\r\n0=loading\r\n1=start\r\n"
        "[loading]\r\ntype=progress\r\nx=200\r\ny=500\r\nxs=400\r\nys=20\r\nbtabstop=0\r\n"
        "[start]\r\ntype=button\r\nx=350\r\ny=540\r\nxs=100\r\nys=40\r\n");
  }
};

struct LoadingFrame {
  float loading = -1;
  float effectsVolume = -1;
  bool startVisible = true;
  std::string current;
  std::vector<std::string> made;
};

TEST_F(StartupMenus, PreloadsBehindTheLoadingBarWithTheEffectsSilentUntilTheEnd) {
  std::vector<LoadingFrame> frames;
  const char* names[] = {"game",    "timeup",      "levelcomplete", "editname",
                         "options", "profilemenu", "readyintro",    "mainmenu"};
  // The hook keeps only frames 2 to 6, and only once the menu manager exists, so a normal start
  // records exactly the five frames asserted below.
  fake().setFrameHook([&](HeadlessPlatform&, int frame) {
    if (frame < 2 || frame > 6 || !hasMenuManager()) return;  // frame 1: the display's first
    LoadingFrame f;
    Menu* logo = menuManager().findMenu("logo");
    // The cast holds because logo.ini declares "loading" as type=progress.
    f.loading = static_cast<ProgressControl*>(logo->findChild("loading"))->value;
    f.startVisible = logo->findChild("start")->visible;
    f.effectsVolume = GetModeVolume(SoundMode::Effects);
    f.current = menuManager().currentMenu()->name.c_str();
    // Each frame lists which of the preloaded menus exist by then, in the order of names, so the
    // lists grow frame by frame.
    for (const char* name : names)
      if (menuManager().findMenu(name)) f.made.emplace_back(name);
    frames.push_back(f);
  });
  ASSERT_TRUE(startGame());
  ASSERT_EQ(frames.size(), 5u);
  using V = std::vector<std::string>;
  // The bar steps 0, 0.3, 0.6, 0.8, 1.0 over frames 2 to 6, while the menus made so far go from
  // none to all eight.
  const float loading[] = {0.0f, 0.3f, 0.6f, 0.8f, 1.0f};
  const V made[] = {
      {},
      {"game"},
      {"game", "timeup", "levelcomplete"},
      {"game", "timeup", "levelcomplete", "editname", "options", "profilemenu", "readyintro"},
      {"game", "timeup", "levelcomplete", "editname", "options", "profilemenu", "readyintro",
       "mainmenu"}};
  for (size_t i = 0; i < frames.size(); ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_FLOAT_EQ(frames[i].loading, loading[i]);
    EXPECT_EQ(frames[i].current, "logo");
    EXPECT_EQ(frames[i].made, made[i]);
    // Only the last recorded frame (i == 4, frame 6) shows the start button and has the effects at
    // 0.8; every earlier frame keeps them at 0, silent while loading.
    EXPECT_EQ(frames[i].startVisible, i == 4);
    EXPECT_FLOAT_EQ(frames[i].effectsVolume, i == 4 ? 0.8f : 0.0f);
  }
}

TEST_F(StartupMenus, StartLeadsToTheMainMenuByMouseOrKeyboard) {
  ASSERT_TRUE(startGame());
  ASSERT_TRUE(runSteps(2));
  EXPECT_EQ(currentMenuName(), "logo");
  ASSERT_TRUE(clickControl("start"));
  ASSERT_TRUE(runSteps(1));
  EXPECT_EQ(currentMenuName(), "mainmenu");

  // Back on the logo, the first Tab skips the loading bar (btabstop=0) and lands on start, so
  // Return presses it.
  menuManager().showMenu("logo", true);
  fake().injectKey(VK_TAB);
  fake().injectKey(VK_RETURN);
  ASSERT_TRUE(runSteps(1));
  EXPECT_EQ(currentMenuName(), "mainmenu");
}

TEST_F(StartupMenus, QuitRequestEndsTheGameAndWritesTheSettings) {
  ASSERT_TRUE(startGame());
  ASSERT_TRUE(runSteps(3));
  menuManager().requestQuit();
  // After the quit request the loop ends, so running five more steps reports failure.
  EXPECT_FALSE(runSteps(5));
  EXPECT_TRUE(gameQuit());
  EXPECT_FALSE(hasMenuManager());
  // The written settings keep the effects volume of 0.8 seen at the end of loading.
  EXPECT_NE(get("game.ini").find("sound=0.800000"), std::string::npos);
}

}  // namespace
