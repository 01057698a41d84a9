// SPDX-License-Identifier: MIT
// The 48-byte progress file: every field in its place, saturation, and short or long files.
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "level_format/progress_records.h"

TEST(ProgressRecords, FieldsRoundTripInTheirPlaces) {
  ProgressRecord r;
  r.puzzleLevel = 7;
  r.action = {12, 70000, 3, 125, 4, 900, 800, 2, 0, 0};
  r.quest = {9, 123456, 5, 88, 6, 4321, 0, 3, 4, 12};
  r.cube = {4, 555, 0, 61, 1, 77, 300, 1, 0, 0};
  r.tipsDisabled = true;
  r.shownTips = 0x0105;
  auto bytes = serializeProgress(r);
  EXPECT_EQ(bytes[0], 7);
  EXPECT_EQ(bytes[1], 12);
  EXPECT_EQ(bytes[2], 0x01);  // 70000 = 0x011170, big-endian
  EXPECT_EQ(bytes[3], 0x11);
  EXPECT_EQ(bytes[4], 0x70);
  EXPECT_EQ(bytes[16], 9);     // quest level
  EXPECT_EQ(bytes[30], 12);    // quest highest level
  EXPECT_EQ(bytes[31], 4);     // cube level
  EXPECT_EQ(bytes[45], 1);     // tips disabled
  EXPECT_EQ(bytes[46], 0x01);  // the tips shown, big-endian
  EXPECT_EQ(bytes[47], 0x05);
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
  EXPECT_EQ(back.shownTips, 0x0105);
}

TEST(ProgressRecords, NumbersSaturateAndLevelZeroReadsAsOne) {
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

TEST(ProgressRecords, ShortFileKeepsTheFieldsItHas) {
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

TEST(ProgressRecords, FilesOfEveryLengthReadWhatTheyHold) {
  ProgressRecord r;
  r.quest.level = 33;
  r.tipsDisabled = true;
  r.shownTips = 3;
  auto full = serializeProgress(r);
  for (size_t n = 0; n <= full.size(); ++n) {
    ProgressRecord back = parseProgress(std::span<const uint8_t>(full.data(), n));
    EXPECT_EQ(back.quest.level, n > 16 ? 33 : 1) << n;
    // A 46-byte file, as written before the shown tips were kept, keeps its tips choice.
    EXPECT_EQ(back.hasTipsByte, n >= 46) << n;
    EXPECT_EQ(back.tipsDisabled, n >= 46) << n;
    EXPECT_EQ(back.shownTips, n == full.size() ? 3 : 0) << n;
  }
  std::vector<uint8_t> longer(full.begin(), full.end());
  longer.resize(200, 0xFF);  // extra bytes are ignored
  EXPECT_EQ(parseProgress(longer).quest.level, 33);
}
