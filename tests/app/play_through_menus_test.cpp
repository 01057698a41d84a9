// The whole game through its real menus, driven by input alone: clicks on controls and cells,
// typed text and keys on the headless platform with its fixed seed. Nothing is called on the game
// except to read its state and to find where to click (the hinted move, a button's place).
#include <string>
#include <string_view>

#include "game/game_screen.h"
#include "game/progress_file.h"
#include "game/quest_map.h"
#include "platform/messages.h"
#include "support/game_harness.h"

namespace {

// The middle of the screen: the intro and the tutorial page take a click anywhere.
constexpr int MID_X = 400, MID_Y = 300;

class PlayThroughMenus : public GameHarness {
 protected:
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
};

TEST_F(PlayThroughMenus, ANewPlayerStartsTheQuestAndWinsTheFirstEpisode) {
  ASSERT_NO_FATAL_FAILURE(startAsANewPlayer("Ann"));
  ASSERT_TRUE(clickAway("quest"));
  ASSERT_TRUE(waitFor("questmap"));
  runSteps(30);
  ASSERT_TRUE(clickAway("episode1"));
  ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
  GameScreen* g = gameScreen();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->board.mode, MODE_QUEST);
  EXPECT_EQ(g->levelNumber, 1);

  // Level 1: a real move by clicks, then the code word.
  ASSERT_NO_FATAL_FAILURE(playHintedMove());
  EXPECT_GT(g->score, 0);
  ASSERT_NO_FATAL_FAILURE(winByCodeWord());
  ASSERT_TRUE(clickAway("next"));
  ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
  EXPECT_EQ(g->levelNumber, 2);
  EXPECT_EQ(std::string(control("level")->text.c_str()), "1-2");

  // Levels 2 to 5; after the last of the episode its next leads to the map, which reveals
  // episode 2.
  for (int level = 2; level <= 5; ++level) {
    SCOPED_TRACE(level);
    EXPECT_EQ(g->levelNumber, level);
    ASSERT_NO_FATAL_FAILURE(winByCodeWord());
    ASSERT_TRUE(clickAway("next"));
    if (level < 5) {
      ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
    }
  }
  ASSERT_TRUE(waitFor("questmap")) << currentMenuName();
  auto* map = dynamic_cast<QuestMap*>(currentMenu());
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->revealing, 2);
  for (int s = 0; s < 400 && map->revealing != 0; ++s) runSteps(1);
  EXPECT_EQ(map->revealing, 0);
  EXPECT_TRUE(control("episode2")->visible);
  EXPECT_EQ(readProfileProgress("Ann").quest.highestLevel, 6);
}

TEST_F(PlayThroughMenus, EachOtherModeStartsFromItsButtonAndThePauseMenuLeadsBack) {
  ASSERT_NO_FATAL_FAILURE(startAsANewPlayer("Bo"));
  const std::pair<const char*, int> modes[] = {
      {"puzzle", MODE_PUZZLE}, {"action", MODE_ACTION}, {"cube", MODE_CUBE}};
  for (const auto& [button, mode] : modes) {
    SCOPED_TRACE(button);
    runSteps(30);  // the main menu fades in
    ASSERT_TRUE(clickControl(button));
    runSteps(5);
    EXPECT_EQ(currentMenuName(), "mainmenu");  // it fades out first
    ASSERT_TRUE(waitFor("game", 100));
    EXPECT_EQ(gameScreen()->board.mode, mode);
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
    fake().injectKey(VK_ESCAPE);
    ASSERT_TRUE(waitFor("resumemenu", 20));
    runSteps(30);  // the pause menu slides in
    ASSERT_TRUE(clickAway("mainmenu"));
    ASSERT_TRUE(waitFor("confirm_dlg", 20)) << currentMenuName();
    runSteps(30);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("mainmenu", 200)) << currentMenuName();
  }
}

}  // namespace
