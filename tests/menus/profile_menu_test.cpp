// SPDX-License-Identifier: MIT
// The players' menu with the mouse and the keyboard: rows, scrolling, the name entry and the
// delete question.
#include "menus/profile_menu.h"
#include "screen_fixture.h"

namespace {

class ProfileMenuTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    putMenu("profilemenu", "0=ok\r\n1=cancel\r\n2=delete\r\n3=up\r\n4=down\r\n",
            section("ok", "button", 400, 450) + section("cancel", "button", 460, 450) +
                section("delete", "button", 520, 450) + section("up", "button", 640, 190) +
                section("down", "button", 640, 360));
    putMenu("editname", "0=edit\r\n1=ok\r\n2=cancel\r\n",
            section("edit", "edit", 300, 250, 150, 30) + section("ok", "button", 300, 300) +
                section("cancel", "button", 400, 300));
    putMenu("deletedialog", "0=yes\r\n1=no\r\n",
            section("yes", "button", 300, 300) + section("no", "button", 400, 300));
  }
  // n players P0.. with P<current> current, and the menu open over a recording menu.
  ProfileMenu* open(int n, int current) {
    std::string users;
    for (int i = 0; i < n; ++i)
      users = std::to_string(i) + "=P" + std::to_string(i) + "\r\n" + users;
    put("profiles.ini", "[main]\r\ncurrent=" + std::to_string(current) + "\r\n[users]\r\n" + users);
    CurrentProfile = current;
    PlayerName.assign("P" + std::to_string(current));
    under = showRecording("mainmenu");
    auto* menu = dynamic_cast<ProfileMenu*>(manager->openDialog("profilemenu"));
    EXPECT_NE(menu, nullptr);
    steps(21);
    return menu;
  }
  static int rowY(int k) { return 190 + 25 * k + 12; }
  RecordingMenu* under = nullptr;
};

TEST_F(ProfileMenuTest, ARowClickedOnceIsMarkedAndClickedAgainIsChosen) {
  ProfileMenu* menu = open(3, 0);
  EXPECT_EQ(menu->selected, 1);
  click(500, rowY(3));
  EXPECT_EQ(menu->selected, 3);
  EXPECT_EQ(CurrentProfile, 0);
  steps(1);
  EXPECT_TRUE(menu->findChild("delete")->enabled);
  click(500, rowY(3));
  EXPECT_EQ(CurrentProfile, 2);
  EXPECT_STREQ(PlayerName.c_str(), "P2");
  EXPECT_EQ(menu->slide.direction, 1);
  steps(21);
  EXPECT_EQ(current(), under);
}

TEST_F(ProfileMenuTest, TenPlayersScrollToTheirEnd) {
  ProfileMenu* menu = open(10, 0);
  EXPECT_FALSE(menu->findChild("up")->visible);
  EXPECT_TRUE(menu->findChild("down")->visible);
  for (int i = 0; i < 3; ++i) clickOn("down");
  EXPECT_EQ(menu->first, 3);
  EXPECT_FALSE(menu->findChild("down")->visible);
  EXPECT_TRUE(menu->findChild("up")->visible);
  click(500, rowY(7));  // the last row shown is row 10, player P9
  EXPECT_EQ(menu->selected, 10);
}

TEST_F(ProfileMenuTest, TheKeyboardMarksChoosesAndCreates) {
  ProfileMenu* menu = open(12, 0);
  for (int i = 0; i < 10; ++i) key(VK_DOWN);
  EXPECT_EQ(menu->selected, 11);
  EXPECT_EQ(menu->first, 4);  // the mark stays in sight
  EXPECT_TRUE(menu->findChild("down")->visible);
  key(VK_DOWN);
  key(VK_DOWN);  // past the end: stays on the last row
  EXPECT_EQ(menu->selected, 12);
  EXPECT_FALSE(menu->findChild("down")->visible);
  key(VK_RETURN);
  EXPECT_EQ(CurrentProfile, 11);
  steps(25);
  ASSERT_EQ(current(), under);

  manager->openDialog("profilemenu");
  steps(21);
  while (menu->selected > 0) key(VK_UP);
  key(VK_RETURN);  // row 0 opens the name entry, with a way back
  ASSERT_EQ(currentName(), "editname");
  EXPECT_TRUE(current()->findChild("cancel")->visible);
  typeText("Zoe");
  key(VK_RETURN);
  ASSERT_EQ(current(), menu);
  EXPECT_EQ(menu->slide.position, 0.0f);  // back in place, not sliding in again
  EXPECT_EQ(menu->count(), 14);
  EXPECT_EQ(menu->selected, 13);
  EXPECT_EQ(CurrentProfile, 12);
  EXPECT_NE(get("profiles.ini").find("current=12\r\n[users]\r\n12=Zoe\r\n"), std::string::npos);
}

TEST_F(ProfileMenuTest, EnterInTheDeleteQuestionDeletesExactlyOnePlayer) {
  ProfileMenu* menu = open(3, 2);
  click(500, rowY(1));  // P0, before the current player
  steps(1);
  clickOn("delete");
  ASSERT_EQ(currentName(), "deletedialog");
  key(VK_RETURN);
  // The second Enter reaches the players' menu, which marks the current player again when it
  // returns, chooses it and slides out.
  key(VK_RETURN);
  EXPECT_EQ(menu->count(), 3);
  EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=1\r\n[users]\r\n1=P2\r\n0=P1\r\n");
  EXPECT_STREQ(PlayerName.c_str(), "P2");
  EXPECT_EQ(menu->slide.direction, 1);
  steps(25);

  // With the keyboard focus moved onto "no", Enter presses "no".
  manager->openDialog("profilemenu");
  steps(21);
  click(500, rowY(1));
  steps(1);
  clickOn("delete");
  ASSERT_STREQ(current()->hoverChild->name.c_str(), "yes");  // it opens on its first button
  key(VK_TAB);
  ASSERT_STREQ(current()->hoverChild->name.c_str(), "no");
  key(VK_RETURN);
  EXPECT_EQ(current(), menu);
  EXPECT_EQ(menu->count(), 3);
}

}  // namespace
