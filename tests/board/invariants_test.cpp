// SPDX-License-Identifier: MIT
// The board invariants the soak checks after every step: a board played through matches,
// cascades, specials and a wand stays whole, and each kind of damage is named.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "board_fixture.h"
#include "support/board_invariants.h"

namespace {

// Builds a 5 x 4 level from text maps without the test fixture; cell 6 is the hole that the damage
// cases below rely on.
Board loaded() {
  Board b;
  b.applyLevelMap(
      mapFromText({"01201", "1#021", "20110", "R0a02"}, {"12000", "0#340", "00L00", "00000"}),
      "test.map");
  return b;
}

TEST(BoardInvariants, HoldThroughPlay) {
  Board b = loaded();
  EXPECT_EQ(boardFault(b), "");
  for (int move = 0; move < 20; ++move) {
    // findMove gives 0 when no swap makes a line, otherwise both cells packed as first * 1000 +
    // second, so 5006 swaps cell 5 with cell 6.
    const int m = b.findMove();
    if (m == 0) break;
    b.doSwap(m / 1000, m % 1000);
    // Up to 400 steps of 20 ms give each move 8 s to settle, and the invariants are checked after
    // every step.
    for (int t = 0; t < 400; ++t) {
      b.update(20);
      ASSERT_EQ(boardFault(b), "") << "move " << move << ", step " << t;
    }
  }
  b.useWand(0);
  for (int t = 0; t < 100; ++t) b.update(20);
  EXPECT_EQ(boardFault(b), "");
}

TEST(BoardInvariants, EachKindOfDamageIsNamed) {
  // Each entry pairs a word of boardFault's message with a lambda that breaks the board in that
  // one way.
  const std::pair<const char*, std::function<void(Board&)>> damages[] = {
      {"plok in a hole", [](Board& b) { b.cells[6].plok = b.cells[0].plok; }},
      {"one plok in two cells", [](Board& b) { b.cells[1].plok = b.cells[0].plok; }},
      {"goal", [](Board& b) { b.goal += 1; }},
      {"layers", [](Board& b) { b.cells[2].layers = 7; }},
      {"plok kind", [](Board& b) { b.plokAt(2)->kind = 9; }},
      {"raduga kind", [](Board& b) { b.plokAt(2)->special = SPECIAL_RADUGA; }},
      {"plok state", [](Board& b) { b.plokAt(2)->state = 4; }},
      {"not a number", [](Board& b) { b.plokAt(2)->vy = std::nanf(""); }},
      {"no cell holds", [](Board& b) { b.cells[2].plok = NO_PLOK; }},
      {"marked cell off the board", [](Board& b) { b.selected = b.count; }},
      {"count is not", [](Board& b) { b.count = 7; }},
  };
  for (const auto& [name, damage] : damages) {
    // A fresh board for each damage keeps one fault from hiding or adding to another.
    Board b = loaded();
    damage(b);
    EXPECT_NE(boardFault(b).find(name), std::string::npos) << name << ": " << boardFault(b);
  }
}

}  // namespace
