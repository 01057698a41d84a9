// SPDX-License-Identifier: MIT
// The game through the real start-up, menus and frame loop, driven by input alone on the headless
// platform: a player starts each mode, plays the moves the game itself would hint, and a level
// ends in its result menu. The frames can be written to docs/game/ for people to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/game_screen.h"
#include "game/level_complete_screen.h"
#include "game/puzzle_solved_screen.h"
#include "game/time_up_screen.h"
#include "support/game_harness.h"

namespace {

std::string boardText(const Board& b) {
  std::string text;
  for (int i = 0; i < b.count; ++i) text += static_cast<char>('a' + 1 + b.kindAt(i));
  return text;
}

class GameScenario : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    put("data/profiles/.keep", "");
  }

  // Runs until the level's intro has been asked for, and closes it (the intro is its own screen).
  void passTheIntro() {
    for (int s = 0; s < 60 && currentMenuName() != "readyintro"; ++s) runSteps(1);
    ASSERT_EQ(currentMenuName(), "readyintro");
    menuManager().currentMenu()->closeDialog();
    ASSERT_EQ(currentMenuName(), "game");
    // These runs are about play and its results: no tutorial page stops the clock on the way.
    gameScreen()->setTutorialBox(nullptr);
  }
  // Plays three moves and a second of the first quest level, leaves it (through the pause menu,
  // or by ending the program there), then starts the program again: the quest goes on from the
  // same board, score, lives, wands and clock.
  void leaveAQuestThenResume(bool throughTheMenu) {
    ASSERT_TRUE(startGame());
    PlayerName.assign("Di");
    startMode(MODE_QUEST);
    passTheIntro();
    for (int n = 0; n < 3; ++n) ASSERT_TRUE(playHintedMove());
    runSteps(50);  // a second passes on the clock
    GameScreen* g = gameScreen();
    const std::string board = boardText(g->board);
    const int score = g->score, lives = g->lives, wands = g->wands,
              seconds = g->board.timeLeft / 1000;
    ASSERT_GT(score, 0);
    if (throughTheMenu) {
      g->startQuitting();  // the pause menu's "main menu"
      runSteps(30);
      EXPECT_EQ(currentMenuName(), "mainmenu");
    }
    endGame();

    ASSERT_TRUE(startGame());  // the next day
    PlayerName.assign("Di");
    startMode(MODE_QUEST);  // the continue dialog goes on with the saved quest
    g = gameScreen();
    EXPECT_EQ(boardText(g->board), board);
    EXPECT_EQ(g->score, score);
    EXPECT_EQ(g->lives, lives);
    EXPECT_EQ(g->wands, wands);
    EXPECT_EQ(g->board.timeLeft / 1000, seconds);
  }

  // The move the game would hint, played with two clicks; then the board settles.
  bool playHintedMove() {
    GameScreen* g = gameScreen();
    const int m = g->board.findMove();
    if (m == 0) return false;
    fake().injectClick(g->board.centreX(m / 1000), g->board.centreY(m / 1000));
    fake().injectClick(g->board.centreX(m % 1000), g->board.centreY(m % 1000));
    runSteps(2);
    for (int s = 0; s < 500 && !g->board.lastStepStill && currentMenuName() == "game"; ++s)
      runSteps(1);
    return true;
  }
};

TEST_F(GameScenario, ANewPlayerPlaysTheFirstQuestLevelUntilItIsWon) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Ann");
  startMode(MODE_QUEST);
  passTheIntro();
  GameScreen* g = gameScreen();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->lives, START_LIVES);
  EXPECT_EQ(g->wands, START_WANDS);
  EXPECT_EQ(std::string(control("level")->text.c_str()), "1-1");
  const int goal = g->board.goal;
  for (int n = 0; n < 8 && currentMenuName() == "game"; ++n) ASSERT_TRUE(playHintedMove());
  EXPECT_GT(g->score, 0);
  EXPECT_EQ(std::string(control("score")->text.c_str()), std::to_string(g->score));
  EXPECT_LT(g->board.goal, goal);
  shoot("quest.png");
  // The rest of the level by the code word that finishes it: the result menu opens once the
  // effects are over.
  fake().injectText("plokwin");
  for (int s = 0; s < 400 && currentMenuName() == "game"; ++s) runSteps(1);
  EXPECT_EQ(currentMenuName(), "levelcomplete");
}

TEST_F(GameScenario, TheLastLifeLostGivesGameOverAndATimeUpWithLivesLeftGivesTimeUp) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Bo");
  startMode(MODE_QUEST);
  passTheIntro();
  fake().injectText("ploktime");
  for (int s = 0; s < 400 && currentMenuName() == "game"; ++s) runSteps(1);
  EXPECT_EQ(currentMenuName(), "timeup");
  menuManager().currentMenu()->closeDialog();
  gameScreen()->restartLevel();
  passTheIntro();
  fake().injectText("plokdead");
  for (int s = 0; s < 400 && currentMenuName() == "game"; ++s) runSteps(1);
  EXPECT_EQ(currentMenuName(), "gameover");
}

TEST_F(GameScenario, EachEndlessModeAndThePuzzleArePlayedByClicks) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Cy");
  const std::pair<BoardMode, const char*> modes[] = {
      {MODE_ACTION, "action.png"}, {MODE_CUBE, "cube.png"}, {MODE_PUZZLE, "puzzle.png"}};
  for (const auto& [mode, picture] : modes) {
    SCOPED_TRACE(mode);
    startMode(mode);
    passTheIntro();
    GameScreen* g = gameScreen();
    EXPECT_EQ(g->board.mode, mode);
    const uint64_t before = static_cast<uint64_t>(g->board.plokCount());
    ASSERT_TRUE(playHintedMove());
    if (mode == MODE_PUZZLE) {
      EXPECT_LT(static_cast<uint64_t>(g->board.plokCount()), before);  // no refills
    } else {
      EXPECT_GT(g->score, 0);
      EXPECT_GT(g->progress, 0.0f);
    }
    shoot(picture);
    g->quitToMainMenu();
    EXPECT_EQ(currentMenuName(), "mainmenu");
  }
}

TEST_F(GameScenario, AQuestLeftThroughTheMenuResumesAfterTheProgramEnds) {
  leaveAQuestThenResume(true);
}

// The program ends in the middle of the level (its window closed, its display gone): the level
// is saved on the way out and goes on from the same board.
TEST_F(GameScenario, AQuestLeftByTheProgramEndingResumes) { leaveAQuestThenResume(false); }

// The result screens as a player meets them, each drawn by the game for docs/game/.
TEST_F(GameScenario, AQuestRunMeetsLevelCompleteTimeUpAndGameOver) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Eve");
  startMode(MODE_QUEST);
  passTheIntro();
  runSteps(100);  // two seconds of the clock: the bonus is what is left
  fake().injectText("plokwin");
  for (int s = 0; s < 400 && currentMenuName() == "game"; ++s) runSteps(1);
  ASSERT_EQ(currentMenuName(), "levelcomplete");
  auto* lc = dynamic_cast<LevelCompleteScreen*>(currentMenu());
  ASSERT_NE(lc, nullptr);
  GameScreen* g = gameScreen();
  const int scoreWithBonus = g->score;
  EXPECT_GT(lc->bonus, 500);
  runSteps(25);
  shoot("levelcomplete_banner.png");
  for (int s = 0; s < 400 && lc->stage == LevelCompleteScreen::Stage::Banner; ++s) runSteps(1);
  ASSERT_EQ(lc->stage, LevelCompleteScreen::Stage::Counting);
  runSteps(30);
  shoot("levelcomplete_bonus.png");
  for (int s = 0;
       s < 400 && (lc->stage != LevelCompleteScreen::Stage::Controls || lc->slideOffset != 0.0f);
       ++s)
    runSteps(1);
  shoot("levelcomplete.png");
  EXPECT_EQ(g->score, scoreWithBonus);
  ASSERT_TRUE(clickControl("next"));
  for (int s = 0; s < 100 && currentMenuName() == "levelcomplete"; ++s) runSteps(1);
  EXPECT_EQ(g->levelNumber, 2);
  passTheIntro();

  fake().injectText("ploktime");
  for (int s = 0; s < 400 && currentMenuName() == "game"; ++s) runSteps(1);
  ASSERT_EQ(currentMenuName(), "timeup");
  auto* tu = dynamic_cast<TimeUpScreen*>(currentMenu());
  ASSERT_NE(tu, nullptr);
  runSteps(60);
  shoot("timeup_title.png");
  for (int s = 0; s < 400 && (!tu->controlsShown || tu->slideOffset < 0.0f); ++s) runSteps(1);
  shoot("timeup.png");
  EXPECT_EQ(g->lives, START_LIVES - 1);
  ASSERT_TRUE(clickControl("yes"));
  for (int s = 0; s < 100 && currentMenuName() == "timeup"; ++s) runSteps(1);
  passTheIntro();

  fake().injectText("plokrich");
  fake().injectText("plokdead");
  for (int s = 0; s < 400 && currentMenuName() == "game"; ++s) runSteps(1);
  ASSERT_EQ(currentMenuName(), "gameover");
  auto* go = dynamic_cast<TimeUpScreen*>(currentMenu());
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(g->score, 0);
  EXPECT_EQ(g->lives, START_LIVES);
  for (int s = 0; s < 400 && (!go->controlsShown || go->slideOffset < 0.0f); ++s) runSteps(1);
  shoot("gameover.png");
  ASSERT_TRUE(clickControl("no"));
  for (int s = 0; s < 100 && currentMenuName() == "gameover"; ++s) runSteps(1);
  EXPECT_EQ(currentMenuName(), "mainmenu");
}

TEST_F(GameScenario, APuzzleIsStuckThenSolvedAndTheCampaignsAreWon) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Flo");
  startMode(MODE_PUZZLE);
  passTheIntro();
  GameScreen* g = gameScreen();
  g->board.noMovesShown = g->openNoMoves();  // as the board does when no move is left
  ASSERT_TRUE(g->board.noMovesShown);
  runSteps(5);
  shoot("nomovespuzzle.png");
  g->board.noMovesShown = false;

  fake().injectText("plokwin");
  for (int s = 0; s < 400 && currentMenuName() == "game"; ++s) runSteps(1);
  ASSERT_EQ(currentMenuName(), "puzzlesolved");
  auto* ps = dynamic_cast<PuzzleSolvedScreen*>(currentMenu());
  ASSERT_NE(ps, nullptr);
  for (int s = 0; s < 200 && !ps->keysAccepted; ++s) runSteps(1);
  runSteps(2);
  shoot("puzzlesolved.png");
  fake().injectKey(' ');
  for (int s = 0; s < 100 && currentMenuName() == "puzzlesolved"; ++s) runSteps(1);
  EXPECT_EQ(currentMenuName(), "game");
  EXPECT_EQ(g->levelNumber, 2);

  for (const char* won : {"winquest", "winpuzzle"}) {
    menuManager().showMenu(won, true);
    runSteps(40);
    shoot((std::string(won) + ".png").c_str());
    fake().injectKey(' ');
    runSteps(1);
    EXPECT_EQ(currentMenuName(), "mainmenu");
  }
}

}  // namespace
