// SPDX-License-Identifier: MIT
// The move finder's patterns, hints, the stuck puzzle and the repair of dead boards.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"
#include "shell/game_random.h"

TEST(MoveFinder, ReportsThePatternsInTheirOrder) {
  struct Case {
    std::vector<std::string> rows, extra;
    BoardMode mode;
    int move;
  } cases[] = {
      {{"1151"}, {}, MODE_QUEST, 2003},              // pass 1: third with fourth
      {{"1511"}, {}, MODE_QUEST, 1000},              // pass 1: second with first
      {{"1511"}, {"L---"}, MODE_QUEST, 0},           // first plok locked: skipped
      {{"1", "1", "5", "1"}, {}, MODE_QUEST, 2003},  // pass 2 in a column
      {{"1", "5", "1", "1"}, {}, MODE_QUEST, 1000},
      // Pass 3, a window two wide and three high: its six patterns.
      {{"01", "02", "30"}, {}, MODE_QUEST, 4005},
      {{"01", "20", "30"}, {}, MODE_QUEST, 1000},
      {{"01", "20", "03"}, {}, MODE_QUEST, 2003},
      {{"10", "20", "03"}, {}, MODE_QUEST, 5004},
      {{"10", "02", "03"}, {}, MODE_QUEST, 1},  // cells 0 and 1: 1000 * 0 + 1
      {{"10", "02", "30"}, {}, MODE_QUEST, 3002},
      {{"01", "02", "30"}, {"--", "--", "L-"}, MODE_QUEST, 0},  // the pair must be movable
      // B equal to A: A's patterns are refused (a hole, a lock), B's column still completes.
      {{"11", "12", "#1"}, {}, MODE_QUEST, 3002},
      {{"11", "21", "13"}, {"--", "L-", "--"}, MODE_QUEST, 5004},
      // Pass 4, a window three wide and two high: its six patterns.
      {{"001", "230"}, {}, MODE_QUEST, 2005},
      {{"012", "300"}, {}, MODE_QUEST, 3000},
      {{"010", "203"}, {}, MODE_QUEST, 1004},
      {{"120", "003"}, {}, MODE_QUEST, 5002},
      {{"102", "030"}, {}, MODE_QUEST, 4001},
      {{"100", "023"}, {}, MODE_QUEST, 3},
      {{"11#", "121"}, {}, MODE_QUEST, 4001},  // B equal to A, as in pass 3
      // Squares: the four tall patterns, then the four wide ones.
      {{"20", "03", "00"}, {}, MODE_CUBE, 3001},
      {{"01", "20", "00"}, {}, MODE_CUBE, 2000},
      {{"00", "10", "02"}, {}, MODE_CUBE, 4002},
      {{"00", "01", "20"}, {}, MODE_CUBE, 5003},
      {{"010", "002"}, {}, MODE_CUBE, 2001},
      {{"001", "020"}, {}, MODE_CUBE, 5004},
      {{"010", "200"}, {}, MODE_CUBE, 1000},
      {{"100", "020"}, {}, MODE_CUBE, 4003},
      {{"0123", "4567", "0123", "4567"}, {}, MODE_QUEST, 0},  // no move at all
      {{"0123", "4567", "0123", "4567"}, {}, MODE_CUBE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows[0] << " mode " << c.mode);
    TestBoard t(c.rows, c.mode, c.extra);
    EXPECT_EQ(t.board.findMove(), c.move);
  }
}

TEST(MoveFinder, EveryReportedLineMoveMakesALine) {
  // On random boards, the exchange the finder reports must produce a line.
  RandSeed = 2024;
  for (int n = 0; n < 300; ++n) {
    TestBoard t({"......", "......", "......", "......", "......"});
    t.board.plokAllowed = {1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
    t.board.fillEmpty();
    if (t.board.matchPresent()) continue;
    int m = t.board.findMove();
    if (m == 0) continue;
    Board& b = t.board;
    ASSERT_TRUE(b.isAdjacent(m / 1000, m % 1000)) << m;
    std::swap(b.cells[static_cast<size_t>(m / 1000)].plok,
              b.cells[static_cast<size_t>(m % 1000)].plok);
    EXPECT_TRUE(b.matchPresent()) << m;
  }
}

// Every exchange of two neighbouring movable ploks that leaves a line (or a square in cube mode),
// as 1000 * the smaller cell + the larger.
std::vector<int> movesByTrial(Board& b) {
  std::vector<int> moves;
  for (int a = 0; a < b.count; ++a) {
    for (int n : {a + 1, a + b.w}) {
      if (!b.isAdjacent(a, n) || !b.isMovable(a) || !b.isMovable(n)) continue;
      std::swap(b.cells[static_cast<size_t>(a)].plok, b.cells[static_cast<size_t>(n)].plok);
      if (b.matchPresent()) moves.push_back(1000 * a + n);
      std::swap(b.cells[static_cast<size_t>(a)].plok, b.cells[static_cast<size_t>(n)].plok);
    }
  }
  return moves;
}

TEST(MoveFinder, FindsAMoveWheneverOneExists) {
  // Random small boards with holes, empty cells and locks (lines), and full boards (squares,
  // which test no movability): the finder's answer is compared with trying every exchange.
  uint32_t state = 99;
  auto next = [&state](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  int boardsWithMove = 0, boardsWithout = 0;
  for (int n = 0; n < 20000; ++n) {
    const bool cube = n % 4 == 3;
    const int w = 2 + static_cast<int>(next(4)), h = 2 + static_cast<int>(next(4));
    const uint32_t kinds = 3 + next(3);
    std::vector<std::string> rows(static_cast<size_t>(h)), extra(static_cast<size_t>(h));
    for (int r = 0; r < h; ++r) {
      for (int c = 0; c < w; ++c) {
        uint32_t roll = next(20);
        char cell = static_cast<char>('0' + next(kinds));
        if (!cube && roll == 0) cell = '#';
        if (!cube && roll == 1) cell = '.';
        rows[static_cast<size_t>(r)] += cell;
        extra[static_cast<size_t>(r)] += (!cube && roll == 2) ? 'L' : '-';
      }
    }
    TestBoard t(rows, cube ? MODE_CUBE : MODE_QUEST, extra);
    if (t.board.matchPresent()) continue;
    const std::vector<int> moves = movesByTrial(t.board);
    (moves.empty() ? boardsWithout : boardsWithMove) += 1;
    SCOPED_TRACE(testing::Message() << (cube ? "cube " : "lines ") << testing::PrintToString(rows)
                                    << " locks " << testing::PrintToString(extra));
    const int m = t.board.findMove();
    ASSERT_EQ(m != 0, !moves.empty());
    if (m != 0) {
      const int a = m / 1000, b = m % 1000;
      const int pair = 1000 * std::min(a, b) + std::max(a, b);
      ASSERT_NE(std::find(moves.begin(), moves.end(), pair), moves.end()) << m;
    }
  }
  // Both answers were put to the test many times.
  EXPECT_GT(boardsWithMove, 1000);
  EXPECT_GT(boardsWithout, 1000);
}

TEST(MoveFinder, PuzzleWithAMoveBehindAHoleIsNotStuck) {
  TestBoard t({"11", "12", "#1"}, MODE_PUZZLE);
  t.board.update(20);
  EXPECT_EQ(t.screen.noMovesOpened, 0);
  t.click(3);
  t.click(2);
  t.settle();
  EXPECT_EQ(boardText(t.board), (std::vector<std::string>{"1.", "2.", "#."}));
}

TEST(MoveFinder, HintAfterTenIdleSecondsUnlessTheSelectionIsPartOfTheMove) {
  TestBoard t({"1151", "2345"});
  for (int s = 0; s < 501; ++s) t.board.update(20);  // 10020 ms
  EXPECT_EQ(t.board.plokAt(2)->hintRole, 1);
  EXPECT_NE(t.board.plokAt(2)->hintState, 0);
  EXPECT_EQ(t.board.plokAt(3)->hintRole, 0);
  EXPECT_NE(t.board.plokAt(3)->hintState, 0);
  EXPECT_EQ(t.audio.countOf(BoardSound::Help), 1);

  TestBoard selected({"1151", "2345"});
  selected.click(3);
  for (int s = 0; s < 600; ++s) selected.board.update(20);
  EXPECT_EQ(selected.audio.countOf(BoardSound::Help), 0);
}

TEST(MoveFinder, TutorialPointerGoesToTheSmallerCell) {
  TestBoard t({"1151", "2345"});
  t.screen.showTutorial = true;
  t.board.update(20);
  EXPECT_EQ(t.screen.tutorialSteps, (std::vector{TutorialStep::Move}));
  EXPECT_EQ(t.board.idleTime, 0);  // the step ended with the tutorial page
}

TEST(MoveFinder, StuckPuzzleOpensTheMessageOnceAndIgnoresClicks) {
  TestBoard t({"0123", "4567"}, MODE_PUZZLE);
  t.board.update(20);
  t.board.update(20);
  EXPECT_EQ(t.screen.noMovesOpened, 1);
  ASSERT_TRUE(t.board.noMovesShown);
  t.click(0);
  EXPECT_EQ(t.board.selected, -1);
  EXPECT_FALSE(t.board.levelFinished);
}

TEST(MoveFinder, ThousandRerollsEndAnActionLevel) {
  // Two columns: no line can ever form.
  TestBoard t({"01", "23"}, MODE_ACTION);
  Plok* growing = t.board.plokAt(0);
  growing->state = PLOK_APPEARING;
  RandSeed = 77;
  uint32_t expected = 77;
  for (int n = 0; n < MAX_REROLLS; ++n) expected = expected * 214013u + 2531011u;  // one draw each
  t.board.repairDeadBoard();
  EXPECT_EQ(RandSeed, expected);
  EXPECT_TRUE(t.screen.progressFull);
  EXPECT_TRUE(t.board.levelFinished);

  TestBoard quest({"01", "23"}, MODE_QUEST);
  quest.board.repairDeadBoard();
  EXPECT_FALSE(quest.screen.progressFull);
  EXPECT_TRUE(quest.board.levelFinished);
}

TEST(MoveFinder, RerollMakesRadugaRefillsOrdinaryAndNeverMakesBadPloks) {
  TestBoard t({"R0", "80"});
  t.board.plokAllowed = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  for (int i = 0; i < 4; ++i) t.board.plokAt(i)->state = PLOK_APPEARING;
  RandSeed = 3;
  for (int n = 0; n < 50; ++n) {
    t.board.reroll();
    EXPECT_EQ(t.board.plokAt(0)->special, SPECIAL_NONE);
    for (int i = 0; i < 4; ++i) EXPECT_LT(t.board.kindAt(i), KIND_BAD);
  }
}

TEST(MoveFinder, RepairOfARadugaRefillFindsASquare) {
  // Cube: the top row has just been refilled, a raduga on the left. Kept a raduga, no reroll of
  // the right cell could ever make a move and the level would be handed out as won.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    TestBoard t({"R0", "01", "10"}, MODE_CUBE);
    t.board.plokAllowed = {1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int i : {0, 1}) t.board.plokAt(i)->state = PLOK_APPEARING;
    ASSERT_EQ(t.board.findMove(), 0);
    RandSeed = seed;
    t.board.repairDeadBoard();
    EXPECT_FALSE(t.board.levelFinished);
    EXPECT_FALSE(t.screen.progressFull);
    EXPECT_TRUE(t.board.findMove() != 0 || t.board.matchPresent());
  }
}

TEST(MoveFinder, RepairLeavesABoardWithAMoveAndTheDrawsAlone) {
  TestBoard t({"R0", "01", "00"}, MODE_CUBE);
  t.board.plokAt(0)->state = PLOK_APPEARING;
  RandSeed = 41;
  t.board.repairDeadBoard();
  EXPECT_EQ(RandSeed, 41u);
  EXPECT_EQ(boardText(t.board), (std::vector<std::string>{"R0", "01", "00"}));
}

TEST(MoveFinder, SettleStartEndsOnEveryBoard) {
  // One kind only: lines can never be cleared; every plok locked: nothing to replace.
  TestBoard one({"......", "......", "......"});
  one.board.plokAllowed = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  one.board.fillEmpty();
  one.board.settleStart();
  EXPECT_EQ(one.board.plokCount(), 18);
  TestBoard locked({"012", "120"}, MODE_QUEST, {"LLL", "LLL"});
  locked.board.settleStart();
  EXPECT_EQ(boardText(locked.board), (std::vector<std::string>{"012", "120"}));
}

TEST(MoveFinder, SettleStartLeavesNoLineAndAMove) {
  for (BoardMode mode : {MODE_QUEST, MODE_CUBE}) {
    for (uint32_t seed = 1; seed <= 30; ++seed) {
      TestBoard t({"......", "......", "......", "......", "......", "......"}, mode);
      t.board.plokAllowed = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
      RandSeed = seed;
      t.board.fillEmpty();
      t.board.settleStart();
      SCOPED_TRACE(seed);
      EXPECT_FALSE(t.board.matchPresent());
      EXPECT_NE(t.board.findMove(), 0);
    }
  }
}

TEST(MoveFinder, MissingNoMovesMenuIsAskedForOnceUntilTheBoardChanges) {
  TestBoard t({"0123", "4567"}, MODE_PUZZLE);
  t.screen.noMovesMenuMissing = true;
  for (int s = 0; s < 5; ++s) t.board.update(20);
  EXPECT_EQ(t.screen.noMovesOpened, 1);
  EXPECT_FALSE(t.board.noMovesShown);
  EXPECT_FALSE(t.board.levelFinished);  // the still step still ends there
  t.click(0);
  t.click(1);  // a swap that makes no line: the board moves, then is still again
  t.settle();
  for (int s = 0; s < 5; ++s) t.board.update(20);
  EXPECT_EQ(t.screen.noMovesOpened, 2);
  t.board.applyLevelMap(mapFromText({"0123", "4567"}), "test");
  t.board.mode = MODE_PUZZLE;
  for (int s = 0; s < 5; ++s) t.board.update(20);
  EXPECT_EQ(t.screen.noMovesOpened, 3);
}
