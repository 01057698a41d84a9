// SPDX-License-Identifier: MIT
// Merging a mode into the stored progress, and the per-profile and level paths.
#include <gtest/gtest.h>

#include <string_view>
#include <type_traits>
#include <vector>

#include "board/board_types.h"
#include "game/progress_file.h"

// mergeModeBlock writes the chosen mode's block from current into stored, but the quest's highest
// level becomes the larger of the two, and that value is returned. Traced: stored 9 and current 7
// give 9 while quest.level still takes 7; current 12 then gives 12. The action block keeps its
// stored 4 against current's 99, and merging the puzzle mode only carries puzzleLevel 6 across.
TEST(ProgressFile, SavingAModeKeepsTheHighestQuestLevel) {
  ProgressRecord stored;
  stored.quest.highestLevel = 9;
  stored.action.level = 4;
  ProgressRecord current;
  current.quest.level = 7;
  current.quest.highestLevel = 7;
  current.action.level = 99;
  EXPECT_EQ(mergeModeBlock(stored, MODE_QUEST, current), 9);
  EXPECT_EQ(stored.quest.highestLevel, 9);
  EXPECT_EQ(stored.quest.level, 7);
  EXPECT_EQ(stored.action.level, 4);  // other blocks untouched
  current.quest.highestLevel = 12;
  EXPECT_EQ(mergeModeBlock(stored, MODE_QUEST, current), 12);
  current.puzzleLevel = 6;
  mergeModeBlock(stored, MODE_PUZZLE, current);
  EXPECT_EQ(stored.puzzleLevel, 6);
  EXPECT_EQ(stored.action.level, 4);
}

// A usable name yields data\profiles\<name>.sav and, for the action mode, <name>action.map. The
// puzzle mode has no snapshot path even for a good name. Every rejected name here, whether it has
// separators, a drive colon, wildcards, quotes, angle brackets, a pipe, a tab, or is empty or
// "..", leaves progress() empty. It also makes snapshotPath return false and clear its out string.
TEST(ProgressFile, ProfilePathsRefuseUnsafeNames) {
  const ProfileFiles bob("Bob");
  EXPECT_TRUE(bob.usable());
  EXPECT_EQ(bob.progress(), "data\\profiles\\Bob.sav");
  std::string path;
  EXPECT_TRUE(snapshotPath(bob, MODE_ACTION, path));
  EXPECT_EQ(path, "data\\profiles\\Bobaction.map");
  EXPECT_FALSE(snapshotPath(bob, MODE_PUZZLE, path));
  for (const char* bad : {"..\\levels\\base", "a/b", "c:", "x*", "q?", "\"", "<", ">", "|", "",
                          "..", "tab\there", "data\\profiles\\Bob.sav"}) {
    SCOPED_TRACE(bad);
    const ProfileFiles files(bad);
    EXPECT_FALSE(files.usable());
    EXPECT_TRUE(files.progress().empty());
    EXPECT_FALSE(snapshotPath(files, MODE_QUEST, path));
    EXPECT_TRUE(path.empty());
  }
  // Names may be up to 63 characters: 63 passes and 64 is refused.
  EXPECT_TRUE(ProfileFiles(std::string(63, 'a')).usable());
  EXPECT_FALSE(ProfileFiles(std::string(64, 'a')).usable());
  EXPECT_TRUE(ProfileFiles("J\xE9r\xF4me").usable());  // Latin-1 letters are fine
  // A name is not a set of files: only an explicit ProfileFiles(name) is.
  static_assert(!std::is_convertible_v<const char*, ProfileFiles>);
  static_assert(!std::is_convertible_v<std::string_view, ProfileFiles>);
}

// A name is refused if it is itself unusable, or if it equals an earlier accepted name with ASCII
// letters compared without case. Only the first acceptable spelling counts. Latin-1 letters are
// not folded, so "J\xC9R\xD4ME" stands apart from "J\xE9r\xF4me" while "j\xE9r\xF4me" does not. A
// trailing space makes "ann " distinct.
TEST(ProgressFile, ProfilesWhoseNamesDifferOnlyInCapitalsAreRefusedAfterTheFirst) {
  struct Case {
    std::vector<std::string_view> names;
    std::vector<bool> refused;
  } cases[] = {
      {{"Bob", "bob"}, {false, true}},
      {{"bob", "Bob", "BOB", "Ann"}, {false, true, true, false}},
      // A refused name does not refuse its other spellings: the first acceptable one counts.
      {{"a/b", "A/B"}, {true, true}},
      {{"", "x", "X", "y"}, {true, false, true, false}},
      {{"J\xE9r\xF4me", "j\xE9r\xF4me", "J\xC9R\xD4ME"}, {false, true, false}},  // ASCII only
      {{"Ann", "Anne", "ann "}, {false, false, false}},
      {{}, {}},
  };
  // The result has one flag per input name, in order, and an empty list gives an empty result.
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.names));
    EXPECT_EQ(refusedProfileNames(c.names), c.refused);
  }
}

// Quest and puzzle paths append the level number. baseLevelPath returns a path only for modes with
// a base map and null for the quest.
TEST(ProgressFile, LevelFileNames) {
  EXPECT_EQ(questLevelPath(12), "data\\LEVELS\\QUEST\\level12.map");
  EXPECT_EQ(puzzleLevelPath(3), "data\\LEVELS\\PUZZLE\\puzzle3.map");
  EXPECT_STREQ(baseLevelPath(MODE_CUBE), "data\\levels\\basecube.map");
  EXPECT_EQ(baseLevelPath(MODE_QUEST), nullptr);
}
