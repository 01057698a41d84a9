// SPDX-License-Identifier: MIT
// The tables of the modes: level labels, the times the result screens show, the kinds and
// targets of the endless levels, the collector's slots.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/board.h"
#include "board/level_settings.h"
#include "game/code_words.h"
#include "game/diamond_collector.h"
#include "game/game_screen.h"

TEST(GameRules, LevelLabels) {
  struct Case {
    BoardMode mode;
    int level;
    const char* label;
  };
  // Quest episodes run 1-5, 6-11, 12-17, 18-24, 25-32 and 33-40; level 24 is in episode 4, which
  // starts at 18, giving 24 - 18 + 1 = 7, hence "4-7". Other modes print the bare number.
  const Case cases[] = {
      {MODE_QUEST, 1, "1-1"},  {MODE_QUEST, 5, "1-5"},  {MODE_QUEST, 6, "2-1"},
      {MODE_QUEST, 11, "2-6"}, {MODE_QUEST, 12, "3-1"}, {MODE_QUEST, 24, "4-7"},
      {MODE_QUEST, 32, "5-8"}, {MODE_QUEST, 33, "6-1"}, {MODE_QUEST, 40, "6-8"},
      {MODE_PUZZLE, 7, "7"},   {MODE_ACTION, 12, "12"}, {MODE_CUBE, 300, "300"},
  };
  for (const Case& c : cases) {
    char text[16];
    formatLevelLabel(text, sizeof text, c.mode, c.level);
    EXPECT_STREQ(text, c.label) << "mode " << c.mode << " level " << c.level;
  }
  // Only the first level of episodes 2 to 6 opens a new episode; level 1 and the levels inside an
  // episode do not.
  for (int level : {6, 12, 18, 25, 33}) EXPECT_TRUE(opensNewEpisode(level)) << level;
  for (int level : {1, 5, 7, 17, 26, 40, 41}) EXPECT_FALSE(opensNewEpisode(level)) << level;
}

TEST(GameRules, MinutesAndSeconds) {
  // Minutes are not padded but seconds are, so 65 gives "1 : 05", 600 gives "10 : 00", and a
  // negative time shows as 0.
  const std::pair<int, const char*> cases[] = {{0, "0 : 00"},  {9, "0 : 09"},    {65, "1 : 05"},
                                               {75, "1 : 15"}, {600, "10 : 00"}, {-3, "0 : 00"}};
  for (const auto& [seconds, text] : cases) {
    char buffer[24];
    formatMinutesSeconds(buffer, sizeof buffer, seconds);
    EXPECT_STREQ(buffer, text) << seconds;
  }
}

TEST(GameRules, EndlessLevelKindsChancesAndTargets) {
  struct Case {
    BoardMode mode;
    int level;
    std::vector<int> kinds;
    int teleport, raduga, target;
  };
  // A chance of -1 marks a mode whose settings leave the preset 7 in place.
  const Case cases[] = {
      {MODE_ACTION, 1, {0, 1, 2, 3, 4}, -1, -1, 900},
      {MODE_ACTION, 6, {0, 1, 2, 3, 4, 6}, -1, -1, 1200},
      {MODE_ACTION, 10, {0, 1, 2, 3, 4, 7}, -1, -1, 1440},  // row 4 (4 3 1 2 0 7), K = 6
      {MODE_ACTION, 40, {0, 1, 2, 3, 4, 5, 6, 7}, -1, -1, 3240},
      {MODE_CUBE, 1, {2, 4}, 0, 0, 900},
      {MODE_CUBE, 6, {2, 3, 4}, 0, 50, 1200},
      {MODE_CUBE, 13, {2, 3, 4, 6}, 30, 50, 1620},
      {MODE_CUBE, 0, {2, 4}, 0, 0, 900},  // a level that wrapped to 0 counts as 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << " level " << c.level);
    Board b;
    // Every kind is allowed and every chance is 7 beforehand, so the checks can tell which values
    // the settings overwrite.
    b.plokAllowed.fill(1);
    b.bonusChance = {7, 7, 7, 7, 7};
    applyEndlessLevelSettings(b, c.mode, c.level);
    std::vector<int> allowed;
    for (int k = 0; k < ORDINARY_KINDS; ++k)
      if (b.plokAllowed[static_cast<size_t>(k)]) allowed.push_back(k);
    EXPECT_EQ(allowed, c.kinds);
    EXPECT_EQ(b.plokAllowed[8], 1);  // bad ploks and the rest keep the base map's values
    EXPECT_EQ(b.bonusChance[0], c.teleport < 0 ? 7 : c.teleport);
    EXPECT_EQ(b.bonusChance[1], c.raduga < 0 ? 7 : c.raduga);
    // The target depends only on the level, so action and cube share it: 900 at level 1, 1200 at
    // 6, 1620 at 13.
    EXPECT_EQ(progressTargetForLevel(c.level), c.target);
  }
}

TEST(GameRules, CollectorSlotsGrowWithTheEpisodes) {
  // The collector starts with 3 slots and gains one with each new episode, reaching 8 from level
  // 33 on.
  const std::pair<int, int> cases[] = {{1, 3},  {5, 3},  {6, 4},  {11, 4}, {12, 5}, {17, 5},
                                       {18, 6}, {24, 6}, {25, 7}, {32, 7}, {33, 8}, {99, 8}};
  for (const auto& [level, slots] : cases) EXPECT_EQ(collectorSlotsForLevel(level), slots) << level;
}

TEST(GameRules, CodeWordsAreShortAndNoneEndsAnother) {
  const auto words = codeWords();
  ASSERT_EQ(words.size(), 9u);
  for (const CodeWord& a : words) {
    const std::string word = a.word;
    EXPECT_GE(word.size(), 3u);
    EXPECT_LE(word.size(), 8u);
    for (char c : word) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << word;
    for (const CodeWord& b : words) {
      const std::string other = b.word;
      // Words longer than the current one are skipped; a word of the same length that is not the
      // word itself still counts as an ending, so a duplicate word fails as well.
      if (&a == &b || other.size() > word.size()) continue;
      EXPECT_NE(word.substr(word.size() - other.size()), other) << other << " ends " << word;
    }
  }
}
