// SPDX-License-Identifier: MIT
// Level and progress files on disk, through the game's paths: atomic writes, defaults for missing
// files, and snapshots that do not parse being refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "board/simulation.h"
#include "board_fixture.h"
#include "game/level_choice.h"
#include "game/progress_file.h"
#include "platform/paths.h"

namespace {

// Each test gets its own board_files folder under the working directory, and the game's paths are
// rooted there, so profile and snapshot files land only inside it.
class FileIo : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::current_path() / "board_files";
    // The folder is wiped before it is made again, so files left by an earlier test or run cannot
    // be read back as stored progress.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "data" / "profiles");
    paths::setRoots(root_);
  }
  std::filesystem::path root_;
};

}  // namespace

TEST_F(FileIo, ProgressSurvivesARoundTripAndMissingFilesGiveDefaults) {
  const ProfileFiles nobody("nobody");
  // "nobody" has no file yet, so these reads show the defaults: quest level 1, tips enabled and no
  // tip shown.
  EXPECT_EQ(readProfileProgress(nobody).quest.level, 1);
  EXPECT_TRUE(readProfileTips(nobody).enabled);
  EXPECT_EQ(readProfileTips(nobody).shown, 0);

  const ProfileFiles ann("Ann");
  TestBoard t({"0123", "4567"});
  ProgressRecord r;
  r.quest.level = 14;
  r.quest.highestLevel = 17;
  int highest = 0;
  // A return of 0 means the save succeeded; MODE_QUEST also writes the quest snapshot from
  // t.board, which is one of the two files counted at the end.
  ASSERT_EQ(saveProfileProgress(ann, MODE_QUEST, r, t.board, TipsRecord{false, 0b101}, highest), 0);
  // The exact size is checked, so any change to the layout of the progress file fails here.
  EXPECT_EQ(std::filesystem::file_size(root_ / "data" / "profiles" / "Ann.sav"), 48u);
  ProgressRecord back = readProfileProgress(ann);
  EXPECT_EQ(back.quest.level, 14);
  EXPECT_EQ(back.quest.highestLevel, 17);
  EXPECT_FALSE(readProfileTips(ann).enabled);
  EXPECT_EQ(readProfileTips(ann).shown, 0b101);
  // The tips alone are written over the stored progress, which stays.
  ASSERT_EQ(writeProfileTips(ann, TipsRecord{true, 0b111}), 0);
  EXPECT_EQ(readProfileProgress(ann).quest.level, 14);
  EXPECT_TRUE(readProfileTips(ann).enabled);
  EXPECT_EQ(readProfileTips(ann).shown, 0b111);
  // A name containing a slash is refused with -1 rather than written into another folder.
  EXPECT_EQ(writeProfileTips(ProfileFiles("a/b"), TipsRecord{}), -1);
  // No temporary file is left beside the progress and the snapshot.
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(root_ / "data" / "profiles")) {
    (void)e;
    ++files;
  }
  // The two entries are Ann.sav and Annquest.map, the snapshot written by the quest save above.
  EXPECT_EQ(files, 2);
}

TEST_F(FileIo, SnapshotRoundTripAndTruncatedSnapshotRefused) {
  TestBoard t({"0123", "45a7", "R#01"}, MODE_QUEST, {"1---", "-L--", "----"});
  t.board.timeTotal = 75000;
  std::string snap;
  // snapshotPath fills snap with the profile's quest snapshot path, which is the Annquest.map file
  // cut short below.
  ASSERT_TRUE(snapshotPath(ProfileFiles("Ann"), MODE_QUEST, snap));
  ASSERT_EQ(t.board.saveLevel(snap), 0);
  Board loaded;
  ASSERT_TRUE(loaded.loadLevel(snap));
  loaded.applyLocks();
  EXPECT_EQ(boardText(loaded), boardText(t.board));
  EXPECT_EQ(loaded.plokAt(5)->lock, 1);
  EXPECT_EQ(loaded.plokAt(6)->special, SPECIAL_TELEPORT);
  EXPECT_EQ(loaded.goal, 1);
  EXPECT_EQ(loaded.timeTotal, 75000);

  // Cut the file short: it no longer loads, and the board keeps what it had.
  const auto host = root_ / "data" / "profiles" / "Annquest.map";
  // Three bytes are removed from the end, so the file still exists but its last record is
  // incomplete.
  std::filesystem::resize_file(host, std::filesystem::file_size(host) - 3);
  EXPECT_FALSE(loaded.loadLevel(snap));
  // The failed load leaves the board as it was after the good load, not partly overwritten.
  EXPECT_EQ(boardText(loaded), boardText(t.board));
  // A path to a missing file and an empty path are both refused.
  EXPECT_FALSE(loaded.loadLevel("data\\profiles\\missing.map"));
  EXPECT_FALSE(loaded.loadLevel(""));

  Simulation sim;
  // The simulation's own loader refuses the same truncated snapshot.
  EXPECT_FALSE(sim.loadLevelFile(snap));
}

TEST_F(FileIo, SavingAModeWritesSnapshotThenProgressAndKeepsTheHighestLevel) {
  TestBoard t({"0123", "4567"});
  ProgressRecord first;
  first.quest.level = 9;
  first.quest.highestLevel = 9;
  first.action.level = 3;
  int highest = 0;
  const ProfileFiles ann("Ann");
  // The action save is written first and the quest save second, so both snapshots Annaction.map
  // and Annquest.map exist afterwards.
  ASSERT_EQ(saveProfileProgress(ann, MODE_ACTION, first, t.board, TipsRecord{}, highest), 0);
  ASSERT_EQ(saveProfileProgress(ann, MODE_QUEST, first, t.board, TipsRecord{false, 0}, highest), 0);
  // highest comes back as 9, the highestLevel of the record that was just saved.
  EXPECT_EQ(highest, 9);
  ProgressRecord later = first;
  later.quest.level = 7;
  later.quest.highestLevel = 7;
  // This save carries a lower highestLevel of 7 than the one stored.
  ASSERT_EQ(saveProfileProgress(ann, MODE_QUEST, later, t.board, TipsRecord{false, 0}, highest), 0);
  EXPECT_EQ(highest, 9);  // the game screen learns the stored, higher value
  ProgressRecord stored = readProfileProgress(ann);
  EXPECT_EQ(stored.quest.level, 7);
  // The level follows the newer record (7), while highestLevel keeps the stored maximum (9).
  EXPECT_EQ(stored.quest.highestLevel, 9);
  EXPECT_EQ(stored.action.level, 3);
  // The last saves passed TipsRecord{false, 0}, so the stored progress has the tips disabled.
  EXPECT_TRUE(stored.tipsDisabled);
  EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "profiles" / "Annquest.map"));
  EXPECT_TRUE(std::filesystem::exists(root_ / "data" / "profiles" / "Annaction.map"));
  EXPECT_TRUE(deleteSnapshot(ann, MODE_QUEST));
  EXPECT_FALSE(std::filesystem::exists(root_ / "data" / "profiles" / "Annquest.map"));
  // A name that would leave the profiles folder touches no file.
  const ProfileFiles outside("..\\levels\\base");
  EXPECT_EQ(saveProfileProgress(outside, MODE_QUEST, later, t.board, TipsRecord{}, highest), -1);
  EXPECT_FALSE(deleteSnapshot(outside, MODE_ACTION));
  // Reading a refused name gives the defaults, as for a profile with no file.
  EXPECT_EQ(readProfileProgress(ProfileFiles("a/b")).quest.level, 1);
}

TEST_F(FileIo, LevelChoosersFallBackToMenus) {
  std::filesystem::create_directories(root_ / "data" / "levels" / "quest");
  std::filesystem::create_directories(root_ / "data" / "levels" / "puzzle");
  // Only quest level 3 and puzzle 2 get files, so quest level 4 and puzzle 3 have none and must
  // fall back to a menu.
  std::ofstream(root_ / "data" / "levels" / "quest" / "level3.map") << "x";
  std::ofstream(root_ / "data" / "levels" / "puzzle" / "puzzle2.map") << "x";
  struct Case {
    bool next;
    BoardMode mode;
    int level;
    const char* path;
    const char* menu;
  } cases[] = {
      {false, MODE_QUEST, 3, "data\\LEVELS\\QUEST\\level3.map", nullptr},
      {false, MODE_QUEST, 4, "", "mainmenu"},
      {false, MODE_PUZZLE, 2, "data\\LEVELS\\PUZZLE\\puzzle2.map", nullptr},
      {false, MODE_PUZZLE, 3, "", "mainmenu"},
      {true, MODE_PUZZLE, 3, "", "winpuzzle"},
      {true, MODE_QUEST, 41, "", "mainmenu"},
      {true, MODE_ACTION, 7, "data\\levels\\baseaction.map", nullptr},
      {false, MODE_CUBE, 1, "data\\levels\\basecube.map", nullptr},
  };
  // next selects chooseNextLevel, otherwise chooseStartLevel; every case with an empty path
  // expects a menu, and every case with a path expects none.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.level << " next " << c.next);
    LevelChoice choice =
        c.next ? chooseNextLevel(c.mode, c.level) : chooseStartLevel(c.mode, c.level);
    // Action level 7 and cube level 1 both get the base map of their mode, whatever the level
    // number.
    EXPECT_EQ(choice.path, c.path);
    // STREQ compares the menu text, since choice.menu is a C string.
    if (c.menu) {
      ASSERT_NE(choice.menu, nullptr);
      EXPECT_STREQ(choice.menu, c.menu);
    } else {
      EXPECT_EQ(choice.menu, nullptr);
    }
  }
}
