// SPDX-License-Identifier: MIT
// The game where the machine works against it: a game folder it may not write, a disk that fills
// in the middle of a save, data files missing or damaged, no sound device, no display, a copy
// already running. Each fault tells the player in a message, keeps what was saved before, and
// neither crashes nor hangs the game.
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/notice.h"
#include "app/runwin.h"
#include "game/progress_file.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "support/forked.h"
#include "support/menu_player.h"
#include "support/shipped_game.h"

namespace {

namespace fs = std::filesystem;

class HostileEnvironment : public MenuPlayer {
 protected:
  // A player with a quest under way and a high score, as an earlier run left them.
  void SetUp() override {
    MenuPlayer::SetUp();
    settings = get("game.ini");
  }
  void putAPlayersSaves() {
    iniRelease();
    fs::remove_all(root / "data/profiles");
    put("profiles.ini", "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
    ProgressRecord r;
    r.quest.level = 3;
    r.quest.highestLevel = 3;
    r.quest.lives = 4;
    r.quest.wands = 2;
    r.quest.score = 4200;
    const auto bytes = serializeProgress(r);
    put("data/profiles/Ann.sav", std::string(bytes.begin(), bytes.end()));
    put("game.ini", settings + "name0=Ann\r\nscore0=4200\r\n");
  }
  std::string settings;  // the harness's game.ini
  std::string saves() {
    return get("profiles.ini") + "|" + get("data/profiles/Ann.sav") + "|" + get("game.ini");
  }
  // True when a message box names `what` (a file, or a word of the text).
  bool toldAbout(const std::string& what) {
    for (const auto& box : fake().messageBoxes())
      if ((box.caption + " " + box.text).find(what) != std::string::npos) return true;
    return false;
  }
  std::string boxes() {
    std::string text;
    for (const auto& box : fake().messageBoxes()) text += "[" + box.caption + ": " + box.text + "]";
    return text;
  }

  // From the logo to the main menu with the saved player.
  void toTheMainMenu() {
    ASSERT_TRUE(startGame());
    runSteps(10);
    ASSERT_TRUE(clickAway("start")) << currentMenuName();
    ASSERT_TRUE(waitFor("mainmenu", 60)) << currentMenuName();
  }
  // The quest through the map and its continue question, to the board.
  void continueTheQuest() {
    runSteps(30);
    ASSERT_TRUE(clickAway("quest"));
    ASSERT_TRUE(waitFor("continue")) << currentMenuName();
    runSteps(30);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("game")) << currentMenuName();
    runSteps(60);
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
  }
  void playTheQuestAndLeave() {
    ASSERT_NO_FATAL_FAILURE(continueTheQuest());
    ASSERT_NO_FATAL_FAILURE(playHintedMove());
    ASSERT_NO_FATAL_FAILURE(leaveTheLevelThroughThePauseMenu());
  }
  void addAPlayer() {
    runSteps(30);
    fake().injectClick(513, 138);
    runSteps(1);
    ASSERT_TRUE(waitFor("profilemenu"));
    runSteps(30);
    fake().injectClick(500, 202);
    runSteps(1);
    ASSERT_TRUE(waitFor("editname"));
    fake().injectText("Bob");
    runSteps(1);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("profilemenu"));
    ASSERT_TRUE(clickAway("cancel"));
    ASSERT_TRUE(waitFor("mainmenu"));
  }
  void loseTheQuestRun() {
    ASSERT_NO_FATAL_FAILURE(continueTheQuest());
    fake().injectText("plokrich");
    fake().injectText("plokdead");
    ASSERT_TRUE(waitFor("gameover"));
    ASSERT_TRUE(clickAway("no"));
    ASSERT_TRUE(waitFor("mainmenu"));
  }

  struct Save {
    const char* what;
    std::function<void(HostileEnvironment&)> play;
    const char* file;  // the file the message names
  };
  static std::vector<Save> everySave() {
    return {
        {"a level's progress", [](HostileEnvironment& t) { t.playTheQuestAndLeave(); }, "Ann.sav"},
        {"a new player", [](HostileEnvironment& t) { t.addAPlayer(); }, "profiles.ini"},
        {"a high score", [](HostileEnvironment& t) { t.loseTheQuestRun(); }, "game.ini"},
        {"the settings at the end", [](HostileEnvironment& t) { t.endGame(); }, "game.ini"},
    };
  }
};

// The disk fills in the middle of each kind of save: at its first byte and half-way.
TEST_F(HostileEnvironment, AFullDiskInTheMiddleOfEachSave) {
  for (const Save& save : everySave()) {
    for (long bytesWritten : {0L, 20L}) {
      SCOPED_TRACE(std::string(save.what) + ", failing after " + std::to_string(bytesWritten));
      putAPlayersSaves();
      const std::string before = saves();
      fake().clearMessageBoxes();
      ASSERT_NO_FATAL_FAILURE(toTheMainMenu());
      fileFailWritesAfter(bytesWritten);
      ASSERT_NO_FATAL_FAILURE(save.play(*this));
      EXPECT_TRUE(toldAbout(save.file)) << boxes();  // when it failed, not only at the end
      endGame();
      fileFailWritesAfter(-1);
      for (Message m; fake().peekMessage(m);) {
      }  // the closed window's last messages
      EXPECT_EQ(saves(), before);
      for (const auto& entry : fs::recursive_directory_iterator(root))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
    }
  }
}

// Without any capability even root obeys the folder's modes (and still reads its own files).
bool dropTheRightToIgnoreModes() {
  __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
  __user_cap_data_struct none[2] = {};
  return ::syscall(SYS_capset, &header, none) == 0;
}

// The same saves in a game folder the player may not write: the folder and its files lose their
// write modes, and the game runs in a child without the capabilities that would override them.
TEST_F(HostileEnvironment, AReadOnlyGameFolder) {
  for (const Save& save : everySave()) {
    SCOPED_TRACE(save.what);
    putAPlayersSaves();
    const std::string before = saves();
    for (const auto& entry : fs::recursive_directory_iterator(root))
      fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0555) : fs::perms(0444));
    fs::permissions(root, fs::perms(0555));
    const int status = runInChild([&] {
      ASSERT_TRUE(dropTheRightToIgnoreModes());
      fake().clearMessageBoxes();
      toTheMainMenu();
      if (!HasFatalFailure()) save.play(*this);
      EXPECT_TRUE(toldAbout(save.file)) << boxes();
      endGame();
    });
    EXPECT_EQ(status, 0);
    fs::permissions(root, fs::perms(0755));
    for (const auto& entry : fs::recursive_directory_iterator(root))
      fs::permissions(entry.path(), entry.is_directory() ? fs::perms(0755) : fs::perms(0644));
    EXPECT_EQ(saves(), before);
  }
}

// Files of the game's own data missing or damaged. The game folder is the built one, linked file
// by file, with one file taken away or replaced by garbage; the player plays the first quest
// level. Each row runs in a child, so a crash or a hang (a minute) fails the row, not the test.
TEST_F(HostileEnvironment, MissingOrDamagedDataFiles) {
  struct Fault {
    const char* file;
    const char* bytes;  // null: the file is missing
  };
  const Fault faults[] = {
      {"data/menu/mainmenu.ini", nullptr},
      {"data/menu/questmap.ini", "[main]\r\n0=\xff\xfe[\r\nx=="},
      {"data/fonts/fontmenu.tga", nullptr},
      {"data/fonts/fontmenu.tga", "TRUEVISION\x02\x00"},
      {"data/fonts/fontmenu.fh", "garbage"},
      {"data/back/1/plok00.jpg", "\xff\xd8\xff\xe0 not a picture"},
      {"data/sound/sound.ini", nullptr},
      {"data/sound/click.wav", "RIFF\x10\0\0\0WAVEfmt "},
      {"data/sound/music/menu.ogg", nullptr},
      {"data/sound/music/game.ogg", "OggS and then nothing"},
      {"data/levels/quest/level1.map", nullptr},
      {"data/levels/quest/level1.map", "\x01\x02 no level"},
  };
  const fs::path built = shippedGameData();
  for (const Fault& fault : faults) {
    SCOPED_TRACE(std::string(fault.file) + (fault.bytes ? " damaged" : " missing"));
    ASSERT_TRUE(fs::exists(built / fault.file)) << "the built game has no " << fault.file;
    iniRelease();
    fs::remove_all(root / "data");
    fs::create_directories(root / "data");
    for (const auto& entry : fs::recursive_directory_iterator(built / "data")) {
      const fs::path to = root / fs::relative(entry.path(), built);
      if (entry.is_directory()) fs::create_directories(to);
      else fs::create_symlink(entry.path(), to);
    }
    fs::remove(root / fault.file);
    if (fault.bytes) put(fault.file, fault.bytes);
    putAPlayersSaves();
    paths::setRoots(root);  // the built folder is not looked at behind the sandbox
    const int status = runInChild([&] {
      ::alarm(60);
      fake().clearMessageBoxes();
      // The way a player would go, as far as the damaged game lets them.
      if (startGame()) {
        runSteps(10);
        clickAway("start");
        if (waitFor("mainmenu", 60) && clickAway("quest") && waitFor("continue")) {
          runSteps(30);
          clickAway("cancel");
          runSteps(30);
          clickAway("episode1");
          runSteps(300);
        }
        fake().injectKey(VK_ESCAPE);
        runSteps(60);
        endGame();
      }
      EXPECT_TRUE(toldAbout(fs::path(fault.file).filename().string())) << boxes();
    });
    EXPECT_EQ(status, 0) << "1014: hung; 1011: crashed";
    // What was saved is still there (the game may have saved more on top).
    EXPECT_NE(get("profiles.ini").find("0=Ann\r\n"), std::string::npos);
    EXPECT_GE(readProfileProgress(ProfileFiles("Ann")).quest.highestLevel, 3);
    EXPECT_NE(get("game.ini").find("score0=4200\r\n"), std::string::npos);
  }
}

// No sound device, no display, another copy running: a table of platforms that lack something,
// each through the real runGame.
TEST_F(HostileEnvironment, APlatformThatLacksSomething) {
  struct Lack {
    const char* what;
    std::function<void(HeadlessPlatform&)> take;
    int exitCode;
    const char* message;  // a word of the message box; null: none
    const char* notice;   // a word of the in-game notice; null: none
    bool plays;           // the game runs its frames
  };
  const Lack lacks[] = {
      // Said over the game, which goes on: no box waits for an answer.
      {"no sound device", [](HeadlessPlatform& p) { p.setAudioAvailable(false); }, 0, nullptr,
       "sound", true},
      {"no display", [](HeadlessPlatform& p) { p.setDisplayAvailable(false); }, 1, "display",
       nullptr, false},
      {"a copy already running", [](HeadlessPlatform& p) { p.setOtherCopyRunning(true); }, 0,
       nullptr, nullptr, false},  // the running copy comes forward
  };
  for (const Lack& lack : lacks) {
    SCOPED_TRACE(lack.what);
    putAPlayersSaves();
    const std::string before = saves();
    setPlatform(nullptr);
    auto owned = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform& p = *owned;
    setPlatform(std::move(owned));
    lack.take(p);
    int frames = 0;
    p.setFrameHook([&](HeadlessPlatform& h, int frame) {
      frames = frame;
      if (frame == 60) h.injectClose();
    });
    EXPECT_EQ(runGame(0, nullptr), lack.exitCode);
    EXPECT_EQ(frames >= 60, lack.plays) << frames;
    EXPECT_FALSE(p.hasWindow());
    if (lack.message) {
      ASSERT_EQ(p.messageBoxes().size(), 1u);
      EXPECT_NE(p.messageBoxes()[0].text.find(lack.message), std::string::npos);
    } else {
      EXPECT_TRUE(p.messageBoxes().empty());
    }
    if (lack.notice) EXPECT_NE(noticeText().find(lack.notice), std::string::npos) << noticeText();
    // Settings, players, progress and scores as they were (a full run writes the same back).
    if (lack.plays) {
      EXPECT_NE(get("game.ini").find("score0=4200\r\n"), std::string::npos);
      EXPECT_EQ(get("profiles.ini"), "[main]\r\ncurrent=0\r\n[users]\r\n0=Ann\r\n");
    } else {
      EXPECT_EQ(saves(), before);
    }
  }
}

// Without a sound device the player is told once; the next starts stay quiet while the device
// stays missing, and a start with sound makes the next loss told again.
TEST_F(HostileEnvironment, AMissingSoundDeviceIsToldOnceUntilSoundReturns) {
  putAPlayersSaves();
  const struct {
    bool sound;
    bool told;
  } starts[] = {{false, true}, {false, false}, {false, false}, {true, false}, {false, true}};
  int n = 0;
  for (const auto& start : starts) {
    SCOPED_TRACE(n++);
    setPlatform(nullptr);
    auto owned = std::make_unique<HeadlessPlatform>();
    HeadlessPlatform& p = *owned;
    setPlatform(std::move(owned));
    p.setAudioAvailable(start.sound);
    p.setFrameHook([](HeadlessPlatform& h, int frame) {
      if (frame == 10) h.injectClose();
    });
    EXPECT_EQ(runGame(0, nullptr), 0);
    EXPECT_TRUE(p.messageBoxes().empty());
    EXPECT_EQ(!noticeText().empty(), start.told) << noticeText();
  }
}

// The notice about the missing sound device is drawn over the logo on a dark band while the game
// goes on, and goes after its few seconds.
TEST_F(HostileEnvironment, TheNoSoundNoticeIsDrawnOverTheGameAndGoes) {
  putAPlayersSaves();
  fake().setAudioAvailable(false);
  ASSERT_TRUE(startGame());
  runSteps(10);
  EXPECT_TRUE(fake().messageBoxes().empty());
  ASSERT_NE(noticeText().find("sound"), std::string::npos);
  // The band's rows (548 to 583): the logo's blue night is darker there, under the white letters,
  // than in the same rows once the notice has gone.
  auto bandBlue = [&] {
    long sum = 0;
    const auto& frame = fake().lastFrame();
    for (int y = 550; y < 582; ++y)
      for (int x = 0; x < 800; x += 2) sum += frame[static_cast<size_t>(y * 800 + x)] & 0x1F;
    return sum;
  };
  const long withNotice = bandBlue();
  // The steps go on while it shows (a box would hold them); then it is gone from the same logo.
  ASSERT_TRUE(runSteps(NOTICE_MS / 20 + 10));
  EXPECT_TRUE(noticeText().empty());
  EXPECT_EQ(currentMenuName(), "logo");
  fake().injectMouseMove(5, 5);  // input brings back every frame
  runSteps(5);
  EXPECT_LT(withNotice * 10, bandBlue() * 9);
}

}  // namespace
