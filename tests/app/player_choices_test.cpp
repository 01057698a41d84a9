// SPDX-License-Identifier: MIT
// What a player chose, kept across levels, restarts and players: the tips switch, the tips already
// shown, and who the current player is. Played through the real start-up, menus and frame loop
// on the headless platform, by clicks and typed text.
#include <string>
#include <vector>

#include "game/progress_file.h"
#include "menus/checkbox_control.h"
#include "shell/files.h"
#include "support/menu_player.h"

namespace {

class PlayerChoices : public MenuPlayer {
 protected:
  // The game ended, and its closed window's last messages with it.
  void endTheGame() {
    endGame();
    for (Message m; fake().peekMessage(m);) {
    }
  }
  // From the logo to the main menu with the stored current player.
  void startAgain() {
    ASSERT_TRUE(startGame());
    runSteps(10);
    ASSERT_TRUE(clickAway("start"));
    ASSERT_TRUE(waitFor("mainmenu", 60)) << currentMenuName();
    runSteps(30);  // the main menu fades in
  }
  // A level's intro clicked through: the menu over the board once it has gone (a tip or "game").
  std::string menuAfterTheIntro() {
    EXPECT_TRUE(waitFor("readyintro", 200)) << currentMenuName();
    for (int s = 0; s < 200 && currentMenuName() == "readyintro"; ++s) {
      fake().injectClick(MID_X, MID_Y);
      runSteps(5);
    }
    return currentMenuName();
  }
  // The won level's "next", then the next level's intro.
  std::string winAndGoOn() {
    winByCodeWord();
    EXPECT_TRUE(clickAway("next"));
    return menuAfterTheIntro();
  }
  // The players' menu through the name on the main menu, its first row, a typed name.
  void addAPlayer(const char* name) {
    fake().injectClick(513, 138);
    ASSERT_TRUE(waitFor("profilemenu"));
    runSteps(30);
    fake().injectClick(500, 202);
    ASSERT_TRUE(waitFor("editname"));
    fake().injectText(name);
    runSteps(1);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("profilemenu"));
    ASSERT_TRUE(clickAway("cancel"));
    ASSERT_TRUE(waitFor("mainmenu"));
    runSteps(30);
  }
  void toTheQuestMap() {
    ASSERT_TRUE(clickAway("quest"));
    ASSERT_TRUE(waitFor("questmap"));
    runSteps(30);
  }
};

TEST_F(PlayerChoices, TipsTurnedOffStayOffAfterARestartAndANewPlayerSeesThem) {
  ASSERT_NO_FATAL_FAILURE(startAsANewPlayer("Ann"));
  ASSERT_NO_FATAL_FAILURE(toTheQuestMap());
  ASSERT_TRUE(clickAway("episode1"));
  ASSERT_EQ(menuAfterTheIntro(), "tiptile_dlg");
  runSteps(30);                       // the tip slides in
  ASSERT_TRUE(clickControl("show"));  // "don't show tips again"
  runSteps(2);
  ASSERT_TRUE(dynamic_cast<CheckboxControl*>(control("show"))->checked);
  ASSERT_TRUE(clickAway("ok"));
  ASSERT_TRUE(waitFor("game"));
  endTheGame();

  // The next start: Ann continues, and level 3, whose tip she has never seen, brings none.
  ASSERT_NO_FATAL_FAILURE(startAgain());
  ASSERT_STREQ(PlayerName.c_str(), "Ann");
  ASSERT_TRUE(clickAway("quest"));
  ASSERT_TRUE(waitFor("continue"));
  runSteps(30);
  ASSERT_TRUE(clickAway("ok"));
  ASSERT_EQ(menuAfterTheIntro(), "game");
  EXPECT_EQ(winAndGoOn(), "game");  // level 2 has no tip
  EXPECT_EQ(gameScreen()->levelNumber, 2);
  EXPECT_EQ(winAndGoOn(), "game");  // level 3 has one
  EXPECT_EQ(gameScreen()->levelNumber, 3);
  ASSERT_NO_FATAL_FAILURE(leaveTheLevelThroughThePauseMenu());
  EXPECT_FALSE(readProfileTips(ProfileFiles("Ann")).enabled);

  // A new player has tips.
  runSteps(30);
  ASSERT_NO_FATAL_FAILURE(addAPlayer("Bob"));
  ASSERT_NO_FATAL_FAILURE(toTheQuestMap());
  ASSERT_TRUE(clickAway("episode1"));
  EXPECT_EQ(menuAfterTheIntro(), "tiptile_dlg");
}

TEST_F(PlayerChoices, ATipIsNotShownAgainAfterTryAgain) {
  ASSERT_NO_FATAL_FAILURE(startAsANewPlayer("Ann"));
  ASSERT_NO_FATAL_FAILURE(toTheQuestMap());
  ASSERT_TRUE(clickAway("episode1"));
  ASSERT_EQ(menuAfterTheIntro(), "tiptile_dlg");
  runSteps(30);
  ASSERT_TRUE(clickAway("ok"));
  ASSERT_TRUE(waitFor("game"));
  ASSERT_NO_FATAL_FAILURE(closeTheTutorial());
  fake().injectText("ploktime");  // the level's time runs out
  ASSERT_TRUE(waitFor("timeup", 600)) << currentMenuName();
  ASSERT_TRUE(clickAway("yes"));  // "Try again"
  EXPECT_EQ(menuAfterTheIntro(), "game");
  EXPECT_EQ(gameScreen()->levelNumber, 1);
}

// A new player whose save found the disk full stays for the session; the next change, a mere
// choice of another player, writes the whole list, so at the next start both players are there.
TEST_F(PlayerChoices, APlayerAddedOnAFullDiskReachesTheDiskWithTheNextChoice) {
  put("profiles.ini", "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
  ASSERT_NO_FATAL_FAILURE(startAgain());
  fileFailWritesAfter(0);
  ASSERT_NO_FATAL_FAILURE(addAPlayer("Bob"));
  fileFailWritesAfter(-1);
  EXPECT_STREQ(PlayerName.c_str(), "Bob");
  EXPECT_EQ(get("profiles.ini").find("Bob"), std::string::npos);
  ASSERT_EQ(fake().messageBoxes().size(), 1u);

  fake().injectClick(513, 138);  // the players' menu, Bob marked
  ASSERT_TRUE(waitFor("profilemenu"));
  runSteps(30);
  fake().injectClick(500, 227);  // Ann's row: marked, then chosen
  runSteps(2);
  fake().injectClick(500, 227);
  ASSERT_TRUE(waitFor("mainmenu"));
  EXPECT_STREQ(PlayerName.c_str(), "Ann");
  endTheGame();

  ASSERT_NO_FATAL_FAILURE(startAgain());
  EXPECT_STREQ(PlayerName.c_str(), "Ann");
  EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=0\r\n[users]\r\n1=Bob\r\n0=Ann\r\n");
}

// A hand-edited list whose current player the list refuses: the game starts with no current
// player, asks for one, and neither player's files change.
TEST_F(PlayerChoices, AStartWithARefusedCurrentPlayerPlaysNoOnesSaves) {
  const std::string a63(63, 'a');
  struct Case {
    const char* what;
    std::string first, second;  // the second is current
  } cases[] = {
      {"two spellings of one name", "Ann", "ann"},
      {"a name too long to hold whole, cut to the first", a63, a63 + "x"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    iniRelease();
    const std::string list =
        "[main]\r\ncurrent=1\r\n[users]\r\n0=" + c.first + "\r\n1=" + c.second + "\r\n";
    put("profiles.ini", list);
    ProgressRecord quest;
    quest.quest.level = 4;
    quest.quest.highestLevel = 4;
    const auto bytes = serializeProgress(quest);
    const std::vector<std::string> files = {"data/profiles/" + c.first + ".sav",
                                            "data/profiles/" + c.first + "quest.map"};
    put(files[0], std::string(bytes.begin(), bytes.end()));
    put(files[1], "the first player's board");
    std::vector<std::string> before;
    for (const std::string& f : files) before.push_back(get(f));

    ASSERT_TRUE(startGame());
    runSteps(10);
    ASSERT_TRUE(clickAway("start"));
    EXPECT_TRUE(waitFor("editname", 60)) << currentMenuName();
    EXPECT_TRUE(PlayerName.empty()) << PlayerName.c_str();
    EXPECT_EQ(CurrentProfile, -1);
    endTheGame();

    EXPECT_EQ(get("profiles.ini"), list);
    for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(get(files[i]), before[i]) << files[i];
  }
}

}  // namespace
