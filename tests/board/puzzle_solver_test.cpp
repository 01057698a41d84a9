// SPDX-License-Identifier: MIT
// The puzzle solver and the line query the level tools ask of the board: figures derived by hand
// on boards small enough to walk on paper.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/puzzle_solver.h"
#include "board_fixture.h"

TEST(LineCells, AreTheCellsTheNextWaveTakesEachOnce) {
  struct Case {
    std::vector<std::string> rows;
    std::vector<int> cells;
  };
  const Case cases[] = {
      {{"000", "121", "212"}, {0, 1, 2}},
      {{"000", "101", "202"}, {0, 1, 2, 4, 7}},  // a T: the shared cell once
      {{"0000", "1212"}, {0, 1, 2, 3}},
      {{"00#00", "12121"}, {}},  // a hole breaks a run
      {{"00.00", "12121"}, {}},  // so does an empty cell
      {{"0#000", "1#212"}, {2, 3, 4}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows[0]);
    TestBoard t(c.rows, MODE_PUZZLE);
    EXPECT_EQ(t.board.lineCells(), c.cells);
    // The wave itself takes exactly those cells.
    t.board.checkMatches();
    std::vector<int> dying;
    for (int i = 0; i < t.board.count; ++i)
      if (t.board.plokAt(i) && t.board.plokAt(i)->state == PLOK_DYING) dying.push_back(i);
    EXPECT_EQ(dying, c.cells);
  }
}

// 0 1 0 0    Three moves make a line. Swapping cells 1 and 5 makes 0000 over 1111: both go, the
// 1 0 1 1    board is empty. Swapping 0-1 takes the top 000 and leaves 1 over 1011, whose only
//            move (4-5) takes 111 and strands a 1 over a 0; swapping 4-5 takes the bottom 111,
// the top row falls to 0 over 0100, whose only move (4-5) takes 000 and strands a 0 over a 1.
// So a random player solves it one time in three, in one move; five boards are reached.
const std::vector<std::string> kOneInThree = {"0100", "1011"};

TEST(PuzzleSolver, FiguresOfABoardWalkedByHand) {
  const PuzzleFigures f = solvePuzzle(mapFromText(kOneInThree), 1000);
  EXPECT_TRUE(f.complete);
  EXPECT_DOUBLE_EQ(f.solveChance, 1.0 / 3.0);
  EXPECT_EQ(f.shortest, 1);
  EXPECT_EQ(f.solution, (std::vector<SimMove>{{1, 5, false}}));
  EXPECT_EQ(f.firstMoves, 3);
  EXPECT_EQ(f.goodFirstMoves, 1);
  EXPECT_EQ(f.states, 5);
  // A walk cut short says so.
  EXPECT_FALSE(solvePuzzle(mapFromText(kOneInThree), 2).complete);
  // Without the winning swap's partner nothing can be emptied.
  const PuzzleFigures stuck = solvePuzzle(mapFromText({"0100", "1#11"}), 1000);
  EXPECT_TRUE(stuck.complete);
  EXPECT_EQ(stuck.shortest, -1);
  EXPECT_EQ(stuck.solveChance, 0.0);
  EXPECT_TRUE(stuck.solution.empty());
}

TEST(PuzzleSolver, ASolutionCountsOnlyWhenEachMoveMakesALineAndTheBoardEmpties) {
  struct Case {
    std::vector<SimMove> moves;
    bool empties;
  };
  const Case cases[] = {
      {{{1, 5, false}}, true},
      {{{5, 1, false}}, true},                  // either cell may be named first
      {{{0, 1, false}, {4, 5, false}}, false},  // lines, but two ploks are left
      {{{0, 4, false}, {1, 5, false}}, false},  // the first swap makes no line
      {{}, false},
  };
  const LevelMap map = mapFromText(kOneInThree);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.moves.size()) + " moves");
    EXPECT_EQ(solutionEmpties(map, c.moves), c.empties);
  }
}
