// SPDX-License-Identifier: MIT
// Lines, squares and removals: what a scan finds and what each removal reports.
#include <gtest/gtest.h>

#include "board_fixture.h"

TEST(Matching, FiveInARowIsOneRunOfFiveRemovals) {
  TestBoard t({"00000", "12345", "23451"});
  ASSERT_TRUE(t.board.checkMatches());
  EXPECT_EQ(t.screen.events, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_EQ(t.board.removedThisWave, 5);
  EXPECT_EQ(t.board.waveKindCount[0], 5);
  EXPECT_TRUE(t.board.removalPending);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(t.board.plokAt(i)->state, PLOK_DYING);
  EXPECT_EQ(t.board.plokAt(5)->state, PLOK_IDLE);
}

TEST(Matching, PlusShapeIsScoredOnceAndCountedTwice) {
  TestBoard t({"12034", "30004", "45061"});
  ASSERT_TRUE(t.board.checkMatches());
  // Column scan first (cells 2, 7, 12), then the row: 6, the centre again (no event), 8.
  EXPECT_EQ(t.screen.events, (std::vector<int>{2, 7, 12, 6, 8}));
  EXPECT_EQ(t.board.removedThisWave, 5);
  EXPECT_EQ(t.board.waveKindCount[0], 6);
  EXPECT_EQ(t.fx.bursts, 6);
  // Running mean in whole numbers over cells 2, 7, 12, 6, 7, 8: x 370, 370, 370, 358, 360, 369
  // (the exact mean would be 370), y 94, 118, 142, 142, 142, 142.
  int m = t.board.waveKindMean[0];
  EXPECT_EQ(m % 1000, 369);
  EXPECT_EQ(m / 1000, 142);
}

TEST(Matching, CubeModeTwoByThreeBlockIsTwoSquares) {
  TestBoard t({"000", "000", "123"}, MODE_CUBE);
  ASSERT_TRUE(t.board.checkMatches());
  // Square at 0: 0, 1, 4, 3; square at 1: 1 and 4 again (no events), 2, 5.
  EXPECT_EQ(t.screen.events, (std::vector<int>{0, 1, 4, 3, 2, 5}));
  EXPECT_EQ(t.board.waveKindCount[0], 8);
}

TEST(Matching, CubeModeIgnoresLinesButMatchPresentSeesSquares) {
  TestBoard lines({"000", "123", "234"}, MODE_CUBE);
  EXPECT_FALSE(lines.board.matchPresent());
  EXPECT_FALSE(lines.board.checkMatches());
  TestBoard square({"001", "003", "234"}, MODE_CUBE);
  EXPECT_TRUE(square.board.matchPresent());
}

TEST(Matching, LockedPlokInTheMiddleLosesOneLock) {
  TestBoard t({"000", "123", "234"}, MODE_QUEST, {"-M-", "---", "---"});
  ASSERT_EQ(t.board.plokAt(1)->lock, 2);
  t.board.comboLevel = 0;
  ASSERT_TRUE(t.board.checkMatches());
  EXPECT_EQ(t.screen.events, (std::vector<int>{0, 2}));
  const Plok* middle = t.board.plokAt(1);
  EXPECT_EQ(middle->lock, 1);
  EXPECT_EQ(middle->state, PLOK_IDLE);
  EXPECT_EQ(t.board.removedThisWave, 3);  // the lock hit counts in the wave
  EXPECT_EQ(t.board.comboLevel, 1);       // a lock hit raises the combo
  EXPECT_EQ(t.audio.countOf(BoardSound::Block), 1);
  EXPECT_EQ(t.fx.chunkCounts, (std::vector<int>{1}));
  EXPECT_EQ(t.board.waveKindCount[0], 2);  // a lock hit leaves the statistics alone
  // Through the dying and the fall it stays where it was (the refills come from above).
  t.board.moving = true;  // as the step that found the line does
  for (int s = 0; s < 100 && !(t.board.plokAt(0) && t.board.plokAt(0)->state == PLOK_APPEARING);
       ++s)
    t.board.update(20);
  ASSERT_NE(t.board.plokAt(0), nullptr);
  EXPECT_EQ(t.board.plokAt(0)->state, PLOK_APPEARING);
  EXPECT_EQ(t.board.plokAt(1)->lock, 1);
  EXPECT_EQ(t.board.plokAt(1)->state, PLOK_IDLE);
}

TEST(Matching, LineWithAMovingCellIsSkipped) {
  TestBoard t({"000", "123", "234"});
  t.board.cells[1].busy = true;
  EXPECT_FALSE(t.board.checkMatches());
  t.board.cells[1].removedThisStep = true;  // hit in this step: crossing lines still match
  EXPECT_TRUE(t.board.checkMatches());
}

TEST(Matching, HolesBreakRunsAndRadugaMatchesOnlyRaduga) {
  TestBoard holes({"00#0", "1234"});
  EXPECT_FALSE(holes.board.matchPresent());
  EXPECT_FALSE(holes.board.checkMatches());
  TestBoard raduga({"RRR", "123"});
  EXPECT_TRUE(raduga.board.checkMatches());
  TestBoard mixed({"0R0", "123"});
  EXPECT_FALSE(mixed.board.checkMatches());
}

TEST(Matching, PuzzleModeQueuesNoScoreEvents) {
  TestBoard t({"000", "123"}, MODE_PUZZLE);
  ASSERT_TRUE(t.board.checkMatches());
  EXPECT_TRUE(t.screen.events.empty());
  EXPECT_EQ(t.board.removedThisWave, 3);
}
