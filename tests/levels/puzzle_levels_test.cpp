// SPDX-License-Identifier: MIT
// Puzzle levels and the base boards of the endless modes. Every puzzle starts full, with no line
// and at least one move, can be solved on the game's own board, and the puzzles climb from the most
// forgiving to the least; no outline serves more than two puzzles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "board/puzzle_solver.h"
#include "level_play.h"
#ifdef PLOKS_LEVELC
#include "level_source.h"
#include "processes.h"
#endif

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
      const MapCell& c = m.at(i);
      if (!c.exists) continue;
      EXPECT_EQ(c.plok, MapPlok::Kind) << "cell " << i << " holds no plain plok";
      if (c.plok == MapPlok::Kind) ++counts[c.kind];
    }
    for (int k = 0; k < 16; ++k) EXPECT_TRUE(counts[k] == 0 || counts[k] >= 3) << "kind " << k;
    Simulation sim;
    sim.loadLevelMap(m);
    sim.prepare(MODE_PUZZLE, 1, 1u);
    EXPECT_FALSE(sim.board().matchPresent());
    EXPECT_NE(sim.board().findMove(), 0);
  }
}

// The outline of a puzzle (its cells, moved to the top-left corner) and its ploks with the kinds
// renamed in order of first appearance: equal for puzzles that play alike.
std::string outlineOf(const LevelMap& m, bool withKinds) {
  int top = m.h, left = m.w;
  for (int i = 0; i < m.count(); ++i)
    if (m.at(i).exists) {
      top = std::min(top, i / m.w);
      left = std::min(left, i % m.w);
    }
  std::string key;
  int names[16];
  for (int& n : names) n = -1;
  int next = 0;
  for (int r = top; r < m.h; ++r) {
    for (int c = left; c < m.w; ++c) {
      const MapCell& cell = m.at(r * m.w + c);
      if (!cell.exists) key += '.';
      else if (!withKinds || cell.plok != MapPlok::Kind) key += 'o';
      else {
        int& name = names[cell.kind];
        if (name < 0) name = next++;
        key += static_cast<char>('a' + name);
      }
    }
    key += '/';
  }
  return key;
}

TEST(PuzzleLevels, NoOutlineMoreThanTwiceAndNoTwoPlayAlike) {
  SKIP_WITHOUT_MAPS();
  std::vector<LevelMap> puzzles = shippedPuzzles();
  std::map<std::string, int> outlines;
  std::map<std::string, size_t> boards;
  for (size_t n = 0; n < puzzles.size(); ++n) {
    EXPECT_LE(++outlines[outlineOf(puzzles[n], false)], 2) << "puzzle " << n + 1;
    auto [it, fresh] = boards.emplace(outlineOf(puzzles[n], true), n + 1);
    EXPECT_TRUE(fresh) << "puzzle " << n + 1 << " plays like puzzle " << it->second;
  }
}

#ifdef PLOKS_LEVELC
// Every puzzle can be solved on the game's own board: the solution its source carries (a shortest
// one, found by puzzlegen), replayed at the game's speed through the board's input, empties it.
TEST(PuzzleLevels, EverySourceSolutionEmptiesItsBoardInTheGame) {
  SKIP_WITHOUT_MAPS();
  std::ifstream in(std::string(PLOKS_SOURCE_DIR) + "/data/levels/puzzle/puzzles.txt");
  std::stringstream text;
  text << in.rdbuf();
  std::vector<levelc::LevelDef> sources;
  std::string error;
  ASSERT_TRUE(levelc::parseLevels(text.str(), "puzzles.txt", sources, error)) << error;
  std::vector<LevelMap> puzzles = shippedPuzzles();
  ASSERT_EQ(sources.size(), puzzles.size());
  for (size_t n = 0; n < puzzles.size(); ++n) {
    SCOPED_TRACE("puzzle " + std::to_string(n + 1));
    ASSERT_EQ(sources[n].name, "puzzle/puzzle" + std::to_string(n + 1));
    ASSERT_FALSE(sources[n].solution.empty());
    Simulation replay;
    replay.loadLevelMap(puzzles[n]);
    replay.prepare(MODE_PUZZLE, 1, 1u);
    for (auto [a, b] : sources[n].solution) {
      SimMoveResult r = replay.play({a, b, false});
      EXPECT_TRUE(r.played && !r.swappedBack) << a << "-" << b;
    }
    EXPECT_TRUE(replay.boardEmpty());
  }
}

// The order climbs: the first 30 puzzles are played out completely on the game's board
// (the puzzle solver, board/puzzle_solver.h, in three processes), and none is ten times as forgiving (the chance
// that a player who takes random valid moves solves it) as an earlier one.
TEST(PuzzleLevels, TheFirstThirtyClimbFromTheMostForgiving) {
  SKIP_WITHOUT_MAPS();
  std::vector<LevelMap> puzzles = shippedPuzzles();
  ASSERT_GE(puzzles.size(), 30u);
  std::vector<std::string> results = person::runInProcesses(30, 3, [&](int n) {
    PuzzleFigures f = solvePuzzle(puzzles[static_cast<size_t>(n)], 200000);
    char line[64];
    std::snprintf(line, sizeof line, "%d %.9g", f.complete ? 1 : 0, f.solveChance);
    return std::string(line);
  });
  std::vector<double> chance;
  for (size_t n = 0; n < 30; ++n) {
    std::istringstream in(results[n]);
    int complete = 0;
    double c = 0;
    in >> complete >> c;
    EXPECT_EQ(complete, 1) << "puzzle " << n + 1;
    EXPECT_GT(c, 0.0) << "puzzle " << n + 1;
    chance.push_back(c);
  }
  for (size_t later = 1; later < chance.size(); ++later)
    for (size_t earlier = 0; earlier < later; ++earlier)
      EXPECT_LT(chance[later], 10.0 * chance[earlier]) << later + 1 << " against " << earlier + 1;
}
#endif

TEST(BaseMaps, EmptyPlainCellsALargeTimeAndRoomForSquares) {
  SKIP_WITHOUT_MAPS();
  for (const char* name : {"baseaction", "basecube"}) {
    SCOPED_TRACE(name);
    std::optional<LevelMap> m = levels::loadMap(name);
    ASSERT_TRUE(m.has_value());
    EXPECT_GE(m->timeSeconds, 60000);
    bool square = false;
    for (int i = 0; i < m->count(); ++i) {
      const MapCell& c = m->at(i);
      if (!c.exists) continue;
      EXPECT_EQ(c.layers, 0);
      EXPECT_EQ(c.plok, MapPlok::Random);
      int col = i % m->w;
      if (col + 1 < m->w && i + m->w + 1 < m->count())
        square =
            square || (m->at(i + 1).exists && m->at(i + m->w).exists && m->at(i + m->w + 1).exists);
    }
    EXPECT_TRUE(square);
  }
  // Every level of the endless modes fills and settles on its base board with a move to make, and
  // the hint player fills its progress bar there (a dead board that cannot be repaired fills it too).
  for (BoardMode mode : {MODE_ACTION, MODE_CUBE}) {
    for (int level : {1, 3, 6, 13, 30}) {
      Simulation sim;
      ASSERT_TRUE(
          sim.loadLevelBytes(levels::mapBytes(mode == MODE_ACTION ? "baseaction" : "basecube")));
      sim.prepare(mode, level, 77u);
      EXPECT_NE(sim.board().findMove(), 0) << "mode " << mode << " level " << level;
      sim.run(400);
      EXPECT_GE(sim.screen().progress, static_cast<float>(sim.screen().progressTarget))
          << "mode " << mode << " level " << level;
    }
  }
}

}  // namespace
