// SPDX-License-Identifier: MIT
// Point-to-cell mapping, neighbours and plok queries.
#include <gtest/gtest.h>

#include "board_fixture.h"

TEST(BoardGeometry, PointsOnTheEdgesMapToTheRightCells) {
  TestBoard t({"0123", "4567", "0123"});
  const Board& b = t.board;  // origin 250, 70; 4 x 3 cells of 48
  struct Case {
    int x, y, cell;
  } cases[] = {
      {250, 70, 0},           // left edge is column 0
      {250 + 48 * 4, 70, 3},  // right edge belongs to the last column
      {249, 70, -1},          // just left of the board
      {298, 70, 0},           // x0 + 48 is still column 0 (the -1)
      {299, 70, 1},
      {250, 70 + 48 * 3, -1},  // bottom edge: row h, no cell
      {250, 70 + 48 * 3 - 1, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    EXPECT_EQ(b.cellAt(c.x, c.y), c.cell);
  }
}

TEST(BoardGeometry, NeighboursAreOrthogonalAndStayInTheirRow) {
  TestBoard t({"0123", "4567", "0123"});
  const Board& b = t.board;
  EXPECT_TRUE(b.isAdjacent(0, 1));
  EXPECT_TRUE(b.isAdjacent(1, 5));
  EXPECT_FALSE(b.isAdjacent(3, 4));  // end of a row and start of the next
  EXPECT_FALSE(b.isAdjacent(0, 5));  // diagonal
  EXPECT_FALSE(b.isAdjacent(2, 2));
  EXPECT_FALSE(b.isAdjacent(0, 2));
}

TEST(BoardGeometry, EmptyCellsHolesAndLocks) {
  TestBoard t({"0.#1"}, MODE_QUEST, {"---L"});
  const Board& b = t.board;
  EXPECT_EQ(b.kindAt(0), 0);
  EXPECT_TRUE(b.isMovable(0));
  EXPECT_EQ(b.kindAt(1), KIND_NONE);  // exists, no plok
  EXPECT_FALSE(b.isMovable(1));
  EXPECT_EQ(b.kindAt(2), KIND_NONE);  // hole
  EXPECT_FALSE(b.isMovable(2));
  EXPECT_EQ(b.kindAt(3), 1);  // locked ploks still have their kind
  EXPECT_FALSE(b.isMovable(3));
  EXPECT_EQ(b.kindAt(-1), KIND_NONE);
  EXPECT_EQ(b.kindAt(99), KIND_NONE);
}

TEST(BoardGeometry, CopiesAreIndependent) {
  TestBoard t({"0123", "4567"});
  Board copy = t.board;
  copy.removeAt(0, true);
  copy.fillEmpty();
  EXPECT_EQ(t.board.kindAt(0), 0);
  EXPECT_EQ(t.board.plokCount(), 8);
  EXPECT_EQ(copy.plokCount(), 8);
  // The copy's list is its own: walking it visits exactly its ploks.
  int walked = 0;
  for (int16_t id = copy.firstPlok(); id != NO_PLOK; id = copy.plok(id).next) ++walked;
  EXPECT_EQ(walked, 8);
}
