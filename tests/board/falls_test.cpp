// SPDX-License-Identifier: MIT
// Falls and refills: holes and locks stop ploks, refills grow in after their staggered delay, and
// puzzles do not refill.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"
#include "shell/game_random.h"

namespace {
// Steps until the first fall of the move has started (a plok falls or grows in).
bool stepToFall(TestBoard& t) {
  for (int s = 0; s < 200; ++s) {
    t.board.update(20);
    for (int i = 0; i < t.board.count; ++i) {
      const Plok* p = t.board.plokAt(i);
      if (p && (p->state == PLOK_FALLING || p->state == PLOK_APPEARING)) return true;
    }
  }
  return false;
}
}  // namespace

TEST(Falls, HolesAndLocksStopFallingPloks) {
  // Row 2 matches. Above it: a hole in column 0, a locked plok in column 1, free ploks in 2.
  TestBoard t({"123", "#45", "000", "612"}, MODE_QUEST, {"---", "-L-", "---", "---"});
  RandSeed = 7;
  ASSERT_TRUE(stepToFall(t));
  const Board& b = t.board;
  EXPECT_EQ(b.kindAt(0), 1);  // above the hole: stays
  EXPECT_EQ(b.plokAt(0)->state, PLOK_IDLE);
  EXPECT_EQ(b.plokAt(6)->state, PLOK_APPEARING);  // under the hole: refilled in place
  EXPECT_EQ(b.kindAt(4), 4);                      // the locked plok stays
  EXPECT_EQ(b.plokAt(4)->state, PLOK_IDLE);
  EXPECT_EQ(b.plokAt(7)->state, PLOK_APPEARING);  // under the lock: refilled in place
  EXPECT_EQ(b.kindAt(8), 5);                      // column 2 closes from the bottom up
  EXPECT_EQ(b.plokAt(8)->state, PLOK_FALLING);
  EXPECT_EQ(b.kindAt(5), 3);
  EXPECT_EQ(b.plokAt(5)->state, PLOK_FALLING);
  EXPECT_EQ(b.plokAt(2)->state, PLOK_APPEARING);
  // Staggered delays: ((row - col) * 4 - index - 10) * 5 ms.
  EXPECT_EQ(b.plokAt(6)->timer, -40);
  EXPECT_EQ(b.plokAt(7)->timer, -65);
  EXPECT_EQ(b.plokAt(2)->timer, -100);
  // A plok falling one row starts at fall_velocity, accelerates and lands on the cell centre.
  t.settle();
  EXPECT_EQ(b.plokAt(8)->y, static_cast<float>(b.centreY(8)));
  EXPECT_EQ(b.plokAt(4)->lock, 1);
}

TEST(Falls, FirstRefillWaitsFiftyMillisecondsBeforeItGrows) {
  TestBoard t({"000", "123", "231"});
  RandSeed = 11;
  ASSERT_TRUE(stepToFall(t));
  const Plok* p = t.board.plokAt(0);
  ASSERT_EQ(p->state, PLOK_APPEARING);
  EXPECT_EQ(p->timer, -50);
  EXPECT_EQ(p->width, 0.0f);
  // Three steps count the delay out (-50 -> -30 -> -10 -> 10) without growing.
  for (int s = 0; s < 3; ++s) {
    t.board.update(20);
    EXPECT_EQ(p->width, 0.0f) << "step " << s;
  }
  t.board.update(20);  // timer 10 -> 30: scale 0.1 * 1.4375
  EXPECT_FLOAT_EQ(p->width, 44.0f * 0.14375f);
  // Overshoot at 240 ms, rest size after 300 ms.
  for (int s = 0; s < 20 && p->state == PLOK_APPEARING; ++s) t.board.update(20);
  EXPECT_EQ(p->state, PLOK_IDLE);
  EXPECT_EQ(p->width, 44.0f);
}

TEST(Falls, PuzzleCellsEmptiedByMatchesStayEmpty) {
  TestBoard t({"000", "123", "231"}, MODE_PUZZLE);
  int highestCombo = 0;
  for (int s = 0; s < 200; ++s) {
    t.board.update(20);
    highestCombo = std::max(highestCombo, t.board.comboLevel);
  }
  EXPECT_EQ(boardText(t.board), (std::vector<std::string>{"...", "123", "231"}));
  EXPECT_EQ(highestCombo, 0);  // no combo growth in puzzles
}

TEST(Falls, PloksKeepTheirOrderWithinAColumn) {
  TestBoard t({"1", "2", "3", "0"});
  // Remove the bottom plok by hand (a wand-like removal) and let the column close.
  t.board.removeAt(3, false);
  t.board.moving = true;
  RandSeed = 3;
  t.settle();
  EXPECT_EQ(t.board.kindAt(1), 1);
  EXPECT_EQ(t.board.kindAt(2), 2);
  EXPECT_EQ(t.board.kindAt(3), 3);
}
