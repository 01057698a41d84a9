// SPDX-License-Identifier: MIT
// Puzzle undo: one snapshot per swap, at most fifty, newest first.
#include <gtest/gtest.h>

#include "board_fixture.h"

TEST(Undo, BringsBackThePloksALineRemoved) {
  TestBoard t({"0010", "2345", "3456"}, MODE_PUZZLE, {"-L--", "----", "----"});
  t.click(2);
  t.click(3);
  EXPECT_EQ(t.board.undoStack.depth(), 1);
  t.board.undo();  // moving: refused
  EXPECT_EQ(t.board.undoStack.depth(), 1);
  t.settle();
  ASSERT_EQ(boardText(t.board)[0], ".0.1");  // the locked plok lost its lock and stayed
  ASSERT_EQ(t.board.plokAt(1)->lock, 0);
  t.board.undo();
  EXPECT_EQ(t.board.undoStack.depth(), 0);
  EXPECT_EQ(boardText(t.board), (std::vector<std::string>{"0010", "2345", "3456"}));
  EXPECT_EQ(t.board.plokAt(1)->lock, 1);
  EXPECT_EQ(t.board.plokAt(0)->lock, 0);
  EXPECT_EQ(t.board.plokAt(0)->x, static_cast<float>(t.board.centreX(0)));
  EXPECT_TRUE(t.board.dirty);
  t.board.undo();  // empty stack: nothing
  EXPECT_EQ(t.board.plokCount(), 12);
}

TEST(Undo, SwapBackDropsItsSnapshot) {
  TestBoard t({"0123", "4567"}, MODE_PUZZLE);
  t.click(0);
  t.click(1);
  EXPECT_EQ(t.board.undoStack.depth(), 1);
  t.settle();
  EXPECT_EQ(t.board.undoStack.depth(), 0);
}

TEST(Undo, KeepsFiftySnapshotsAndRestoresThemNewestFirst) {
  TestBoard t({"0123", "4567"}, MODE_PUZZLE);
  for (int s = 0; s < 60; ++s) {
    t.board.plokAt(0)->kind = s % 8;  // a marker per snapshot
    t.board.pushUndo();
  }
  EXPECT_EQ(t.board.undoStack.depth(), UNDO_DEPTH);
  for (int s = UNDO_DEPTH - 1; s >= 0; --s) {
    t.board.undo();
    ASSERT_EQ(t.board.kindAt(0), s % 8) << s;
  }
  EXPECT_EQ(t.board.undoStack.depth(), 0);
}

TEST(Undo, RadugaIsRecordedAsNoPlokAndOtherModesRecordNothing) {
  TestBoard t({"R123", "4567"}, MODE_PUZZLE);
  t.board.pushUndo();
  t.board.undo();
  EXPECT_EQ(t.board.plokAt(0), nullptr);
  TestBoard quest({"0123"}, MODE_QUEST);
  quest.board.pushUndo();
  EXPECT_EQ(quest.board.undoStack.depth(), 0);
}

TEST(Undo, ClearsTheNoMovesMessage) {
  TestBoard t({"0123", "4567"}, MODE_PUZZLE);
  t.board.pushUndo();
  t.board.update(20);  // still, no move: the message opens
  ASSERT_TRUE(t.board.noMovesShown);
  t.board.undo();
  EXPECT_FALSE(t.board.noMovesShown);
}

TEST(Undo, SwapBackOnAFullStackKeepsTheEarlierSnapshots) {
  TestBoard t({"0123", "4567"}, MODE_PUZZLE);
  for (int s = 0; s < UNDO_DEPTH; ++s) {
    t.board.plokAt(7)->kind = s % 8;  // a marker per snapshot
    t.board.pushUndo();
  }
  t.board.plokAt(7)->kind = 7;
  t.click(0);
  t.click(1);  // makes no line: swapped back, and nothing was recorded for it
  t.settle();
  EXPECT_EQ(t.board.undoStack.depth(), UNDO_DEPTH);
  t.board.undo();
  EXPECT_EQ(t.board.kindAt(7), (UNDO_DEPTH - 1) % 8);
}
