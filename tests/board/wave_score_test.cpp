// SPDX-License-Identifier: MIT
// The wave scoring rule on worked examples.
#include "board/wave_score.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Builds a wave's score events, numbering cells on across the groups: plain events are bare cell
// indices, layers add 1000, bonus cells 2000 and late bad ploks 3000, so events(2, 1) is {0, 1,
// 1002}.
std::vector<int> events(int plain, int layers = 0, int bonusCells = 0, int lateBad = 0) {
  std::vector<int> v;
  int cell = 0;
  for (int k = 0; k < plain; ++k) v.push_back(cell++);
  for (int k = 0; k < layers; ++k) v.push_back(1000 + cell++);
  for (int k = 0; k < bonusCells; ++k) v.push_back(2000 + cell++);
  for (int k = 0; k < lateBad; ++k) v.push_back(3000 + cell++);
  return v;
}

// The table's rows fit c = n - 2 + comboLevel capped at 10, with 10·c per plain event and the next
// combo c - 1. For example, twelve events at combo 3 give 13, capped to 10, and 12 × 100 = 1200.
TEST(WaveScore, WorkedExamples) {
  struct Case {
    const char* what;
    std::vector<int> events;
    int comboLevel;
    BoardMode mode;
    int c, points, nextCombo;
  };
  const Case cases[] = {
      {"first line of three", events(3), 0, MODE_QUEST, 1, 30, 0},
      {"second wave after the fall raised the combo", events(3), 1, MODE_QUEST, 2, 60, 1},
      {"twelve at combo 3: c capped at 10", events(12), 3, MODE_QUEST, 10, 1200, 9},
      {"sixty events: every one scores", events(60), 0, MODE_ACTION, 10, 6000, 9},
      {"one event left by bad ploks: c = -1", events(1), 0, MODE_QUEST, -1, -10, -2},
      {"a layer peeled in the first wave", events(2, 1), 0, MODE_QUEST, 1, 10 + 10 + 60, 0},
      {"a score cell", events(2, 0, 1), 0, MODE_QUEST, 1, 10 + 10 + 500, 0},
      {"a bad plok in a later wave", events(2, 0, 0, 1), 1, MODE_QUEST, 2, 20 + 20 + 100, 1},
      {"a wand during the chain lowered the combo", events(4), -1, MODE_CUBE, 1, 40, 0},
  };
  // Zeroed kind counts, so no group is big and no diamond is earned.
  const std::array<int, ORDINARY_KINDS> none{};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    WaveScore w = scoreWave(k.events, k.comboLevel, k.mode, 0.0f, none);
    EXPECT_EQ(w.c, k.c);
    EXPECT_EQ(w.points, k.points);
    EXPECT_EQ(w.nextComboLevel, k.nextCombo);
    EXPECT_EQ(w.bigGroups, 0);
  }
}

// The thousands give the type and the rest the cell, so 3139 is a late bad plok at cell 139.
TEST(WaveScore, EventsDecodeIntoCellAndType) {
  EXPECT_EQ(decodeScoreEvent(139).index, 139);
  EXPECT_EQ(decodeScoreEvent(1000).type, EVENT_LAYER);
  EXPECT_EQ(decodeScoreEvent(2005).index, 5);
  EXPECT_EQ(decodeScoreEvent(3139).type, EVENT_BAD_LATER);
  EXPECT_EQ(decodeScoreEvent(3139).index, 139);
}

TEST(WaveScore, EndlessModesFillThePendingProgress) {
  // n, then a tenth of each event's points: 3 + 1 + 1 + 1; layers: 3 + 6 + 1 + 1.
  const std::array<int, ORDINARY_KINDS> none{};
  // Action: 3 events, then a tenth of 10 each: 3 + 1 + 1 + 1 from 0.
  EXPECT_FLOAT_EQ(scoreWave(events(3), 0, MODE_ACTION, 0.0f, none).pendingProgress, 6.0f);
  // Cube adds 3 + 1 + 1 + 6 = 11 to the 2.5 passed in; quest passes 2.5 through untouched.
  EXPECT_FLOAT_EQ(scoreWave(events(2, 1), 0, MODE_CUBE, 2.5f, none).pendingProgress, 13.5f);
  EXPECT_FLOAT_EQ(scoreWave(events(3), 0, MODE_QUEST, 2.5f, none).pendingProgress, 2.5f);
}

// Thresholds differ by mode: quest pays a small diamond at 4 and a big one at 5, cube only at 8
// and 12.
TEST(WaveScore, BigGroupsEarnDiamondsByMode) {
  struct Case {
    BoardMode mode;
    int removed, gem;
  };
  const Case cases[] = {
      {MODE_QUEST, 3, GEM_NONE}, {MODE_QUEST, 4, GEM_SMALL},  {MODE_QUEST, 5, GEM_BIG},
      {MODE_ACTION, 9, GEM_BIG}, {MODE_CUBE, 5, GEM_NONE},    {MODE_CUBE, 8, GEM_SMALL},
      {MODE_CUBE, 12, GEM_BIG},  {MODE_PUZZLE, 4, GEM_SMALL},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << k.mode << " removed " << k.removed);
    std::array<int, ORDINARY_KINDS> counts{};
    // Only kind 3 gets removals, so gems[3] is the one slot that can hold a diamond.
    counts[3] = k.removed;
    WaveScore w = scoreWave(events(k.removed), 0, k.mode, 0.0f, counts);
    EXPECT_EQ(w.gems[3], k.gem);
    EXPECT_EQ(w.bigGroups, k.gem == GEM_NONE ? 0 : 1);
    EXPECT_EQ(w.bigGems, k.gem == GEM_BIG ? 1 : 0);
    // The diamonds are not part of the wave's points: they pay when they land.
    EXPECT_EQ(w.points, k.removed * waveCombo(k.removed, 0) * 10);
  }
  EXPECT_EQ(gemPoints(GEM_SMALL), 250);
  EXPECT_EQ(gemPoints(GEM_BIG), 1000);
}

}  // namespace
