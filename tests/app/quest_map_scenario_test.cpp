// SPDX-License-Identifier: MIT
// The quest map, the level intro, a tip and the tutorial through the real start-up, menus and
// frame loop on the built game data, driven by clicks. The frames can be written to docs/game/
// (PLOKS_DOCS=1) for people to look at.
#include <string>

#include "game/game_screen.h"
#include "game/progress_file.h"
#include "game/quest_map.h"
#include "support/game_harness.h"

namespace {

class QuestMapScenario : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    put("data/profiles/.keep", "");
  }
  void saveQuest(int level, int highest) {
    ProgressRecord r;
    r.quest.level = level;
    r.quest.highestLevel = highest;
    r.quest.lives = 3;
    r.quest.wands = 2;
    const auto bytes = serializeProgress(r);
    put("data/profiles/" + std::string(PlayerName.view()) + ".sav",
        std::string(bytes.begin(), bytes.end()));
  }
  // Runs until the current menu is `name` (at most `limit` steps); true when it got there.
  bool runUntilMenu(const char* name, int limit = 400) {
    for (int s = 0; s < limit && currentMenuName() != name; ++s) runSteps(1);
    return currentMenuName() == name;
  }
};

TEST_F(QuestMapScenario, APlayerWithAQuestUnderWayAnswersTheQuestionAndPicksAnEpisode) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Ann");
  saveQuest(12, 12);
  menuManager().showMenu("questmap", true);
  ASSERT_TRUE(runUntilMenu("continue", 5));
  // Its cancel closes it back to the map.
  runSteps(30);
  ASSERT_TRUE(clickControl("cancel"));
  runSteps(1);
  ASSERT_EQ(currentMenuName(), "questmap");
  runSteps(10);
  EXPECT_EQ(currentMenuName(), "questmap");  // asked once only
  EXPECT_TRUE(control("episode3")->visible);
  EXPECT_FALSE(control("episode4")->visible);
  shoot("questmap.png");

  // The reveal of episode 3, as the result screen starts it after level 11.
  auto* map = dynamic_cast<QuestMap*>(currentMenu());
  ASSERT_NE(map, nullptr);
  map->revealEpisode(3);
  runSteps(60);
  shoot("questmap_reveal.png");
  runSteps(80);
  EXPECT_EQ(map->revealing, 0);

  ASSERT_TRUE(clickControl("episode1_f"));
  ASSERT_TRUE(runUntilMenu("readyintro", 100));
  EXPECT_EQ(gameScreen()->levelNumber, 1);
}

TEST_F(QuestMapScenario, ANewPlayerMeetsTheIntroTheFirstTipAndTheTutorial) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Bo");
  menuManager().showMenu("questmap", true);
  runSteps(5);
  EXPECT_EQ(currentMenuName(), "questmap");  // nothing to continue: no question
  ASSERT_TRUE(clickControl("episode1"));
  ASSERT_TRUE(runUntilMenu("readyintro", 100));
  GameScreen* g = gameScreen();
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->levelNumber, 1);
  // The bar fills, then the banner pops in.
  runSteps(26 + 50);
  shoot("intro.png");
  ASSERT_TRUE(runUntilMenu("tiptile_dlg"));
  runSteps(5);
  shoot("tip.png");
  ASSERT_TRUE(clickControl("ok"));
  ASSERT_TRUE(runUntilMenu("game", 5));
  for (int s = 0; s < 600 && !g->tutorialShown; ++s) runSteps(1);
  ASSERT_TRUE(g->tutorialShown);
  runSteps(10);
  shoot("tutorial.png");
  fake().injectClick(400, 300);
  runSteps(10);
  EXPECT_FALSE(g->tutorialShown);
}

}  // namespace
