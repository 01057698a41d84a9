// SPDX-License-Identifier: MIT
// The main menu: the first player's name entry, the profile area's edges, the fade before a
// mode, and the ways to the dialogs.
#include "menus/main_menu.h"
#include "menus/edit_control.h"
#include "menus/game_link.h"
#include "screen_fixture.h"

namespace {

class MainMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    putMenu("mainmenu", "0=name\r\n1=puzzle\r\n2=options\r\n3=exit\r\n",
            section("name", "static", 400, 100, 200, 40) + section("puzzle", "button", 100, 300) +
                section("options", "button", 100, 350) + section("exit", "button", 100, 400));
    putMenu("editname", "0=edit\r\n1=ok\r\n2=cancel\r\n",
            section("edit", "edit", 300, 250, 150, 30) + section("ok", "button", 300, 300) +
                section("cancel", "button", 400, 300));
    putMenu("profilemenu", "0=ok\r\n", section("ok", "button", 300, 450));
    putMenu("options", "0=ok\r\n", section("ok", "button", 300, 450));
  }
  MainMenu* showMain() {
    auto* menu = dynamic_cast<MainMenu*>(manager->showMenu("mainmenu", true));
    EXPECT_NE(menu, nullptr);
    return menu;
  }
};

struct FakeGame : GameLink {
  void startPuzzle() override { ++puzzles; }
  void startAction() override {}
  void startCube() override {}
  void startQuest(int) override {}
  void saveProgress() override {}
  void enableTips() override {}
  void continueDeclined() override {}
  int puzzles = 0;
};

TEST_F(MainMenuTest, AFirstPlayerIsAskedForANameOnceTheMenuHasFadedIn) {
  MainMenu* menu = showMain();
  steps(25);  // the 500 ms fade-in
  EXPECT_EQ(currentName(), "mainmenu");
  EXPECT_FALSE(exists("profiles.ini"));
  steps(1);
  ASSERT_EQ(currentName(), "editname");
  Control* cancel = current()->findChild("cancel");
  EXPECT_FALSE(cancel->visible);
  EXPECT_FALSE(cancel->enabled);
  EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=0\r\n");

  // There is no way out without a name: Escape and an empty Enter keep the entry open.
  key(VK_ESCAPE);
  key(VK_RETURN);
  EXPECT_EQ(currentName(), "editname");

  // A leading blank and characters a file name cannot hold are dropped while typing.
  typeText(" A\\n:n");
  auto* edit = dynamic_cast<EditControl*>(current()->findChild("edit"));
  EXPECT_STREQ(edit->text.c_str(), "Ann");
  key(VK_RETURN);
  EXPECT_EQ(current(), menu);
  EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
  EXPECT_STREQ(menu->findChild("name")->text.c_str(), "Ann");
  steps(5);
  EXPECT_EQ(current(), menu);
}

TEST_F(MainMenuTest, TheProfileAreasEdgesDoNotCount) {
  PlayerName.assign("Ann");
  MainMenu* menu = showMain();
  steps(26);
  struct Case {
    int x, y;
    bool opens;
  };
  const Case cases[] = {{360, 100, false}, {361, 100, true}, {664, 169, true},
                        {665, 100, false}, {500, 80, false}, {500, 170, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    click(c.x, c.y);
    EXPECT_EQ(currentName(), c.opens ? "profilemenu" : "mainmenu");
    if (current() != menu) manager->activateMenu(menu);
  }
}

TEST_F(MainMenuTest, AModeFadesToBlackThenStartsTheGame) {
  FakeGame game;
  PlayerName.assign("Ann");
  MainMenu* menu = showMain();
  // The real game screen installs itself as the link when it is made; stand in for it after.
  manager->showMenu("game", false);
  setGameLink(&game);
  steps(26);
  clickOn("puzzle");
  EXPECT_TRUE(menu->puzzleChosen);
  // Input is ignored while the menu fades.
  clickOn("options");
  EXPECT_EQ(current(), menu);
  steps(25);
  EXPECT_EQ(game.puzzles, 0);
  steps(1);  // age passes 500
  EXPECT_EQ(currentName(), "game");
  EXPECT_EQ(game.puzzles, 1);
  EXPECT_EQ(menu->age, -MAIN_MENU_FADE_MS);
  EXPECT_TRUE(menu->confettiPending);
  setGameLink(nullptr);
}

TEST_F(MainMenuTest, ExitRequestsTheQuit) {
  PlayerName.assign("Ann");
  showMain();
  steps(26);
  EXPECT_FALSE(manager->update(20));
  clickOn("exit");
  EXPECT_TRUE(manager->update(20));
}

}  // namespace
