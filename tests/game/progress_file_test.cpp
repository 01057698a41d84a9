// The 46-byte progress file and the per-profile paths.
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "board/board_types.h"
#include "game/progress_file.h"

TEST(ProgressFile, FieldsRoundTripInTheirPlaces) {
  ProgressRecord r;
  r.puzzleLevel = 7;
  r.action = {12, 70000, 3, 125, 4, 900, 800, 2, 0, 0};
  r.quest = {9, 123456, 5, 88, 6, 4321, 0, 3, 4, 12};
  r.cube = {4, 555, 0, 61, 1, 77, 300, 1, 0, 0};
  r.tipsDisabled = true;
  auto bytes = serializeProgress(r);
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes[1], 12);
  EXPECT_EQ(bytes[2], 0x01);  // 70000 = 0x011170, big-endian
  EXPECT_EQ(bytes[3], 0x11);
  EXPECT_EQ(bytes[4], 0x70);
  EXPECT_EQ(bytes[16], 9);   // quest level
  EXPECT_EQ(bytes[30], 12);  // quest highest level
  EXPECT_EQ(bytes[31], 4);   // cube level
  EXPECT_EQ(bytes[45], 1);   // tips disabled
  ProgressRecord back = parseProgress(bytes);
  EXPECT_EQ(back.puzzleLevel, 7);
  EXPECT_EQ(back.action.score, 70000);
  EXPECT_EQ(back.action.progress, 800);
  EXPECT_EQ(back.quest.lives, 4);
  EXPECT_EQ(back.quest.highestLevel, 12);
  EXPECT_EQ(back.cube.progress, 300);
  EXPECT_EQ(back.cube.diamonds, 1);
  EXPECT_TRUE(back.hasTipsByte);
  EXPECT_TRUE(back.tipsDisabled);
}

TEST(ProgressFile, NumbersSaturateAndLevelZeroReadsAsOne) {
  ProgressRecord r;
  r.action.level = 256;
  r.quest.wands = 300;
  r.quest.score = 20000000;
  r.quest.seconds = -5;
  auto bytes = serializeProgress(r);
  EXPECT_EQ(bytes[1], 255);
  EXPECT_EQ(bytes[17], 0xFF);  // quest score 16777215
  EXPECT_EQ(bytes[18], 0xFF);
  EXPECT_EQ(bytes[19], 0xFF);
  EXPECT_EQ(bytes[20], 255);  // quest wands
  EXPECT_EQ(bytes[21], 0);    // quest time: negative writes 0
  EXPECT_EQ(bytes[22], 0);
  bytes[1] = 0;  // an action level that wrapped in an old file
  EXPECT_EQ(parseProgress(bytes).action.level, 1);
}

TEST(ProgressFile, ShortFileKeepsTheFieldsItHas) {
  ProgressRecord r;
  r.puzzleLevel = 5;
  r.action.level = 3;
  r.action.score = 1000;
  auto bytes = serializeProgress(r);
  // Cut inside the action score: puzzle and action level are read, the score keeps its default.
  ProgressRecord cut = parseProgress(std::span<const uint8_t>(bytes.data(), 4));
  EXPECT_EQ(cut.puzzleLevel, 5);
  EXPECT_EQ(cut.action.level, 3);
  EXPECT_EQ(cut.action.score, 0);
  EXPECT_EQ(cut.quest.level, 1);
  EXPECT_FALSE(cut.hasTipsByte);
  ProgressRecord none = parseProgress({});
  EXPECT_EQ(none.quest.level, 1);
  EXPECT_EQ(none.quest.highestLevel, 0);
}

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
  for (const char* bad : {"..\\levels\\base", "a/b", "c:", "x*", "q?", "\"", "<", ">", "|", "", "..",
                          "tab\there"}) {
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

TEST(ProgressFile, FilesOfEveryLengthReadWhatTheyHold) {
  ProgressRecord r;
  r.quest.level = 33;
  auto full = serializeProgress(r);
  for (size_t n = 0; n <= full.size(); ++n) {
    ProgressRecord back = parseProgress(std::span<const uint8_t>(full.data(), n));
    EXPECT_EQ(back.quest.level, n > 16 ? 33 : 1) << n;
    EXPECT_EQ(back.hasTipsByte, n == full.size());
  }
  std::vector<uint8_t> longer(full.begin(), full.end());
  longer.resize(200, 0xFF);  // extra bytes are ignored
  EXPECT_EQ(parseProgress(longer).quest.level, 33);
}
