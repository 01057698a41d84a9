// Merging a mode into the stored progress, and the per-profile and level paths.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "board/board_types.h"
#include "game/progress_file.h"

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

TEST(ProgressFile, ProfilePathsRefuseUnsafeNames) {
  std::string path;
  EXPECT_TRUE(profilePath("Bob", ".sav", path));
  EXPECT_EQ(path, "data\\profiles\\Bob.sav");
  EXPECT_TRUE(snapshotPath("Bob", MODE_ACTION, path));
  EXPECT_EQ(path, "data\\profiles\\Bobaction.map");
  EXPECT_FALSE(snapshotPath("Bob", MODE_PUZZLE, path));
  for (const char* bad :
       {"..\\levels\\base", "a/b", "c:", "x*", "q?", "\"", "<", ">", "|", "", "..", "tab\there"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(profilePath(bad, ".sav", path));
    EXPECT_TRUE(path.empty());
  }
  EXPECT_TRUE(profilePath(std::string(63, 'a'), ".sav", path));
  EXPECT_FALSE(profilePath(std::string(64, 'a'), ".sav", path));
  EXPECT_TRUE(profilePath("J\xE9r\xF4me", ".sav", path));  // Latin-1 letters are fine
}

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
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.names));
    EXPECT_EQ(refusedProfileNames(c.names), c.refused);
  }
}

TEST(ProgressFile, LevelFileNames) {
  EXPECT_EQ(questLevelPath(12), "data\\LEVELS\\QUEST\\level12.map");
  EXPECT_EQ(puzzleLevelPath(3), "data\\LEVELS\\PUZZLE\\puzzle3.map");
  EXPECT_STREQ(baseLevelPath(MODE_CUBE), "data\\levels\\basecube.map");
  EXPECT_EQ(baseLevelPath(MODE_QUEST), nullptr);
}
