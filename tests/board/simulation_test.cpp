// SPDX-License-Identifier: MIT
// Whole moves through the headless player: a scripted swap with a fixed seed, derived by hand,
// and long runs in every mode that must keep the board consistent.
#include <gtest/gtest.h>

#include <set>

#include "board/simulation.h"
#include "board_fixture.h"
#include "shell/game_random.h"

namespace {

// Every cell's plok is live and in no other cell, and the plok list holds exactly those ploks.
::testing::AssertionResult consistent(const Board& b) {
  std::set<int> seen;
  for (int i = 0; i < b.count; ++i) {
    const Cell& c = b.cells[static_cast<size_t>(i)];
    if (c.plok == NO_PLOK) continue;
    if (!c.exists) return ::testing::AssertionFailure() << "plok in hole " << i;
    if (!b.plok(c.plok).inUse) return ::testing::AssertionFailure() << "dead slot in cell " << i;
    if (!seen.insert(c.plok).second) return ::testing::AssertionFailure() << "plok twice " << i;
  }
  int walked = 0;
  for (int16_t id = b.firstPlok(); id != NO_PLOK && walked <= MAX_CELLS; id = b.plok(id).next) {
    if (!seen.count(id)) return ::testing::AssertionFailure() << "listed plok outside the cells";
    ++walked;
  }
  if (walked != static_cast<int>(seen.size()) || walked != b.plokCount())
    return ::testing::AssertionFailure() << "list " << walked << " cells " << seen.size();
  return ::testing::AssertionSuccess();
}

// A full 14 x 10 board with no ploks: the mode's preparation fills it.
LevelMap generatedMap(BoardMode mode) {
  std::vector<std::string> rows(10, std::string(14, '.'));
  std::vector<std::string> extra(10, std::string(14, '-'));
  if (mode == MODE_QUEST) {
    rows[0][0] = rows[0][13] = '#';
    extra[9] = "11223344112233";
    extra[5] = "--L---M---L---";
  }
  LevelMap map = mapFromText(rows, extra);
  map.plokAllowed = {1, 1, 1, 1, 1, 1, 0, 0, mode == MODE_QUEST ? 1 : 0, 0};
  map.bonusChance = {20, 20, 0, 0, 0};
  map.timeSeconds = 600;
  return map;
}

}  // namespace

TEST(Simulation, ScriptedSwapGivesTheWavesDerivedByHand) {
  // The swap of cells 16 and 17 makes 0 0 0 in column 1; the 5 above falls onto row 3 and makes
  // 5 5 5 there. Refills may only be kinds 6 and 7, so each refill is the first draw below 8 that
  // is 6 or 7. From seed 5 the six refills (column 1 bottom-up, then the top row after the second
  // wave, left to right) are 7 6 7 | 6 7 6, using 12 draws; none of them makes a third wave.
  LevelMap map = mapFromText({"15314", "20423", "30132", "55042"});
  map.plokAllowed = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
  Simulation sim;
  sim.loadLevelMap(map);
  sim.prepare(MODE_QUEST, 1, 5);
  ASSERT_EQ(sim.randomState(), 5u);  // a full board with a move and no line: no draw to settle
  SimMoveResult r = sim.play({16, 17, false});
  EXPECT_TRUE(r.played);
  EXPECT_FALSE(r.swappedBack);
  EXPECT_EQ(r.waves, 2);
  EXPECT_EQ(r.scoreEvents, (std::vector<int>{6, 11, 16, 15, 16, 17}));
  // Wave 1: c = 3 - 2 + 0 = 1, 10 each; the fall raises the combo; wave 2: c = 2, 20 each.
  EXPECT_EQ(r.points, 30 + 60);
  EXPECT_EQ(boardText(sim.board()), (std::vector<std::string>{"67614", "17323", "26432", "37142"}));
  uint32_t expected = 5;
  for (int n = 0; n < 12; ++n) expected = expected * 214013u + 2531011u;
  EXPECT_EQ(sim.randomState(), expected);
  EXPECT_EQ(sim.board().comboLevel, 0);  // reset on the still board
  EXPECT_TRUE(consistent(sim.board()));
}

TEST(Simulation, DragAndClickTakeTheSameRoad) {
  // A layer out of the way keeps the level going after the first move.
  LevelMap map =
      mapFromText({"15314", "20423", "30132", "55042"}, {"-----", "-----", "-----", "----1"});
  map.plokAllowed = {0, 0, 0, 0, 0, 0, 1, 1, 0, 0};
  Simulation click, drag;
  for (Simulation* s : {&click, &drag}) {
    s->loadLevelMap(map);
    s->prepare(MODE_QUEST, 1, 5);
  }
  SimMoveResult a = click.play({16, 17, false});
  SimMoveResult b = drag.play({16, 17, true});
  EXPECT_EQ(a.scoreEvents, b.scoreEvents);
  EXPECT_EQ(boardText(click.board()), boardText(drag.board()));
  // A swap that makes no line goes back and scores nothing.
  const std::vector<std::string> before = boardText(click.board());
  SimMoveResult back = click.play({0, 1, true});
  EXPECT_TRUE(back.played);
  EXPECT_TRUE(back.swappedBack);
  EXPECT_EQ(back.points, 0);
  EXPECT_EQ(boardText(click.board()), before);
}

TEST(Simulation, CopiesAreSnapshotsThatReplayTheSame) {
  Simulation sim;
  sim.loadLevelMap(generatedMap(MODE_ACTION));
  sim.prepare(MODE_ACTION, 3, 42);
  Simulation snapshot = sim;
  uint32_t before = RandSeed;
  SimReport first = sim.run(20);
  EXPECT_EQ(RandSeed, before);  // the game's generator is left alone
  Simulation again = snapshot;
  SimReport second = again.run(20);
  EXPECT_EQ(first.score, second.score);
  EXPECT_EQ(first.waves, second.waves);
  EXPECT_EQ(boardText(sim.board()), boardText(again.board()));
  EXPECT_EQ(snapshot.stepsTaken(), 0);
}

TEST(Simulation, LegalMovesAndEmptyBoard) {
  Simulation sim;
  sim.loadLevelMap(mapFromText({"000.", "R1a1"}, {"---", "----"}));
  sim.prepare(MODE_PUZZLE, 1, 1);
  std::vector<SimMove> moves = sim.legalMoves(true);
  // Swaps are listed once each, with the ordinary plok first.
  for (const SimMove& m : moves) {
    const Plok* p = sim.board().plokAt(m.a);
    ASSERT_NE(p, nullptr);
    if (sim.board().isAdjacent(m.a, m.b) && p->special == SPECIAL_NONE) continue;
    EXPECT_NE(p->special, SPECIAL_NONE);
  }
  EXPECT_FALSE(moves.empty());
  // The puzzle first clears its line of zeros when it steps.
  sim.settle();
  EXPECT_EQ(boardText(sim.board())[0], "....");
  EXPECT_FALSE(sim.boardEmpty());
}

TEST(Simulation, PuzzleIsWonByEmptyingTheBoard) {
  Simulation sim;
  sim.loadLevelMap(mapFromText({"001", "110"}));
  sim.prepare(MODE_PUZZLE, 1, 1);
  EXPECT_FALSE(sim.won());
  SimMoveResult r = sim.play({2, 5, false});  // both rows become lines at once
  EXPECT_EQ(r.waves, 1);
  EXPECT_TRUE(r.scoreEvents.empty());  // puzzles score nothing
  EXPECT_TRUE(sim.boardEmpty());
  EXPECT_TRUE(sim.won());
}

TEST(Simulation, ThousandsOfMovesInEveryModeKeepTheBoardSound) {
  for (BoardMode mode : {MODE_QUEST, MODE_PUZZLE, MODE_ACTION, MODE_CUBE}) {
    SCOPED_TRACE(mode);
    int moves = 0, levels = 0, wins = 0, cleared = 0;
    uint32_t seed = 1000u + static_cast<uint32_t>(mode);
    while (moves < 2000 && levels < 400) {
      Simulation sim;
      LevelMap map = generatedMap(mode);
      sim.loadLevelMap(map);
      if (mode == MODE_PUZZLE) {
        // A generated puzzle: fill and settle as a quest board would, then play it as a puzzle.
        sim.prepare(MODE_QUEST, 1, seed);
      }
      sim.prepare(mode, 1 + levels % 25, seed++);
      ++levels;
      for (int n = 0; n < 300 && !sim.ended(); ++n) {
        SimMoveResult r;
        SimMove m = sim.hintMove();
        std::vector<SimMove> legal = sim.legalMoves(true);
        if (legal.empty()) break;
        if (m.a < 0 || n % 3 == 0) m = legal[static_cast<size_t>(n * 7919 + moves) % legal.size()];
        m.drag = (n % 2) == 1 && sim.board().isAdjacent(m.a, m.b);
        r = sim.play(m);
        ++moves;
        ASSERT_TRUE(consistent(sim.board())) << "move " << moves;
        ASSERT_LT(r.steps, 20000) << "a move that never settles";
        if (mode == MODE_PUZZLE && !sim.board().noMovesShown && sim.screen().noMovesShown) break;
      }
      wins += sim.won();
      cleared += sim.goalStart() - sim.board().goal;
    }
    EXPECT_GE(moves, 2000);
    if (mode == MODE_QUEST) {
      EXPECT_GT(cleared, 0);  // layers were peeled
    }
    if (mode == MODE_ACTION || mode == MODE_CUBE) {
      EXPECT_GT(wins, 0);
    }
  }
}
