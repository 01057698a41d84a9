// The game through the real start-up, menus and frame loop, driven by input alone on the headless
// platform: a player starts each mode, plays the moves the game itself would hint, and a level
// ends in its result menu. The frames can be written to docs/game/ for people to look at.
#include <cstdlib>
#include <filesystem>
#include <string>

#include "game/game_screen.h"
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

  // What the main menu's mode buttons do: the game link, then "game" made current.
  void startMode(int mode) {
    ASSERT_NE(gameLink(), nullptr);
    if (mode == MODE_QUEST) gameLink()->startQuest(1);
    else if (mode == MODE_PUZZLE) gameLink()->startPuzzle();
    else if (mode == MODE_ACTION) gameLink()->startAction();
    else gameLink()->startCube();
    menuManager().showMenu("game", true);
  }
  // Runs until the level's intro has been asked for, and closes it (the intro is its own screen).
  void passTheIntro() {
    for (int s = 0; s < 60 && currentMenuName() != "readyintro"; ++s) runSteps(1);
    ASSERT_EQ(currentMenuName(), "readyintro");
    menuManager().currentMenu()->closeDialog();
    ASSERT_EQ(currentMenuName(), "game");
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
  const std::pair<int, const char*> modes[] = {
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
  ASSERT_TRUE(startGame());
  PlayerName.assign("Di");
  startMode(MODE_QUEST);
  passTheIntro();
  for (int n = 0; n < 3; ++n) ASSERT_TRUE(playHintedMove());
  runSteps(50);  // a second passes on the clock
  GameScreen* g = gameScreen();
  const std::string board = boardText(g->board);
  const int score = g->score, lives = g->lives, wands = g->wands, seconds = g->board.timeLeft / 1000;
  ASSERT_GT(score, 0);
  g->startQuitting();  // the pause menu's "main menu"
  runSteps(30);
  EXPECT_EQ(currentMenuName(), "mainmenu");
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

}  // namespace
