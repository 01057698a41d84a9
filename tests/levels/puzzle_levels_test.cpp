// Puzzle levels and the base boards of the endless modes. Every puzzle starts full, with no line
// and at least one move, and the exact solver empties it by line matches alone, playing every
// move through the game's own board. The solver's figures go to puzzles_table.md in the test's
// working folder (docs/levels.md carries a copy).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "level_play.h"

namespace {

std::vector<LevelMap> shippedPuzzles() {
  std::vector<LevelMap> puzzles;
  for (int n = 1;; ++n) {
    std::optional<LevelMap> m = levels::loadMap("puzzle/puzzle" + std::to_string(n));
    if (!m) break;
    puzzles.push_back(*m);
  }
  return puzzles;
}

TEST(PuzzleLevels, AtLeastFortyStartFullWithoutALineAndWithAMove) {
  SKIP_WITHOUT_MAPS();
  std::vector<LevelMap> puzzles = shippedPuzzles();
  ASSERT_GE(puzzles.size(), 40u);
  for (size_t n = 0; n < puzzles.size(); ++n) {
    SCOPED_TRACE("puzzle " + std::to_string(n + 1));
    const LevelMap& m = puzzles[n];
    EXPECT_GE(m.timeSeconds, 60000);
    int counts[16] = {};
    for (int i = 0; i < m.count(); ++i) {
      const auto& c = m.cells[static_cast<size_t>(i)];
      if (c[0] == 0) continue;
      EXPECT_TRUE(c[3] >= 1 && c[3] <= 9) << "cell " << i << " holds no plain plok";
      if (c[3] >= 1 && c[3] <= 9) ++counts[c[3] - 1];
    }
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(counts[k] == 0 || counts[k] >= 3) << "kind " << k;
    Simulation sim;
    sim.loadLevelMap(m);
    sim.prepare(MODE_PUZZLE, 1, 1u);
    EXPECT_FALSE(sim.board().matchPresent());
    EXPECT_NE(sim.board().findMove(), 0);
  }
}

TEST(PuzzleLevels, EverySolvedByTheExactSolverEasiestFirst) {
  SKIP_WITHOUT_MAPS();
  std::vector<LevelMap> puzzles = shippedPuzzles();
  ASSERT_GE(puzzles.size(), 40u);
  std::vector<double> difficulty;
  std::ofstream out("puzzles_table.md");
  out << "| puzzle | ploks | kinds | solution moves | first moves | boards searched | stuck boards "
         "| difficulty |\n|---|---|---|---|---|---|---|---|\n";
  for (size_t n = 0; n < puzzles.size(); ++n) {
    SCOPED_TRACE("puzzle " + std::to_string(n + 1));
    levels::PuzzleSolution s = levels::solvePuzzle(puzzles[n], 200000);
    EXPECT_TRUE(s.complete);
    EXPECT_TRUE(s.solved);
    // Replaying the solution at the game's own speed empties the board.
    Simulation replay;
    replay.loadLevelMap(puzzles[n]);
    replay.prepare(MODE_PUZZLE, 1, 1u);
    for (const SimMove& m : s.moves) replay.play(m);
    EXPECT_TRUE(replay.boardEmpty());
    int ploks = 0;
    bool kinds[16] = {};
    for (int i = 0; i < puzzles[n].count(); ++i) {
      const auto& c = puzzles[n].cells[static_cast<size_t>(i)];
      if (c[0] && c[3] >= 1 && c[3] <= 9) {
        ++ploks;
        kinds[c[3] - 1] = true;
      }
    }
    int kindCount = 0;
    for (bool k : kinds) kindCount += k ? 1 : 0;
    difficulty.push_back(s.difficulty());
    char row[200];
    std::snprintf(row, sizeof row, "| %zu | %d | %d | %zu | %d | %ld | %ld | %.1f |\n", n + 1, ploks,
                  kindCount, s.moves.size(), s.firstMoves, s.visited, s.deadEnds, s.difficulty());
    out << row;
  }
  // Teaching puzzles first, the hardest last: the first five are easier than any of the last five.
  const size_t n = difficulty.size();
  for (size_t a = 0; a < 5; ++a)
    for (size_t b = n - 5; b < n; ++b) EXPECT_LT(difficulty[a], difficulty[b]) << a + 1 << " vs " << b + 1;
  double firstHalf = 0, secondHalf = 0;
  for (size_t i = 0; i < n / 2; ++i) firstHalf += difficulty[i];
  for (size_t i = n / 2; i < n; ++i) secondHalf += difficulty[i];
  EXPECT_LT(firstHalf, secondHalf);
}

TEST(BaseMaps, EmptyPlainCellsALargeTimeAndRoomForSquares) {
  SKIP_WITHOUT_MAPS();
  for (const char* name : {"baseaction", "basecube"}) {
    SCOPED_TRACE(name);
    std::optional<LevelMap> m = levels::loadMap(name);
    ASSERT_TRUE(m.has_value());
    EXPECT_GE(m->timeSeconds, 60000);
    bool square = false;
    for (int i = 0; i < m->count(); ++i) {
      const auto& c = m->cells[static_cast<size_t>(i)];
      if (c[0] == 0) continue;
      EXPECT_EQ(c[1], 0);
      EXPECT_EQ(c[3], 0);
      int col = i % m->w;
      if (col + 1 < m->w && i + m->w + 1 < m->count())
        square = square || (m->cells[static_cast<size_t>(i + 1)][0] && m->cells[static_cast<size_t>(i + m->w)][0] &&
                            m->cells[static_cast<size_t>(i + m->w + 1)][0]);
    }
    EXPECT_TRUE(square);
  }
  // Every level of the endless modes fills and settles on its base board with a move to make, and
  // the hint player fills its progress bar there (a dead board that cannot be repaired fills it too).
  for (int mode : {MODE_ACTION, MODE_CUBE}) {
    for (int level : {1, 3, 6, 13, 30}) {
      Simulation sim;
      ASSERT_TRUE(sim.loadLevelBytes(levels::mapBytes(mode == MODE_ACTION ? "baseaction" : "basecube")));
      sim.prepare(mode, level, 77u);
      EXPECT_NE(sim.board().findMove(), 0) << "mode " << mode << " level " << level;
      sim.run(400);
      EXPECT_GE(sim.screen().progress, static_cast<float>(sim.screen().progressTarget))
          << "mode " << mode << " level " << level;
    }
  }
}

}  // namespace
