// SPDX-License-Identifier: MIT
// The dead-board repair in real play. After a fall leaves no move it rerolls the refills; its last
// resort, after 1000 rerolls, hands the level out as won. The hint player (a random legal move when
// the finder has none) plays seeded cube levels, where raduga refills are frequent from level 6 on,
// and every quest level; the last resort must stay rare. The counts are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "level_play.h"

namespace {

constexpr int kCubeFirst = 6, kCubeLast = 20, kCubeSeeds = 20;
constexpr int kQuestLevels = 40, kQuestSeeds = 40;

uint32_t seedOf(int s) { return static_cast<uint32_t>(s) * 7919u + 13u; }

// Plays `seeds` seeded games of a level with the hint player; counts the games in which the repair
// reached its last resort: it fills the bar at once (action, cube) or ends a quest level as won
// with layers left, which nothing else does.
int lastResorts(const std::vector<uint8_t>& map, BoardMode mode, int level, int seeds) {
  int count = 0;
  for (int s = 1; s <= seeds; ++s) {
    Simulation sim;
    if (!sim.loadLevelBytes(map)) {
      ADD_FAILURE() << "map of level " << level << " does not load";
      return 0;
    }
    sim.prepare(mode, level, seedOf(s));
    sim.run(2000);
    const bool questLeftUndone = mode == MODE_QUEST && sim.won() && sim.board().goal > 0;
    if (sim.screen().progressFills > 0 || questLeftUndone) ++count;
  }
  return count;
}

TEST(DeadBoardRepair, LastResortIsRareInCubeAndQuestPlay) {
  SKIP_WITHOUT_MAPS();
  const std::vector<uint8_t> cubeMap = levels::mapBytes("basecube");
  ASSERT_FALSE(cubeMap.empty());
  int cubeRuns = 0, cubeGiveUps = 0;
  for (int level = kCubeFirst; level <= kCubeLast; ++level) {
    cubeGiveUps += lastResorts(cubeMap, MODE_CUBE, level, kCubeSeeds);
    cubeRuns += kCubeSeeds;
  }
  int questRuns = 0, questGiveUps = 0;
  for (int level = 1; level <= kQuestLevels; ++level) {
    const std::vector<uint8_t> map = levels::mapBytes("quest/level" + std::to_string(level));
    ASSERT_FALSE(map.empty()) << level;
    questGiveUps += lastResorts(map, MODE_QUEST, level, kQuestSeeds);
    questRuns += kQuestSeeds;
  }
  std::printf("dead-board repair gave up: cube levels %d-%d %d of %d runs, quest %d of %d runs\n",
              kCubeFirst, kCubeLast, cubeGiveUps, cubeRuns, questGiveUps, questRuns);
  // At most one run in thirty for cube (before raduga refills took an ordinary kind: 236 of 300),
  // one in a thousand for quest.
  EXPECT_LE(cubeGiveUps * 30, cubeRuns);
  EXPECT_LE(questGiveUps * 1000, questRuns);
}

// A player who plays only what the hint shows, on the cube levels where teleport and raduga refills
// come: whenever the board is still the hint has a move or the level ends, so the player never
// waits for nothing. A level given up leaves no move of any kind, by a trial of every legal action
// on a copy of the board (the exchange or the raduga's new kind, then a look for any square).
TEST(DeadBoardRepair, TheHintAloneNeverWaitsAndAGiveUpLeavesNoMove) {
  SKIP_WITHOUT_MAPS();
  const std::vector<uint8_t> cubeMap = levels::mapBytes("basecube");
  ASSERT_FALSE(cubeMap.empty());
  int runs = 0, giveUps = 0;
  for (int level : {13, 15, 17, 20}) {
    for (int s = 1; s <= 25; ++s) {
      SCOPED_TRACE(testing::Message() << "level " << level << " seed " << seedOf(s));
      Simulation sim;
      ASSERT_TRUE(sim.loadLevelBytes(cubeMap));
      sim.prepare(MODE_CUBE, level, seedOf(s));
      const SimReport r = sim.run(2000, [](const Simulation& at) { return at.hintMove(); });
      ++runs;
      EXPECT_FALSE(r.stuck) << "a still board without a hint, the level going on";
      EXPECT_TRUE(sim.ended());
      if (sim.screen().progressFills == 0) continue;
      ++giveUps;
      const auto anySquare = [](const Board& b) { return b.matchPresent(); };
      EXPECT_TRUE(sim.lineMoves(anySquare).empty()) << "given up with a move open";
    }
  }
  std::printf("hint-only cube play: %d of %d runs given up\n", giveUps, runs);
}

}  // namespace
