// SPDX-License-Identifier: MIT
// What a move is, checked against the rules as the player meets them: the finder, the hint and
// the dead-board repair agree on teleport and raduga moves, and every move offered is a pick and a
// click that really makes a line (a square in cube mode) when played through the board's input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board_fixture.h"

namespace {

struct RandomBoard {
  std::vector<std::string> rows, extra;
  BoardMode mode = MODE_QUEST;
};

// Picks cell a, then clicks cell b, and steps the board up to the first match check after the
// action: true when that check found a line (a square), by the effects the removals start.
// Nothing falls or refills before that check, so a refill can never be taken for the move's line.
bool playedMakesMatch(const RandomBoard& rb, int a, int b) {
  TestBoard t(rb.rows, rb.mode, rb.extra);
  t.click(a);
  t.click(b);
  for (int s = 0; s < 400; ++s) {
    const bool checks = !t.board.moving;  // a still board looks for lines in this step
    t.board.update(20);
    if (checks) return t.fx.bursts > 0;
  }
  return false;
}

std::vector<int> allMoves(const Board& b) {
  std::vector<int> moves;
  for (int a = 0; a < b.count; ++a)
    for (int c = 0; c < b.count; ++c)
      if (b.isMove(a, c)) moves.push_back(1000 * a + c);
  return moves;
}

class BoardDice {
 public:
  explicit BoardDice(uint32_t seed) : state_(seed) {}
  uint32_t below(uint32_t n) {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) % n;
  }
  // Ordinary kinds, teleport ploks, raduga ploks, holes, empty cells and locks.
  RandomBoard board(BoardMode mode, int maxSide) {
    RandomBoard rb;
    rb.mode = mode;
    const int side = maxSide - 1;
    const int w = 2 + static_cast<int>(below(static_cast<uint32_t>(side)));
    const int h = 2 + static_cast<int>(below(static_cast<uint32_t>(side)));
    const uint32_t kinds = 2 + below(3);
    for (int r = 0; r < h; ++r) {
      std::string row, extra;
      for (int c = 0; c < w; ++c) {
        const uint32_t roll = below(24);
        const int kind = static_cast<int>(below(kinds));
        char cell = static_cast<char>('0' + kind);
        if (roll < 2) cell = '#';
        else if (roll < 3) cell = '.';
        else if (roll < 5) cell = static_cast<char>('a' + kind);
        else if (roll < 6) cell = 'R';
        row += cell;
        extra += roll == 6 ? 'L' : '-';
      }
      rb.rows.push_back(row);
      rb.extra.push_back(extra);
    }
    return rb;
  }

 private:
  uint32_t state_;
};

constexpr BoardMode ALL_MODES[] = {MODE_QUEST, MODE_PUZZLE, MODE_ACTION, MODE_CUBE};

}  // namespace

// Boards whose only moves are teleports or raduga ploks: no exchange of neighbours makes a line,
// yet the player has a move. It gets its hint, it plays, and the level is never given up.
TEST(Moves, OnlyTeleportOrRadugaMovesGetAHintAndNoGiveUp) {
  struct Case {
    std::vector<std::string> rows;
    BoardMode mode;
    MoveAction action;
  } cases[] = {
      {{"0012", "0321", "123a"}, MODE_CUBE, MoveAction::Teleport},  // the 0 from the far corner
      {{"a012", "2301", "0023", "0312"}, MODE_CUBE, MoveAction::Teleport},
      {{"0012", "0R21", "1232"}, MODE_CUBE, MoveAction::Raduga},  // R takes 0 from above
      {{"2003", "1R00", "3210"}, MODE_CUBE, MoveAction::Raduga},
      {{"0012", "123a"}, MODE_ACTION, MoveAction::Teleport},
      {{"0012", "123a"}, MODE_QUEST, MoveAction::Teleport},
      {{"00R2", "1231"}, MODE_ACTION, MoveAction::Raduga},
      {{"1R00", "2312", "3120"}, MODE_QUEST, MoveAction::Raduga},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << testing::PrintToString(c.rows) << " mode " << c.mode);
    std::vector<std::string> layer(c.rows.size(), std::string(c.rows[0].size(), '-'));
    layer.back().front() = '1';  // a quest level with a goal left
    TestBoard t(c.rows, c.mode, layer);
    Board& b = t.board;
    ASSERT_FALSE(b.matchPresent());
    for (int m : allMoves(b))
      ASSERT_NE(b.actionOf(m / 1000, m % 1000), MoveAction::Swap) << "the board has a swap " << m;
    const int m = b.findMove();
    ASSERT_NE(m, 0);
    const int a = m / 1000, target = m % 1000;
    EXPECT_EQ(b.actionOf(a, target), c.action);

    // A fall's repair finds the move; so does the still board's own check.
    b.repairDeadBoard();
    bool pickedBlinks = false, targetBlinks = false;  // shown in hint art
    for (int s = 0; s < 560; ++s) {                   // over ten idle seconds
      b.update(20);
      pickedBlinks |= b.plokAt(a)->hintState == 2;
      targetBlinks |= b.plokAt(target)->hintState == 2;
    }
    EXPECT_FALSE(b.levelFinished);
    EXPECT_FALSE(t.screen.progressFull);
    EXPECT_EQ(t.audio.countOf(BoardSound::Help), 1);
    // The hint blinks the pair (a raduga plok has no hint art: only its neighbour blinks).
    EXPECT_TRUE(targetBlinks);
    EXPECT_EQ(pickedBlinks, c.action == MoveAction::Teleport);

    // The pair the hint shows is played as the player would: pick, then click.
    t.click(a);
    t.click(target);
    t.settle();
    EXPECT_GT(t.fx.bursts, 0) << "the hinted move made no line";
  }
}

// The definition against the rules: on small random boards of every mode, with holes, empty cells,
// locks, teleport and raduga ploks, every pick-and-click pair is played through the board's input;
// it makes a line exactly when isMove says so.
TEST(Moves, IsMoveIsWhatPlayingThePairDoes) {
  BoardDice dice(7);
  int boards = 0, moves = 0, teleports = 0, radugas = 0;
  while (boards < 300) {
    const RandomBoard rb = dice.board(ALL_MODES[dice.below(4)], 4);
    TestBoard t(rb.rows, rb.mode, rb.extra);
    if (t.board.matchPresent()) continue;
    ++boards;
    SCOPED_TRACE(testing::Message() << testing::PrintToString(rb.rows) << " locks "
                                    << testing::PrintToString(rb.extra) << " mode " << rb.mode);
    for (int a = 0; a < t.board.count; ++a) {
      for (int b = 0; b < t.board.count; ++b) {
        const bool move = t.board.isMove(a, b);
        ASSERT_EQ(move, playedMakesMatch(rb, a, b)) << "pick " << a << ", click " << b;
        if (!move) continue;
        ++moves;
        teleports += t.board.actionOf(a, b) == MoveAction::Teleport;
        radugas += t.board.actionOf(a, b) == MoveAction::Raduga;
      }
    }
  }
  // Each kind of move was put to the test.
  EXPECT_GT(moves, 300);
  EXPECT_GT(teleports, 100);
  EXPECT_GT(radugas, 40);
}

// The finder on many random boards of every mode, holes and empty cells included: it reports a
// move exactly when the board has one, its cells are real cells holding ploks that can be picked,
// and the move it reports makes a line when played.
TEST(Moves, FinderOffersOnlyRealMovesAndMissesNone) {
  BoardDice dice(2026);
  int offered[4] = {}, none[4] = {};
  for (int n = 0; n < 40000; ++n) {
    const int modeIndex = n % 4;
    const RandomBoard rb = dice.board(ALL_MODES[modeIndex], 7);
    TestBoard t(rb.rows, rb.mode, rb.extra);
    const Board& b = t.board;
    if (b.matchPresent()) continue;
    SCOPED_TRACE(testing::Message() << testing::PrintToString(rb.rows) << " locks "
                                    << testing::PrintToString(rb.extra) << " mode " << rb.mode);
    const int m = b.findMove();
    ASSERT_EQ(m != 0, !allMoves(b).empty());
    if (m == 0) {
      ++none[modeIndex];
      continue;
    }
    ++offered[modeIndex];
    const int a = m / 1000, c = m % 1000;
    for (int cell : {a, c}) {
      ASSERT_TRUE(b.cells[static_cast<size_t>(cell)].exists) << m;
      ASSERT_NE(b.plokAt(cell), nullptr) << m;
      ASSERT_TRUE(b.isMovable(cell)) << m;
    }
    ASSERT_TRUE(b.isMove(a, c)) << m;
    if (n % 8 < 4) ASSERT_TRUE(playedMakesMatch(rb, a, c)) << m;  // every other round of modes
  }
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(ALL_MODES[k]);
    EXPECT_GT(offered[k], 1000);
    EXPECT_GT(none[k], 500);
  }
}

// A still board without any move is dead, also when no fall led to it: here a raduga plok is
// given the kind that makes no line. Outside puzzles the level is given up at once instead of
// waiting for a move that cannot come; a puzzle says it is stuck.
TEST(Moves, AStillBoardLeftWithoutAMoveIsGivenUp) {
  struct Case {
    std::vector<std::string> rows;
    BoardMode mode;
    int raduga, wrongNeighbour;
  } cases[] = {
      {{"R23", "045", "067"}, MODE_QUEST, 0, 1},  // the 0 below would have made a column
      {{"R23", "045", "067"}, MODE_ACTION, 0, 1},
      {{"R23", "045", "067"}, MODE_PUZZLE, 0, 1},
      {{"0R1", "003"}, MODE_CUBE, 1, 2},  // a 0 would have made a square
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    std::vector<std::string> layer(c.rows.size(), std::string(c.rows[0].size(), '-'));
    layer.back().back() = '1';  // a quest level with a goal left
    TestBoard t(c.rows, c.mode, layer);
    ASSERT_NE(t.board.findMove(), 0);
    t.click(c.raduga);
    t.click(c.wrongNeighbour);
    for (int s = 0; s < 100 && !t.board.levelFinished; ++s) t.board.update(20);
    EXPECT_EQ(t.board.findMove(), 0) << testing::PrintToString(boardText(t.board));
    EXPECT_EQ(t.board.levelFinished, c.mode != MODE_PUZZLE);
    EXPECT_EQ(t.screen.progressFull, c.mode == MODE_ACTION || c.mode == MODE_CUBE);
    EXPECT_EQ(t.screen.noMovesOpened, c.mode == MODE_PUZZLE ? 1 : 0);
  }
}
