// SPDX-License-Identifier: MIT
// The menus of play, reached through the real start-up, menus and frame loop on the built game
// data the way a player reaches them: the quest map, a level's intro, the tips, the tutorials of
// the three tutorial files, the game screen and its help, the result screens and the won
// campaigns. Each must become the current menu (or open over the board). With $PLOKS_MENU_SHOTS
// set (scripts/menu_shots.sh) each is written there as <menu file>.png, drawn by the game's own
// renderer; the menus before play come from the menu tour (menu_tour_test.cpp).
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/game_screen.h"
#include "game/level_complete_screen.h"
#include "game/puzzle_solved_screen.h"
#include "game/time_up_screen.h"
#include "support/game_harness.h"

namespace {

constexpr int SLIDE_STEPS = 30;       // a dialog or a result screen's buttons slide in within it
constexpr int INTRO_STEPS = 26 + 50;  // the intro's bar fills, then its banner pops in
constexpr int RESULT_LIMIT = 3000;    // steps for a result screen's title, figures and buttons

class MenuShots : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    put("data/profiles/.keep", "");
    const char* shots = std::getenv("PLOKS_MENU_SHOTS");
    if (shots && *shots) shotFolder = shots;
    if (!shotFolder.empty()) std::filesystem::create_directories(shotFolder);
  }

  void shot(const std::string& menuName) {
    if (shotFolder.empty()) return;
    EXPECT_TRUE(writeFrame(shotFolder / (menuName + ".png"))) << menuName;
  }
  bool runUntilMenu(std::string_view name, int limit = 400) { return waitFor(name, limit); }
  // The intro closes as its own screen does when the player clicks it away.
  void closeIntro() {
    ASSERT_TRUE(runUntilMenu("readyintro", 100));
    currentMenu()->closeDialog();
  }
  // A tutorial page opens by itself when its moment comes (the quest's first move); a click
  // closes it.
  void shootTutorial(const char* tutorialFile) {
    GameScreen* g = gameScreen();
    ASSERT_NE(g, nullptr);
    for (int s = 0; s < 600 && !g->tutorialShown; ++s) runSteps(1);
    ASSERT_TRUE(g->tutorialShown) << tutorialFile;
    runSteps(10);
    shot(tutorialFile);
    fake().injectClick(400, 300);
    runSteps(10);
  }
  // The page of a swap that made no line, as the board asks for it on a first level.
  void shootSwapTutorial(const char* tutorialFile) {
    GameScreen* g = gameScreen();
    ASSERT_NE(g, nullptr);
    ASSERT_TRUE(g->tutorialEvent(400, 300, TutorialStep::Swap)) << tutorialFile;
    shootTutorial(tutorialFile);
  }
  // A result screen shows its buttons last, once its title and figures are in; runs until they
  // have slid into place and take clicks.
  bool waitForButtons() {
    for (int s = 0; s < RESULT_LIMIT; ++s) {
      if (auto* ps = dynamic_cast<PuzzleSolvedScreen*>(currentMenu())) {
        if (ps->keysAccepted) return runSteps(2);
      } else if (auto* lc = dynamic_cast<LevelCompleteScreen*>(currentMenu())) {
        if (lc->stage == LevelCompleteScreen::Stage::Controls && lc->slideOffset == 0.0f)
          return true;
      } else if (auto* tu = dynamic_cast<TimeUpScreen*>(currentMenu())) {
        if (tu->controlsShown && tu->slideOffset >= 0.0f) return true;
      }
      if (!runSteps(1)) return false;
    }
    return false;
  }
  void press(std::string_view controlName) {
    ASSERT_TRUE(clickControl(controlName)) << controlName << " in " << currentMenuName();
    runSteps(1);
  }

  std::filesystem::path shotFolder;
};

TEST_F(MenuShots, EveryMenuOfPlayIsReachedAndDrawn) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Ann");

  // The quest from its map: the intro, the first tip, the tutorial, the board.
  menuManager().showMenu("questmap", true);
  ASSERT_TRUE(runUntilMenu("questmap", 5));
  runSteps(SLIDE_STEPS);
  shot("questmap");
  press("episode1");
  ASSERT_TRUE(runUntilMenu("readyintro", 100));
  runSteps(INTRO_STEPS);
  shot("readyintro");
  ASSERT_TRUE(runUntilMenu("tiptile_dlg"));
  runSteps(5);
  shot("tiptile_dlg");
  press("ok");
  ASSERT_TRUE(runUntilMenu("game", 5));
  shootTutorial("tutorial");
  runSteps(20);
  shot("game");

  // The help of the game screen, and the tips of later levels over the same board.
  press("help");
  ASSERT_TRUE(runUntilMenu("helpmenu", 5));
  runSteps(SLIDE_STEPS);
  shot("helpmenu");
  press("ok");
  ASSERT_TRUE(runUntilMenu("game", 60));
  for (const char* tip : {"tipscore_dlg", "tipwand_dlg", "tipraduga_dlg", "tipdouble_dlg",
                          "tiplocked_dlg", "tipteleport_dlg", "tipbad_dlg"}) {
    SCOPED_TRACE(tip);
    ASSERT_NE(menuManager().openDialog(tip), nullptr);
    ASSERT_TRUE(runUntilMenu(tip, 5));
    runSteps(5);
    shot(tip);
    press("ok");
    ASSERT_TRUE(runUntilMenu("game", 60));
  }

  // The results: won, time up with lives left, the last life gone.
  fake().injectText("plokwin");
  ASSERT_TRUE(runUntilMenu("levelcomplete"));
  ASSERT_TRUE(waitForButtons());
  shot("levelcomplete");
  press("next");
  closeIntro();
  fake().injectText("ploktime");
  ASSERT_TRUE(runUntilMenu("timeup"));
  ASSERT_TRUE(waitForButtons());
  shot("timeup");
  press("yes");
  closeIntro();
  fake().injectText("plokdead");
  ASSERT_TRUE(runUntilMenu("gameover"));
  ASSERT_TRUE(waitForButtons());
  shot("gameover");
  press("no");
  ASSERT_TRUE(runUntilMenu("mainmenu", 100));

  // The cube's own tutorial file.
  startMode(MODE_CUBE);
  closeIntro();
  shootSwapTutorial("tutcube");

  // The puzzle: its tutorial, solved, then the next one stuck.
  startMode(MODE_PUZZLE);
  closeIntro();
  shootSwapTutorial("tutpuzzle");
  fake().injectText("plokwin");
  ASSERT_TRUE(runUntilMenu("puzzlesolved"));
  ASSERT_TRUE(waitForButtons());  // its prompt: any key
  shot("puzzlesolved");
  fake().injectKey(' ');
  ASSERT_TRUE(runUntilMenu("game", 100));
  ASSERT_TRUE(gameScreen()->openNoMoves());  // what the board asks when no move is left
  runSteps(5);
  ASSERT_NE(menuManager().findMenu("nomovespuzzle"), nullptr);
  shot("nomovespuzzle");

  // The won campaigns, as the last level of each ends in them.
  for (const char* won : {"winquest", "winpuzzle"}) {
    SCOPED_TRACE(won);
    menuManager().showMenu(won, true);
    ASSERT_TRUE(runUntilMenu(won, 5));
    runSteps(40);
    shot(won);
    fake().injectKey(' ');
    ASSERT_TRUE(runUntilMenu("mainmenu", 5));
  }
}

}  // namespace
