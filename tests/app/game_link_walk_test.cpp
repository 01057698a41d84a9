// SPDX-License-Identifier: MIT
// Every hook of the link from the menus into the game, each reached the way a player reaches it
// (clicks on the real menus at the headless platform) and each shown to change what the player
// then sees. A hook the game side left empty fails its row.
#include <filesystem>
#include <functional>
#include <string>

#include "game/progress_file.h"
#include "support/menu_player.h"

namespace {

class GameLinkWalk : public MenuPlayer {
 protected:
  // Ann as the only player, with her progress file.
  void putAnn(const ProgressRecord& progress) {
    iniRelease();
    std::filesystem::remove_all(root / "data/profiles");
    put("profiles.ini", "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
    const auto bytes = serializeProgress(progress);
    put("data/profiles/Ann.sav", std::string(bytes.begin(), bytes.end()));
  }
  void toTheMainMenu() {
    ASSERT_TRUE(startGame());
    runSteps(10);
    ASSERT_TRUE(clickAway("start"));
    ASSERT_TRUE(waitFor("mainmenu", 60)) << currentMenuName();
    runSteps(30);
  }
  // The quest map of a quest under way asks at once whether to continue.
  void toTheContinueQuestion() {
    ASSERT_TRUE(clickAway("quest"));
    ASSERT_TRUE(waitFor("continue")) << currentMenuName();
    runSteps(30);
  }
  void toTheQuestMap() {
    ASSERT_TRUE(clickAway("quest"));
    ASSERT_TRUE(waitFor("questmap")) << currentMenuName();
    runSteps(30);
  }
  // The menu over the board once the level's intro has been clicked away (a tip, or "game").
  std::string menuAfterTheIntro() {
    EXPECT_TRUE(waitFor("readyintro", 200)) << currentMenuName();
    for (int s = 0; s < 200 && currentMenuName() == "readyintro"; ++s) {
      fake().injectClick(MID_X, MID_Y);
      runSteps(5);
    }
    return currentMenuName();
  }
  bool shows(const char* controlName) {
    const Control* c = control(controlName);
    return c && c->visible;
  }
  void pressMode(const char* button) {
    ASSERT_TRUE(clickControl(button));
    ASSERT_TRUE(waitFor("game")) << currentMenuName();
    ASSERT_EQ(menuAfterTheIntro(), "game");
  }
  // A quest under way at level 4 of episode 1.
  static ProgressRecord questAtLevel4() {
    ProgressRecord r;
    r.quest.level = 4;
    r.quest.highestLevel = 4;
    r.quest.lives = 3;
    r.quest.wands = 2;
    return r;
  }
};

// Ann has turned the tips off; in some rows she has a quest under way.
struct Hook {
  const char* name;
  bool annHasAQuest;
  std::function<void()> walk;  // the player's way to the hook and what they see
};

TEST_F(GameLinkWalk, EveryHookChangesWhatThePlayerSees) {
  const Hook hooks[] = {
      {"startPuzzle", false,
       [this] {
         pressMode("puzzle");
         EXPECT_EQ(gameScreen()->mode(), MODE_PUZZLE);
         EXPECT_TRUE(shows("undo"));
         EXPECT_FALSE(shows("timebar"));
       }},
      {"startAction", false,
       [this] {
         pressMode("action");
         EXPECT_EQ(gameScreen()->mode(), MODE_ACTION);
         EXPECT_TRUE(shows("live_plate"));
         EXPECT_FALSE(shows("undo"));
       }},
      {"startCube", false,
       [this] {
         pressMode("cube");
         EXPECT_EQ(gameScreen()->mode(), MODE_CUBE);
         EXPECT_TRUE(shows("live_plate"));
         EXPECT_FALSE(shows("undo"));
       }},
      {"startQuest", true,
       [this] {
         ASSERT_NO_FATAL_FAILURE(toTheContinueQuestion());
         ASSERT_TRUE(clickAway("ok"));
         EXPECT_EQ(menuAfterTheIntro(), "game");
         EXPECT_STREQ(control("level")->text.c_str(), "1-4");  // where Ann left her quest
         EXPECT_EQ(control("lifes")->text.view(), "3");
       }},
      {"saveProgress", true,
       [this] {
         ASSERT_NO_FATAL_FAILURE(toTheContinueQuestion());
         ASSERT_TRUE(clickAway("ok"));
         menuAfterTheIntro();
         ASSERT_NO_FATAL_FAILURE(playHintedMove());
         GameScreen* g = gameScreen();
         ASSERT_GT(g->score, 0);
         ASSERT_EQ(readProfileProgress(ProfileFiles("Ann")).quest.score, 0);
         for (int tries = 0; tries < 20 && currentMenuName() != "resumemenu"; ++tries) {
           fake().injectKey(VK_ESCAPE);
           waitFor("resumemenu", 20);
         }
         runSteps(30);
         ASSERT_TRUE(clickAway("mainmenu"));  // saves, then asks
         ASSERT_TRUE(waitFor("confirm_dlg", 20)) << currentMenuName();
         // The score the player made is what the quest continues with.
         EXPECT_EQ(readProfileProgress(ProfileFiles("Ann")).quest.score, g->score);
       }},
      {"enableTips", false,
       [this] {
         // Ann turned the tips off and has played with them off...
         toTheQuestMap();
         ASSERT_TRUE(clickAway("episode1"));
         ASSERT_EQ(menuAfterTheIntro(), "game");
         ASSERT_NO_FATAL_FAILURE(closeTheTutorial());
         ASSERT_NO_FATAL_FAILURE(leaveTheLevelThroughThePauseMenu());
         runSteps(30);
         // ...then deletes herself and starts again under the same name: tips are back.
         fake().injectClick(513, 138);
         ASSERT_TRUE(waitFor("profilemenu"));
         runSteps(30);
         ASSERT_TRUE(clickAway("delete"));  // the current player's row is marked
         ASSERT_TRUE(waitFor("deletedialog"));
         runSteps(30);
         ASSERT_TRUE(clickAway("yes"));
         ASSERT_TRUE(waitFor("profilemenu"));
         fake().injectClick(500, 202);  // "create a new player"
         ASSERT_TRUE(waitFor("editname"));
         fake().injectText("Ann");
         runSteps(1);
         ASSERT_TRUE(clickAway("ok"));
         ASSERT_TRUE(waitFor("profilemenu"));
         ASSERT_TRUE(clickAway("cancel"));
         ASSERT_TRUE(waitFor("mainmenu"));
         runSteps(30);
         toTheQuestMap();
         ASSERT_TRUE(clickAway("episode1"));
         EXPECT_EQ(menuAfterTheIntro(), "tiptile_dlg");
       }},
      {"continueDeclined", true,
       [this] {
         ASSERT_NO_FATAL_FAILURE(toTheContinueQuestion());
         ASSERT_TRUE(clickAway("cancel"));
         ASSERT_TRUE(waitFor("questmap"));
         runSteps(100);
         EXPECT_EQ(currentMenuName(), "questmap");  // the question does not come back
         EXPECT_TRUE(shows("episode1"));
       }},
  };
  for (const Hook& hook : hooks) {
    SCOPED_TRACE(hook.name);
    // Without a quest under way the map asks no question.
    ProgressRecord ann = hook.annHasAQuest ? questAtLevel4() : ProgressRecord{};
    ann.tipsDisabled = true;
    putAnn(ann);
    fake().clearMessageBoxes();
    ASSERT_NO_FATAL_FAILURE(toTheMainMenu());
    hook.walk();
    endGame();
    for (Message m; fake().peekMessage(m);) {
    }  // the closed window's last messages
    EXPECT_TRUE(fake().messageBoxes().empty());
  }
}

}  // namespace
