// SPDX-License-Identifier: MIT
// The game killed (SIGKILL) at every moment a file of its game folder changes, and at random
// moments besides, while a player goes through the whole game: a new player, quest levels won and
// lost, a puzzle solved, an action level, the options, a second player added and deleted, a high
// score, and a level left by closing the window. After each kill the folder must hold exactly
// what it held at that moment of an unbroken run (nothing saved before is lost, no half file), every
// file in it must read back, and the next start must come up sane.
//
// A reference run records every moment and the folder after it; each kill run is the same script
// in a forked child that kills itself at its k-th moment. The script is the same every time: the
// headless platform has a fake clock and a fixed seed.
//
// ./test runs the first and last moments and every tenth between, and a few random kills. The
// whole run (every moment, 200 random kills), from build/tests/crash/work:
//   PLOKS_CRASH_ALL=1 ../crash_tests
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "board/board.h"
#include "game/progress_file.h"
#include "shell/ini.h"
#include "support/forked.h"
#include "support/menu_player.h"

namespace {

namespace fs = std::filesystem;
using Folder = std::map<std::string, std::string>;  // game path -> bytes

bool isTempFile(const std::string& name) {
  // ".<file>.XXXXXX": a replacement's temporary file.
  return name.size() > 8 && name[0] == '.' && name[name.size() - 7] == '.';
}

// Every file of the folder but temporary files and the failure log (a log, not a save).
Folder readFolder(const fs::path& root) {
  Folder folder;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file()) continue;
    const std::string name = entry.path().filename().string();
    if (isTempFile(name) || name == "gerr.log") continue;
    std::ifstream in(entry.path(), std::ios::binary);
    folder[fs::relative(entry.path(), root).generic_string()] = {std::istreambuf_iterator<char>(in),
                                                                 {}};
  }
  return folder;
}

void writeFolder(const Folder& folder, const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  for (const auto& [name, bytes] : folder) out << name << '\n' << bytes.size() << '\n' << bytes;
}

Folder loadFolder(const fs::path& file) {
  Folder folder;
  std::ifstream in(file, std::ios::binary);
  std::string name;
  size_t size = 0;
  while (std::getline(in, name) && in >> size && in.get() == '\n') {
    std::string bytes(size, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(size));
    folder[name] = bytes;
  }
  return folder;
}

std::string describe(const Folder& a, const Folder& b) {
  std::string text;
  for (const auto& [name, bytes] : a)
    if (!b.contains(name)) text += " +" + name;
    else if (b.at(name) != bytes) text += " ~" + name;
  for (const auto& [name, bytes] : b)
    if (!a.contains(name)) text += " -" + name;
  return text;
}

// An INI file as the game writes it: whole lines ending in CR LF, each a section, a key=value or
// empty.
bool iniParses(const std::string& text) {
  if (!text.empty() && !text.ends_with("\r\n")) return false;
  size_t p = 0;
  while (p < text.size()) {
    size_t end = text.find("\r\n", p);
    const std::string line = text.substr(p, end - p);
    p = end + 2;
    if (line.empty()) continue;
    if (line.front() == '[' ? line.back() != ']' : line.find('=') == std::string::npos)
      return false;
  }
  return true;
}

// Why a file of the game folder does not read back ("" when it does).
std::string unreadable(const std::string& name, const std::string& bytes) {
  if (name.ends_with(".ini")) return iniParses(bytes) ? "" : "not an INI file";
  if (name.ends_with(".sav"))
    return bytes.size() == PROGRESS_FILE_SIZE ? "" : "progress of " + std::to_string(bytes.size());
  if (name.ends_with(".map")) {
    Board board;
    const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
    return board.loadLevelFromBytes({data, bytes.size()}, name) ? "" : "a board that does not load";
  }
  return "a file the game does not write";
}

struct Moment {
  paths::FileMoment kind;
  std::string file;
};

// The child's side: the moment at which it kills itself, and the reference run's records.
int killAtMoment = -1;
int momentsSeen = 0;
fs::path recordFolder;  // the reference run writes the folder after every moment here
fs::path gameRoot;

void onFileMoment(const fs::path& host, paths::FileMoment moment) {
  ++momentsSeen;
  if (momentsSeen == killAtMoment) ::kill(::getpid(), SIGKILL);
  if (recordFolder.empty()) return;
  std::ofstream(recordFolder / "moments", std::ios::app)
      << static_cast<int>(moment) << ' ' << fs::relative(host, gameRoot).generic_string() << '\n';
  writeFolder(readFolder(gameRoot), recordFolder / std::to_string(momentsSeen));
}

class CrashAtWrites : public MenuPlayer {
 protected:
  static int rowY(int k) { return 190 + 25 * k + 12; }
  void clickAt(int x, int y) {
    fake().injectClick(x, y);
    runSteps(1);
  }

  // A mode started by its main-menu button, a move, and back through the pause menu.
  void playAMoveAndLeave(const char* button) {
    runSteps(30);
    ASSERT_TRUE(clickAway(button));
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
    ASSERT_NO_FATAL_FAILURE(playHintedMove());
    ASSERT_NO_FATAL_FAILURE(leaveTheLevelThroughThePauseMenu());
  }

  // The whole game, from a first start to a level left by closing the window.
  void playTheWholeGame() {
    ASSERT_NO_FATAL_FAILURE(startAsANewPlayer("Ann"));

    // Quest: level 1 won, level 2 lost on time and played again, then left mid-way.
    ASSERT_NO_FATAL_FAILURE(startTheFirstEpisode());
    ASSERT_NO_FATAL_FAILURE(playHintedMove());
    ASSERT_NO_FATAL_FAILURE(winByCodeWord());
    ASSERT_TRUE(clickAway("next"));
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
    fake().injectText("ploktime");
    ASSERT_TRUE(waitFor("timeup"));
    ASSERT_TRUE(clickAway("yes"));
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
    ASSERT_NO_FATAL_FAILURE(playHintedMove());
    ASSERT_NO_FATAL_FAILURE(leaveTheLevelThroughThePauseMenu());

    // A puzzle solved, the next one left; an action level left after a move.
    runSteps(30);
    ASSERT_TRUE(clickAway("puzzle"));
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
    ASSERT_NO_FATAL_FAILURE(playHintedMove());
    fake().injectText("plokwin");
    ASSERT_TRUE(waitFor("puzzlesolved"));
    runSteps(200);
    fake().injectKey(' ');
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
    ASSERT_NO_FATAL_FAILURE(leaveTheLevelThroughThePauseMenu());
    ASSERT_NO_FATAL_FAILURE(playAMoveAndLeave("action"));

    // Options: the music off, full screen on.
    runSteps(30);
    ASSERT_TRUE(clickAway("options"));
    runSteps(30);
    Control* music = control("music");
    ASSERT_NE(music, nullptr);
    fake().injectDrag(music->x + music->width / 2, music->y + music->height / 2, music->x - 40,
                      music->y + music->height / 2);
    runSteps(1);
    ASSERT_TRUE(clickControl("fullscreen"));
    runSteps(1);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("mainmenu"));

    // A second player, who plays an action level; Ann chosen again; the second player deleted.
    runSteps(30);
    clickAt(513, 138);
    ASSERT_TRUE(waitFor("profilemenu"));
    runSteps(30);
    clickAt(500, rowY(0));
    ASSERT_TRUE(waitFor("editname"));
    fake().injectText("Bob");
    runSteps(1);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("profilemenu"));
    ASSERT_STREQ(PlayerName.c_str(), "Bob");
    clickAt(500, rowY(2));
    clickAt(500, rowY(2));
    ASSERT_TRUE(waitFor("mainmenu"));
    ASSERT_NO_FATAL_FAILURE(playAMoveAndLeave("action"));
    runSteps(30);
    clickAt(513, 138);
    ASSERT_TRUE(waitFor("profilemenu"));
    runSteps(30);
    clickAt(500, rowY(1));
    clickAt(500, rowY(1));
    ASSERT_TRUE(waitFor("mainmenu"));
    ASSERT_STREQ(PlayerName.c_str(), "Ann");
    runSteps(30);
    clickAt(513, 138);
    ASSERT_TRUE(waitFor("profilemenu"));
    runSteps(30);
    clickAt(500, rowY(2));
    ASSERT_TRUE(clickAway("delete"));
    ASSERT_TRUE(waitFor("deletedialog"));
    runSteps(30);
    ASSERT_TRUE(clickAway("yes"));
    ASSERT_TRUE(waitFor("profilemenu"));
    ASSERT_TRUE(clickAway("cancel"));
    ASSERT_TRUE(waitFor("mainmenu"));

    // The saved quest continued, the run lost (a high score), then a level left by closing the
    // window mid-way.
    runSteps(30);
    ASSERT_TRUE(clickAway("quest"));
    ASSERT_TRUE(waitFor("continue"));
    runSteps(30);
    ASSERT_TRUE(clickAway("ok"));
    ASSERT_TRUE(waitFor("game"));
    ASSERT_NO_FATAL_FAILURE(playHintedMove());
    fake().injectText("plokdead");
    ASSERT_TRUE(waitFor("gameover"));
    EXPECT_NE(get("game.ini").find("name0=Ann\r\n"), std::string::npos);  // saved at once
    ASSERT_TRUE(clickAway("yes"));
    ASSERT_NO_FATAL_FAILURE(clickThroughTheIntro());
    ASSERT_NO_FATAL_FAILURE(playHintedMove());
    fake().injectClose();
    EXPECT_FALSE(runSteps(10));
    EXPECT_TRUE(gameQuit());
  }

  // Starts the game again on what a kill left and checks it comes up sane: the player of
  // profiles.ini, and each saved level resumes into a board that does not end by itself.
  void startAgain() {
    ASSERT_TRUE(startGame());
    ASSERT_EQ(currentMenuName(), "logo");
    runSteps(10);
    ASSERT_TRUE(clickAway("start"));
    const std::string profiles = get("profiles.ini");
    if (profiles.find("\r\n0=") == std::string::npos) {
      ASSERT_TRUE(waitFor("editname", 60)) << currentMenuName() << " with " << profiles;
      return;
    }
    ASSERT_TRUE(waitFor("mainmenu", 60)) << currentMenuName();
    ASSERT_FALSE(PlayerName.empty());
    ASSERT_NE(profiles.find("=" + std::string(PlayerName.view()) + "\r\n"), std::string::npos);
    for (BoardMode mode : {MODE_QUEST, MODE_ACTION}) {
      SCOPED_TRACE(mode);
      runSteps(30);
      if (mode == MODE_QUEST) {
        // Through the map, as a player: its question continues a quest under way.
        ASSERT_TRUE(clickAway("quest"));
        for (int s = 0; s < 100 && currentMenuName() != "continue"; ++s) runSteps(1);
        runSteps(30);
        ASSERT_TRUE(clickAway(currentMenuName() == "continue" ? "ok" : "episode1"));
      } else {
        ASSERT_TRUE(clickAway("action"));
      }
      ASSERT_TRUE(waitFor("readyintro")) << currentMenuName();
      GameScreen* g = gameScreen();
      EXPECT_GT(g->board.plokCount(), 0);
      if (mode == MODE_QUEST) {
        // A level resumes with lives, with time and with cells left to clear: never the board
        // of a level that had ended.
        EXPECT_GT(g->lives, 0);
        EXPECT_GT(g->board.timeLeft, 0);
        EXPECT_FALSE(g->board.goalReached());
        // ... and the board is one of the saved level: its cells are the level file's.
        Board level;
        ASSERT_TRUE(level.loadLevel(questLevelPath(g->levelNumber)));
        int sameCells = 0;
        for (int i = 0; i < MAX_CELLS; ++i)
          sameCells += level.cells[static_cast<size_t>(i)].exists ==
                       g->board.cells[static_cast<size_t>(i)].exists;
        EXPECT_EQ(sameCells, MAX_CELLS) << "a board of another level at level " << g->levelNumber;
      }
      currentMenu()->closeDialog();
      g->setTutorialBox(nullptr);
      runSteps(100);  // two seconds of play without a move: the level goes on
      EXPECT_FALSE(g->board.levelFinished);
      EXPECT_TRUE(currentMenuName() == "game" || currentMenuName().starts_with("tip"))
          << currentMenuName();
      g->quitToMainMenu();
      ASSERT_TRUE(waitFor("mainmenu"));
    }
    endGame();
  }

  // Empties the game folder but for the settings every run starts from.
  void freshFolder() {
    if (settings.empty()) settings = get("game.ini");
    iniRelease();
    fs::remove_all(root);
    fs::create_directories(root);
    put("game.ini", settings);
  }

  // The reference run: every moment, and the folder after each (index 0: before the start).
  void recordTheReferenceRun() {
    recordFolder = root.parent_path() / (root.filename().string() + "_reference");
    fs::remove_all(recordFolder);
    fs::create_directories(recordFolder);
    gameRoot = root;
    freshFolder();
    initial = readFolder(root);
    const auto start = std::chrono::steady_clock::now();
    const int status = runInChild([&] {
      paths::setFileMomentHook(onFileMoment);
      playTheWholeGame();
    });
    runMicros = std::chrono::duration_cast<std::chrono::microseconds>(
                    std::chrono::steady_clock::now() - start)
                    .count();
    ASSERT_EQ(status, 0) << "the reference run failed";
    std::ifstream in(recordFolder / "moments");
    for (int kind; in >> kind;) {
      Moment m{static_cast<paths::FileMoment>(kind), {}};
      in.ignore(1);
      std::getline(in, m.file);
      moments.push_back(m);
    }
    states.push_back(initial);
    for (size_t k = 1; k <= moments.size(); ++k)
      states.push_back(loadFolder(recordFolder / std::to_string(k)));
    final = readFolder(root);
    recordFolder.clear();
  }

  // What every kill must leave: files that read back, and a start that comes up sane.
  void checkWhatTheKillLeft(const Folder& left, const std::string& what) {
    for (const auto& [name, bytes] : left) {
      const std::string why = unreadable(name, bytes);
      EXPECT_EQ(why, "") << what << ": " << name;
    }
    const Folder before = readFolder(root);
    const int status = runInChild([&] { startAgain(); });
    EXPECT_EQ(status, 0) << what << ": the next start";
    // The start after the kill loses nothing either.
    const Folder after = readFolder(root);
    for (const auto& [name, bytes] : before)
      if (name != "game.ini" && !name.ends_with(".map") && !name.ends_with(".sav"))
        EXPECT_TRUE(after.contains(name)) << what << ": " << name << " lost at the next start";
  }

  void killAt(int k) {
    freshFolder();
    gameRoot = root;
    const int status = runInChild([&] {
      killAtMoment = k;
      paths::setFileMomentHook(onFileMoment);
      playTheWholeGame();
    });
    const Moment& m = moments[static_cast<size_t>(k - 1)];
    const std::string what = "killed at moment " + std::to_string(k) + " (" +
                             std::to_string(static_cast<int>(m.kind)) + " " + m.file + ")";
    ASSERT_EQ(status, 1000 + SIGKILL) << what;
    const Folder left = readFolder(root);
    EXPECT_TRUE(left == states[static_cast<size_t>(k)])
        << what << ": the folder differs from the run's at that moment:"
        << describe(left, states[static_cast<size_t>(k)]);
    checkWhatTheKillLeft(left, what);
    ++killsAtMoments;
  }

  void killAfter(int micros) {
    freshFolder();
    const int status = runInChild([&] { playTheWholeGame(); }, micros);
    const std::string what = "killed after " + std::to_string(micros) + " us";
    if (status != 1000 + SIGKILL) {
      EXPECT_EQ(status, 0) << what;  // the run had ended on its own
    }
    const Folder left = readFolder(root);
    bool known = false;
    for (const Folder& state : states) known = known || left == state;
    EXPECT_TRUE(known) << what << ": the folder is none of the run's:" << describe(left, final);
    checkWhatTheKillLeft(left, what);
    ++randomKills;
  }

  static bool everything() {
    const char* all = std::getenv("PLOKS_CRASH_ALL");
    return all && *all && *all != '0';
  }

  std::string settings;  // game.ini as every run starts with it
  Folder initial, final;
  std::vector<Moment> moments;
  std::vector<Folder> states;
  int64_t runMicros = 0;
  int killsAtMoments = 0, randomKills = 0;
};

TEST_F(CrashAtWrites, EveryMomentAFileChanges) {
  ASSERT_NO_FATAL_FAILURE(recordTheReferenceRun());
  const int count = static_cast<int>(moments.size());
  ASSERT_GT(count, 20);
  // The unbroken run ends with a player, progress and a high score on disk.
  EXPECT_TRUE(final.contains("data/profiles/Ann.sav"));
  EXPECT_FALSE(final.contains("data/profiles/Bob.sav"));
  EXPECT_NE(final.at("game.ini").find("name0=Ann\r\n"), std::string::npos);
  // ./test: the first and last moments and every tenth between; all of them on demand.
  for (int k = 1; k <= count; ++k)
    if (everything() || k <= 5 || k > count - 5 || k % 10 == 0) killAt(k);
  std::printf("[ crash    ] %d moments in the run, killed at %d of them\n", count, killsAtMoments);
}

TEST_F(CrashAtWrites, RandomMoments) {
  ASSERT_NO_FATAL_FAILURE(recordTheReferenceRun());
  std::mt19937 random(20261217);
  const int kills = everything() ? 200 : 4;
  for (int i = 0; i < kills; ++i)
    killAfter(static_cast<int>(std::uniform_int_distribution<int64_t>(0, runMicros)(random)));
  std::printf("[ crash    ] %d random kills over a run of %lld ms\n", randomKills,
              static_cast<long long>(runMicros / 1000));
}

}  // namespace
