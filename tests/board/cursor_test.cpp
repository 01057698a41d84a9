// SPDX-License-Identifier: MIT
// The keyboard's cell cursor: where the arrows take it over holes and edges, and what its picks,
// swaps and drops do at locked, empty and missing cells (what clicks there do).
#include <gtest/gtest.h>

#include "board_fixture.h"

namespace {

// Keys as letters: S Space, E Escape, L R U D arrows, r a held (repeated) Right.
void pressKeys(Board& b, const char* keys) {
  for (const char* k = keys; *k; ++k) {
    switch (*k) {
      case 'S': b.cursorPress(); break;
      case 'E': b.cursorDrop(); break;
      case 'L': b.cursorArrow(-1, 0, false); break;
      case 'R': b.cursorArrow(1, 0, false); break;
      case 'U': b.cursorArrow(0, -1, false); break;
      case 'D': b.cursorArrow(0, 1, false); break;
      case 'r': b.cursorArrow(1, 0, true); break;
      default: FAIL() << "no key " << *k;
    }
  }
}

}  // namespace

TEST(Cursor, ArrowsSkipHolesAndStopAtTheEdges) {
  // Cell indices (# a hole):
  // 0  1  #  #
  // 4  #  #  7
  // 8  9  #  11
  TestBoard t({"01##", "3##4", "56#0"});
  struct Case {
    int from, dx, dy, to;  // to -1: the cursor stays
  } cases[] = {
      {0, -1, 0, -1}, {0, 0, -1, -1},  // left and top edges
      {1, 1, 0, -1},                   // nothing but holes up to the edge
      {1, 0, 1, 9},                    // over one hole
      {4, 1, 0, 7},                    // over two
      {9, 1, 0, 11},  {7, 0, -1, -1}, {7, 0, 1, 11},
      {11, 1, 0, -1}, {11, 0, 1, -1},  // right and bottom edges
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << c.from << " by " << c.dx << "," << c.dy);
    EXPECT_EQ(t.board.cursorStep(c.from, c.dx, c.dy), c.to);
    t.board.cursor = c.from;
    t.board.cursorShown = true;
    EXPECT_EQ(t.board.cursorArrow(c.dx, c.dy, false), c.to >= 0);
    EXPECT_EQ(t.board.cursor, c.to >= 0 ? c.to : c.from);
  }
}

TEST(Cursor, PicksSwapsAndDropsFollowTheClickRules) {
  // 0  1  2L
  // 3  #  5
  // .  0T 0      (. an empty cell, 0T a teleport plok)
  const std::vector<std::string> rows = {"012", "3#5", ".a0"}, locks = {"--L", "---", "---"};
  struct Case {
    const char* what;
    int start;
    const char* keys;
    int selected, cursor;
    bool moving;
  } cases[] = {
      {"a pick", 0, "S", 0, 0, false},
      {"a locked plok is hovered, not picked", 1, "RS", -1, 2, false},
      {"an empty cell picks nothing", 6, "S", -1, 6, false},
      {"an arrow swaps with that neighbour; the cursor follows", 0, "SR", -1, 1, true},
      {"Down swaps with the plok below", 0, "SD", -1, 3, true},
      {"a hole beside keeps the pick", 1, "SD", 1, 1, false},
      {"a locked neighbour keeps the pick", 1, "SR", 1, 1, false},
      {"an empty neighbour keeps the pick", 3, "SD", 3, 3, false},
      {"the edge keeps the pick", 0, "SU", 0, 0, false},
      {"a held arrow does not swap", 0, "Sr", 0, 0, false},
      {"Escape drops the pick", 0, "SE", -1, 0, false},
      {"Space on the picked plok drops it", 0, "SS", -1, 0, false},
      {"a picked teleport plok: the arrows move, Space sends it", 7, "SRUS", -1, 5, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard t(rows, MODE_QUEST, locks);
    Board& b = t.board;
    b.cursor = c.start;
    b.cursorShown = true;
    pressKeys(b, c.keys);
    EXPECT_EQ(b.selected, c.selected);
    EXPECT_EQ(b.cursor, c.cursor);
    EXPECT_EQ(b.moving, c.moving);
    EXPECT_FALSE(b.teleportArmed);
  }
}

TEST(Cursor, TheFirstKeyOnlyShowsItAndTheMouseTakesItOver) {
  TestBoard t({"0123", "4567", "0123"});
  Board& b = t.board;
  ASSERT_FALSE(b.cursorShown);
  b.cursorPress();  // shows the cursor near the middle: nothing is picked
  EXPECT_TRUE(b.cursorShown);
  EXPECT_EQ(b.cursor, 5);
  EXPECT_EQ(b.selected, -1);
  pressKeys(b, "RS");
  EXPECT_EQ(b.selected, 6);

  // The pointer moves to cell 10, below the pick: the cursor waits there, hidden; the next key
  // only shows it.
  b.onMouseMove(b.centreX(10), b.centreY(10));
  EXPECT_FALSE(b.cursorShown);
  EXPECT_EQ(b.cursor, 10);
  b.cursorPress();
  EXPECT_TRUE(b.cursorShown);
  EXPECT_EQ(b.selected, 6);  // still the same pick
  b.cursorPress();           // a second Space on a neighbour swaps, as a second click does
  EXPECT_TRUE(b.moving);
  EXPECT_EQ(b.cells[6].swapPartner, 10);
}

TEST(Cursor, AnArmedWandTakesTheArrowsAsMovesAndSpaceAsItsClick) {
  TestBoard t({"012", "345", "670"});
  Board& b = t.board;
  b.cursor = 0;
  b.cursorShown = true;
  pressKeys(b, "S");
  t.screen.wandArmedFlag = true;
  pressKeys(b, "RS");
  EXPECT_EQ(t.screen.wandsUsed, 1);
  EXPECT_EQ(b.cursor, 1);
  EXPECT_EQ(b.selected, -1);
}
