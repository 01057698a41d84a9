// SPDX-License-Identifier: MIT
// The level clock: warnings in the last fifteen seconds, the tutorial's clock step, and time up.
#include <gtest/gtest.h>

#include "board_fixture.h"

TEST(Clock, LastSecondsWarnOncePerSecond) {
  TestBoard t({"0123", "4567"});
  t.board.timeLeft = 16010;
  for (int s = 0; s < 100; ++s) t.board.update(20);  // down to 14010
  EXPECT_EQ(t.board.timeLeft, 14010);
  // 15010 is inside the tutorial's last 16 s but not the warning's last 15 s; 14010 is in both.
  EXPECT_EQ(t.screen.timeWarnings, 2);
  EXPECT_EQ(t.audio.countOf(BoardSound::Warning), 1);
  EXPECT_EQ(t.fx.flashes, 1);
  EXPECT_EQ(t.board.clock, 2000);
}

TEST(Clock, OnlyQuestLosesOnTime) {
  for (BoardMode mode : {MODE_QUEST, MODE_ACTION, MODE_PUZZLE}) {
    SCOPED_TRACE(mode);
    TestBoard t({"1151", "2345"}, mode, {"1---", "----"});
    t.board.timeLeft = 30;
    t.board.update(20);
    EXPECT_FALSE(t.board.timeUp);
    t.board.update(20);
    EXPECT_EQ(t.board.timeUp, mode == MODE_QUEST);
  }
}

TEST(Clock, GoalReachedFinishesTheLevelAndSoundsOnce) {
  TestBoard t({"1151", "2345"});  // no layers: the quest goal is already 0
  t.board.update(20);
  EXPECT_TRUE(t.board.levelFinished);
  t.board.update(20);
  EXPECT_EQ(t.audio.countOf(BoardSound::Done), 1);
}
