// SPDX-License-Identifier: MIT
// The whole game through its real menus, driven by input alone: clicks on controls and cells,
// typed text and keys on the headless platform with its fixed seed. Nothing is called on the game
// except to read its state and to find where to click (the hinted move, a button's place).
#include <string>
#include <string_view>

#include "game/progress_file.h"
#include "game/quest_map.h"
#include "support/menu_player.h"

namespace {

class PlayThroughMenus : public MenuPlayer {};

TEST_F(PlayThroughMenus, ANewPlayerStartsTheQuestAndWinsTheFirstEpisode) {
  ASSERT_NO_FATAL_FAILURE(startAsANewPlayer("Ann"));
  ASSERT_NO_FATAL_FAILURE(startTheFirstEpisode());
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
  EXPECT_EQ(readProfileProgress(ProfileFiles("Ann")).quest.highestLevel, 6);
}

TEST_F(PlayThroughMenus, EachOtherModeStartsFromItsButtonAndThePauseMenuLeadsBack) {
  ASSERT_NO_FATAL_FAILURE(startAsANewPlayer("Bo"));
  const std::pair<const char*, BoardMode> modes[] = {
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
    ASSERT_NO_FATAL_FAILURE(leaveTheLevelThroughThePauseMenu());
  }
}

}  // namespace
