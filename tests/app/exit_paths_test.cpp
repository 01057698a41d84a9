// SPDX-License-Identifier: MIT
// Every way out of the game keeps the same things, written once: the window, the volumes and the
// high-score table in one replacement of game.ini. The whole run (runGame) is played on the built
// menus with a player who has played before; at the main menu the player changes the music volume
// and a score enters the table in memory, then leaves.
#include <filesystem>
#include <ostream>
#include <string>

#include "app/runwin.h"
#include "graphics/graph.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "sound/gsound.h"
#include "support/game_harness.h"

namespace {

int gameIniWrites = 0;

void countGameIniWrites(const std::filesystem::path& host, paths::FileMoment moment) {
  if (moment == paths::FileMoment::Replaced && host.filename() == "game.ini") ++gameIniWrites;
}

class ExitPaths : public GameHarness {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    put("profiles.ini", "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
    gameIniWrites = 0;
    paths::setFileMomentHook(countGameIniWrites);
  }
  void TearDown() override {
    paths::setFileMomentHook(nullptr);
    GameHarness::TearDown();
  }
};

// Clicks a control of the main menu.
void click(HeadlessPlatform& p, const char* name) {
  Control* c = menuManager().currentMenu()->findChild(name);
  ASSERT_NE(c, nullptr) << name;
  p.injectClick(c->x + c->width / 2, c->y + c->height / 2);
}

struct WayOut {
  const char* way;
  void (*leave)(HeadlessPlatform&);
  int status;
};
void PrintTo(const WayOut& way, std::ostream* out) { *out << way.way; }

class EachWayOut : public ExitPaths, public testing::WithParamInterface<WayOut> {};

TEST_P(EachWayOut, WritesTheSettingsAndTheScoresOnce) {
  const WayOut& way = GetParam();
  bool left = false;
  int framesAtTheMenu = 0;
  bool gaveUp = false;
  fake().setFrameHook([&](HeadlessPlatform& p, int frame) {
    if (!gaveUp && frame > 5000) {
      gaveUp = true;  // the main menu never came, or the way out did not end the game
      p.injectClose();
    }
    Menu* menu = hasMenuManager() ? menuManager().currentMenu() : nullptr;
    if (menu && menu->name.view() == "logo" && frame % 50 == 0) click(p, "start");
    if (left || !hasMenuManager() || !menuManager().currentMenu() ||
        menuManager().currentMenu()->name.view() != "mainmenu" || ++framesAtTheMenu < 60)
      return;
    left = true;
    SetModeVolume(0.25f, SoundMode::Music);
    HighScores[0].name.assign("Zed");
    HighScores[0].score = 987654;
    way.leave(p);
  });
  ::testing::internal::CaptureStderr();
  const int status = runGame(0, nullptr);
  ::testing::internal::GetCapturedStderr();
  ASSERT_TRUE(left) << "the main menu never came";
  ASSERT_FALSE(gaveUp) << "the game did not end";
  EXPECT_EQ(status, way.status);
  EXPECT_FALSE(fake().hasWindow());
  EXPECT_EQ(gameIniWrites, 1);
  const std::string ini = get("game.ini");
  for (const char* line : {"music=0.250000\r\n", "WindowWidth=800\r\n", "FullScreen=0\r\n",
                           "name0=Zed\r\n", "score0=987654\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << " in\n" << ini;
  for (const auto& box : fake().messageBoxes())
    EXPECT_EQ(box.text.find("game.ini"), std::string::npos) << box.text;
}

INSTANTIATE_TEST_SUITE_P(
    ExitPaths, EachWayOut,
    testing::Values(WayOut{"WindowClosed", [](HeadlessPlatform& p) { p.injectClose(); }, 0},
                    WayOut{"MainMenuExit", [](HeadlessPlatform& p) { click(p, "exit"); }, 0},
                    WayOut{"DisplayLost", [](HeadlessPlatform& p) { p.injectDisplayLost(); }, 1},
                    WayOut{"NoBackBuffer",
                           [](HeadlessPlatform& p) {
                             ShutdownDisplay();  // the picture went first: nothing more is drawn
                             p.injectClose();
                           },
                           0}),
    [](const testing::TestParamInfo<WayOut>& way) { return std::string(way.param.way); });

}  // namespace
