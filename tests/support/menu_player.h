// SPDX-License-Identifier: MIT
// A player at the whole game, through its real menus and by input alone: clicks on controls and
// cells, typed text and keys on the headless platform with its fixed seed. Nothing is called on
// the game except to read its state and to find where to click (the hinted move, a button's place).
#pragma once
#include <string>
#include <string_view>

#include "game/game_screen.h"
#include "platform/messages.h"
#include "support/game_harness.h"

class MenuPlayer : public GameHarness {
 protected:
  // The middle of the screen: the intro and the tutorial page take a click anywhere.
  static constexpr int MID_X = 400, MID_Y = 300;

  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
  }

  // Clicks a control of the current menu until that menu has gone (a dialog may still slide in,
  // a result screen still count its bonus).
  bool clickAway(std::string_view controlName, int limit = 400) {
    const std::string menu = currentMenuName();
    for (int s = 0; s < limit && currentMenuName() == menu; ++s) {
      if (!clickControl(controlName)) return false;
      runSteps(5);
    }
    return currentMenuName() != menu;
  }

  // A first start: the logo's start button, then the name the main menu asks for.
  void startAsANewPlayer(const char* name) {
    ASSERT_TRUE(startGame());
    ASSERT_EQ(currentMenuName(), "logo");
    runSteps(10);
    ASSERT_TRUE(clickAway("start"));
    ASSERT_TRUE(waitFor("editname", 60));
    fake().injectText(name);
    runSteps(1);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("mainmenu", 60));
    ASSERT_STREQ(PlayerName.c_str(), name);
  }

  // The quest from the main menu: the map, its first episode, the level's intro.
  void startTheFirstEpisode() {
    ASSERT_TRUE(clickAway("quest"));
    ASSERT_TRUE(waitFor("questmap"));
    runSteps(30);
    ASSERT_TRUE(clickAway("episode1"));
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
  }

  // From a level's start until the board is played: the intro is clicked through (a click skips
  // its banner, the next one on "go" closes it), and a tip the level opens is closed by its ok.
  void clickThroughTheIntro() {
    ASSERT_TRUE(waitFor("readyintro", 200)) << currentMenuName();
    for (int s = 0; s < 200 && currentMenuName() == "readyintro"; ++s) {
      fake().injectClick(MID_X, MID_Y);
      runSteps(5);
    }
    if (currentMenuName().starts_with("tip")) {
      runSteps(30);  // the tip slides in
      ASSERT_TRUE(clickAway("ok"));
    }
    ASSERT_TRUE(waitFor("game", 60)) << currentMenuName();
  }
  // A tutorial page shown over the board goes with a click.
  void closeTheTutorial() {
    for (int s = 0; s < 10 && gameScreen()->tutorialShown; ++s) {
      fake().injectClick(MID_X, MID_Y);
      runSteps(5);
    }
    ASSERT_FALSE(gameScreen()->tutorialShown);
  }
  // The move the game would hint, played with two clicks on its cells; then the board settles.
  void playHintedMove() {
    ASSERT_NO_FATAL_FAILURE(closeTheTutorial());
    GameScreen* g = gameScreen();
    const int m = g->board.findMove();
    ASSERT_NE(m, 0);
    fake().injectClick(g->board.centreX(m / 1000), g->board.centreY(m / 1000));
    fake().injectClick(g->board.centreX(m % 1000), g->board.centreY(m % 1000));
    runSteps(2);
    for (int s = 0; s < 500 && !g->board.lastStepStill && currentMenuName() == "game"; ++s)
      runSteps(1);
  }
  // The rest of the level by the code word that wins it, typed; then the result screen.
  void winByCodeWord() {
    ASSERT_NO_FATAL_FAILURE(closeTheTutorial());
    fake().injectText("plokwin");
    ASSERT_TRUE(waitFor("levelcomplete")) << currentMenuName();
  }
  // Escape, the pause menu's main menu and the question's ok: the level is left mid-way.
  void leaveTheLevelThroughThePauseMenu() {
    // The board takes Escape once it has settled.
    for (int tries = 0; tries < 20 && currentMenuName() != "resumemenu"; ++tries) {
      fake().injectKey(VK_ESCAPE);
      waitFor("resumemenu", 20);
    }
    ASSERT_EQ(currentMenuName(), "resumemenu");
    runSteps(30);  // the pause menu slides in
    ASSERT_TRUE(clickAway("mainmenu"));
    ASSERT_TRUE(waitFor("confirm_dlg", 20)) << currentMenuName();
    runSteps(30);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("mainmenu", 200)) << currentMenuName();
  }
};
