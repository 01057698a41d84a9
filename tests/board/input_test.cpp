// SPDX-License-Identifier: MIT
// Clicks and drags: selection, swaps, and what the board refuses.
#include <gtest/gtest.h>

#include "board_fixture.h"

TEST(Input, DragsMustGoFurtherThanTwentyPixels) {
  struct Case {
    int selectCell, dx, dy, partner;  // partner -1: no swap
  } cases[] = {
      {4, 20, 0, -1},  {4, 21, 0, 5},  {4, -20, 0, -1}, {4, -21, 0, 3},
      {4, 0, -20, -1}, {4, 0, -21, 1}, {4, 0, 21, 7},   {4, 21, 40, 5},  // horizontal wins
      {5, 100, 0, -1},  // right from the last column: nothing, even though the drag is long
      {3, -30, 0, -1},  // left from the first column
      {1, 0, -30, -1},  // up from the top row
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "cell " << c.selectCell << " drag " << c.dx << "," << c.dy);
    TestBoard t({"012", "345", "670"});
    Board& b = t.board;
    int x = b.centreX(c.selectCell), y = b.centreY(c.selectCell);
    b.onMouseMove(x, y);
    b.onButton(1, x, y);
    ASSERT_EQ(b.selected, c.selectCell);
    b.onMouseMove(x + c.dx, y + c.dy);
    if (c.partner < 0) {
      EXPECT_FALSE(b.moving);
      EXPECT_EQ(b.selected, c.selectCell);
    } else {
      EXPECT_TRUE(b.moving);
      EXPECT_EQ(b.swapFirst, c.selectCell);
      EXPECT_EQ(b.cells[static_cast<size_t>(c.selectCell)].swapPartner, c.partner);
      EXPECT_EQ(b.selected, -1);
      EXPECT_EQ(b.plokAt(c.selectCell)->state, PLOK_SLIDING);
    }
  }
}

TEST(Input, DragTowardAnEmptyCellOrAHoleDoesNothing) {
  TestBoard t({"0.#", "345"});
  Board& b = t.board;
  b.onButton(1, b.centreX(0), b.centreY(0));
  b.onMouseMove(b.centreX(0) + 30, b.centreY(0));
  EXPECT_FALSE(b.moving);
}

TEST(Input, ClicksSelectSwapAndDeselect) {
  TestBoard t({"012", "345", "670"}, MODE_QUEST, {"---", "--L", "---"});
  Board& b = t.board;
  t.click(0);
  EXPECT_EQ(b.selected, 0);
  EXPECT_TRUE(b.plokAt(0)->selected);
  EXPECT_EQ(t.audio.countOf(BoardSound::SelectPlok), 1);
  t.click(0);  // the selected plok again: deselected
  EXPECT_EQ(b.selected, -1);
  EXPECT_FALSE(b.plokAt(0)->selected);
  t.click(5);  // locked: not selected
  EXPECT_EQ(b.selected, -1);
  t.click(0);
  t.click(8);  // not a neighbour: the selection moves
  EXPECT_EQ(b.selected, 8);
  EXPECT_FALSE(b.moving);
  b.onButton(2, 0, 0);  // right click clears it
  EXPECT_EQ(b.selected, -1);
  EXPECT_FALSE(b.cells[8].selected);
  t.click(1);
  t.click(4);  // neighbour: swap, the clicked cell first
  EXPECT_TRUE(b.moving);
  EXPECT_EQ(b.swapFirst, 4);
  EXPECT_EQ(b.cells[4].swapPartner, 1);
  EXPECT_EQ(b.selected, -1);
  EXPECT_EQ(t.audio.countOf(BoardSound::Swap), 1);
}

TEST(Input, SwapWithoutALineIsTakenBack) {
  TestBoard t({"012", "345", "670"});
  Board& b = t.board;
  t.click(0);
  t.click(1);
  t.settle();
  EXPECT_EQ(boardText(b), (std::vector<std::string>{"012", "345", "670"}));
  EXPECT_EQ(t.audio.countOf(BoardSound::SwapBack), 1);
  EXPECT_EQ(t.screen.tutorialSteps, (std::vector{TutorialStep::Swap}));
  EXPECT_EQ(b.plokAt(0)->x, static_cast<float>(b.centreX(0)));
}

TEST(Input, SwapOfALockedPlokChangesNothingButStillSoundsTheSwapBack) {
  TestBoard t({"012", "345"}, MODE_QUEST, {"-L-", "---"});
  Board& b = t.board;
  b.doSwap(0, 1);  // as a drag onto a locked neighbour would
  t.settle();
  EXPECT_EQ(boardText(b), (std::vector<std::string>{"012", "345"}));
  EXPECT_EQ(t.audio.countOf(BoardSound::Swap), 0);
  EXPECT_EQ(t.audio.countOf(BoardSound::SwapBack), 1);
}

TEST(Input, IgnoredWhileMovingOrFinished) {
  TestBoard t({"012", "345"});
  Board& b = t.board;
  t.board.levelFinished = true;
  t.click(0);
  EXPECT_EQ(b.selected, -1);
  t.board.levelFinished = false;
  b.moving = true;
  t.click(0);
  EXPECT_EQ(b.selected, -1);
}
