// SPDX-License-Identifier: MIT
// The player's way through every menu on the built game data, once with the mouse and once with
// the keyboard alone: a first start without profiles.ini, the logo, the name entry, the main menu,
// options, players (add, choose, delete), scores, help and exit; then the files the run leaves.
// The mouse tour writes a picture of every menu (into $PLOKS_MENU_SHOTS when set, else into the
// sandbox); docs/menus/ holds them, squeezed.
#include <cstdlib>
#include <functional>
#include <string>

#include "menus/help_menu.h"
#include "menus/profile_menu.h"
#include "platform/messages.h"
#include "shell/files.h"
#include "sound/gsound.h"
#include "support/game_harness.h"

namespace {

constexpr int SLIDE_STEPS = 30;  // a dialog slides in or out within 21 steps

class MenuTour : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    const char* shots = std::getenv("PLOKS_MENU_SHOTS");
    shotFolder = shots && *shots ? std::filesystem::path(shots) : root / "shots";
    std::filesystem::create_directories(shotFolder);
  }

  // Runs steps until the named menu is current (at most `limit` steps).
  bool waitFor(std::string_view menuName, int limit = 60) {
    for (int i = 0; i < limit; ++i) {
      if (currentMenuName() == menuName) return true;
      if (!runSteps(1)) return false;
    }
    return currentMenuName() == menuName;
  }
  void settle() { runSteps(SLIDE_STEPS); }
  void shot(const std::string& name) {
    if (!recordShots) return;
    EXPECT_TRUE(writeFrame(shotFolder / (name + ".png"))) << name;
  }
  // Keyboard: one key (down, its character, up), then a step.
  void key(uint32_t vk) {
    fake().injectKey(vk);
    runSteps(1);
  }
  void type(const std::string& text) {
    fake().injectText(text);
    runSteps(1);
  }
  // Tab until the named control of the current menu has the focus.
  bool focusTo(std::string_view controlName) {
    for (int i = 0; i < 30; ++i) {
      Menu* menu = currentMenu();
      if (menu && menu->hoverChild && menu->hoverChild->name.equalsNoCase(controlName)) return true;
      key(VK_TAB);
    }
    return false;
  }
  void click(std::string_view controlName) {
    ASSERT_TRUE(clickControl(controlName)) << controlName << " in " << currentMenuName();
    runSteps(1);
  }
  void clickAt(int x, int y) {
    fake().injectClick(x, y);
    runSteps(1);
  }
  static int rowY(int k) { return 190 + 25 * k + 12; }
  ProfileMenu* profiles() { return findProfileMenu(menuManager()); }
  void putBobsProgress() {
    for (const char* suffix : {".sav", "quest.map", "action.map", "cube.map"})
      put(std::string("data/profiles/Bob") + suffix, "x");
  }
  int bobsFiles() {
    int n = 0;
    for (const char* suffix : {".sav", "quest.map", "action.map", "cube.map"})
      n += exists(std::string("data/profiles/Bob") + suffix) ? 1 : 0;
    return n;
  }
  // What both tours leave behind: Ann is the one player, the music is off, full screen is on.
  void checkFilesLeft() {
    EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
    EXPECT_EQ(bobsFiles(), 0);
    const std::string ini = get("game.ini");
    EXPECT_NE(ini.find("FullScreen=1\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("music=0.000000\r\n"), std::string::npos) << ini;
    EXPECT_NE(ini.find("[highscores]\r\nscore9=0\r\nname9=\r\n"), std::string::npos) << ini;
    EXPECT_TRUE(fake().messageBoxes().empty());
  }

  std::filesystem::path shotFolder;
  bool recordShots = false;
};

TEST_F(MenuTour, WithTheMouse) {
  recordShots = true;
  ASSERT_FALSE(exists("profiles.ini"));
  int logoFrames = 0;
  fake().setFrameHook([&](HeadlessPlatform& p, int frame) {
    // Start-up shows the logo while its bar fills; keep the middle of the loading.
    if (frame == 3 && recordShots)
      EXPECT_TRUE(p.writeFramePng((shotFolder / "logo_loading.png").string()));
    logoFrames = frame;
  });
  ASSERT_TRUE(startGame());
  fake().setFrameHook(nullptr);
  EXPECT_GE(logoFrames, 5);
  ASSERT_EQ(currentMenuName(), "logo");
  runSteps(10);
  shot("logo");

  // The main menu fades in and asks the first player's name; there is no cancel.
  click("start");
  ASSERT_TRUE(waitFor("editname"));
  EXPECT_FALSE(control("cancel")->visible);
  EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=0\r\n");
  type("Ann");
  runSteps(30);
  shot("editname_first_player");
  click("ok");
  ASSERT_EQ(currentMenuName(), "mainmenu");
  EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
  fake().injectMouseMove(700, 560);
  runSteps(60);  // the confetti falls
  shot("mainmenu");

  // Options: the music slider to its left end, full screen on.
  click("options");
  settle();
  shot("options");
  Control* music = control("music");
  ASSERT_NE(music, nullptr);
  fake().injectDrag(music->x + music->width / 2, music->y + music->height / 2, music->x - 40,
                    music->y + music->height / 2);
  runSteps(1);
  EXPECT_EQ(GetModeVolume(SoundMode::Music), 0.0f);
  click("fullscreen");
  EXPECT_TRUE(fake().isFullScreen());
  click("ok");
  ASSERT_TRUE(waitFor("mainmenu"));

  // Players: add Bob, choose Ann again, delete Bob with his files.
  clickAt(513, 138);  // the player's name, inside the profile area
  ASSERT_EQ(currentMenuName(), "profilemenu");
  settle();
  shot("profilemenu");
  clickAt(500, rowY(0));
  ASSERT_EQ(currentMenuName(), "editname");
  EXPECT_TRUE(control("cancel")->visible);
  type("Bob");
  runSteps(30);
  shot("editname");
  click("ok");
  ASSERT_EQ(currentMenuName(), "profilemenu");
  EXPECT_STREQ(PlayerName.c_str(), "Bob");
  putBobsProgress();
  clickAt(500, rowY(1));
  clickAt(500, rowY(1));  // a second click on the marked row chooses it
  ASSERT_TRUE(waitFor("mainmenu"));
  EXPECT_STREQ(PlayerName.c_str(), "Ann");
  EXPECT_STREQ(control("name")->text.c_str(), "Ann");
  clickAt(513, 138);
  settle();
  clickAt(500, rowY(2));
  click("delete");
  ASSERT_EQ(currentMenuName(), "deletedialog");
  runSteps(5);
  shot("deletedialog");
  click("yes");
  EXPECT_EQ(profiles()->count(), 2);
  EXPECT_EQ(bobsFiles(), 0);
  click("cancel");
  ASSERT_TRUE(waitFor("mainmenu"));

  // Scores and help.
  click("scores");
  settle();
  shot("highscores");
  click("ok");
  ASSERT_TRUE(waitFor("mainmenu"));
  click("rules");
  settle();
  auto* help = dynamic_cast<HelpMenu*>(currentMenu());
  ASSERT_NE(help, nullptr);
  EXPECT_GE(help->pageCount(), 3);
  for (int page = 0; page < help->pageCount(); ++page) {
    EXPECT_EQ(help->page, page);
    shot("help" + std::to_string(page));
    if (page + 1 < help->pageCount()) click("next");
  }
  click("ok");
  ASSERT_TRUE(waitFor("mainmenu"));

  // The pause menu and the two questions come with the game screen; their pictures are taken
  // over the main menu here.
  if (recordShots) {
    for (const char* dialog : {"resumemenu", "confirm_dlg", "continue"}) {
      menuManager().openDialog(dialog);
      settle();
      shot(dialog);
      if (Control* back = control("cancel")) {
        fake().injectClick(back->x + back->width / 2, back->y + back->height / 2);
        runSteps(1);
      }
      menuManager().showMenu("mainmenu", true);
      runSteps(1);
    }
  }

  click("exit");
  EXPECT_TRUE(gameQuit());
  checkFilesLeft();
}

TEST_F(MenuTour, WithTheKeyboardAlone) {
  ASSERT_TRUE(startGame());
  ASSERT_EQ(currentMenuName(), "logo");
  ASSERT_TRUE(focusTo("start"));
  key(VK_RETURN);
  ASSERT_TRUE(waitFor("editname"));
  type("Ann");
  key(VK_RETURN);
  ASSERT_EQ(currentMenuName(), "mainmenu");
  EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");

  ASSERT_TRUE(focusTo("options"));
  key(VK_RETURN);
  ASSERT_EQ(currentMenuName(), "options");
  settle();
  ASSERT_TRUE(focusTo("music"));
  for (int i = 0; i < 25; ++i) key(VK_LEFT);
  EXPECT_EQ(GetModeVolume(SoundMode::Music), 0.0f);
  ASSERT_TRUE(focusTo("fullscreen"));
  key(VK_SPACE);
  EXPECT_TRUE(fake().isFullScreen());
  key(VK_ESCAPE);
  ASSERT_TRUE(waitFor("mainmenu"));

  // Players: the name opens the list; Up to the new-player row, Enter, a name, Enter.
  ASSERT_TRUE(focusTo("name"));
  recordShots = std::getenv("PLOKS_MENU_SHOTS") != nullptr;
  shot("mainmenu_keyboard");  // the frame round the profile area marks the focus
  recordShots = false;
  key(VK_RETURN);
  ASSERT_EQ(currentMenuName(), "profilemenu");
  settle();
  key(VK_UP);
  key(VK_RETURN);
  ASSERT_EQ(currentMenuName(), "editname");
  type("Bob");
  key(VK_RETURN);
  ASSERT_EQ(currentMenuName(), "profilemenu");
  EXPECT_STREQ(PlayerName.c_str(), "Bob");
  putBobsProgress();
  key(VK_UP);
  key(VK_RETURN);  // chooses Ann and leaves
  ASSERT_TRUE(waitFor("mainmenu"));
  EXPECT_STREQ(PlayerName.c_str(), "Ann");

  ASSERT_TRUE(focusTo("name"));
  key(VK_RETURN);
  settle();
  key(VK_DOWN);  // Bob
  ASSERT_TRUE(focusTo("delete"));
  key(VK_RETURN);
  ASSERT_EQ(currentMenuName(), "deletedialog");
  key(VK_RETURN);  // Enter answers yes
  EXPECT_EQ(profiles()->count(), 2);
  key(VK_ESCAPE);
  ASSERT_TRUE(waitFor("mainmenu"));

  ASSERT_TRUE(focusTo("scores"));
  key(VK_RETURN);
  ASSERT_EQ(currentMenuName(), "highscores");
  settle();
  key(VK_ESCAPE);
  ASSERT_TRUE(waitFor("mainmenu"));

  ASSERT_TRUE(focusTo("rules"));
  key(VK_RETURN);
  ASSERT_EQ(currentMenuName(), "helpmenu");
  settle();
  ASSERT_TRUE(focusTo("next"));
  key(VK_RETURN);
  key(VK_RETURN);
  EXPECT_EQ(dynamic_cast<HelpMenu*>(currentMenu())->page, 2);
  key(VK_ESCAPE);
  ASSERT_TRUE(waitFor("mainmenu"));

  ASSERT_TRUE(focusTo("exit"));
  key(VK_RETURN);
  EXPECT_TRUE(gameQuit());
  checkFilesLeft();
}

TEST_F(MenuTour, SettingsThatCannotBeWrittenAtTheEndAreReported) {
  const std::string before = get("game.ini");
  ASSERT_TRUE(startGame());
  runSteps(5);
  fileFailWritesAfter(0);
  endGame();
  fileFailWritesAfter(-1);
  EXPECT_EQ(get("game.ini"), before);
  ASSERT_EQ(fake().messageBoxes().size(), 1u);
  EXPECT_NE(fake().messageBoxes()[0].text.find("game.ini"), std::string::npos);
}

}  // namespace
