// The dead-board repair in real play. After a fall leaves no move it rerolls the refills; its last
// resort, after 1000 rerolls, hands the level out as won. The hint player (a random legal move when
// the finder has none) plays seeded cube levels, where raduga refills are frequent from level 6 on,
// and every quest level; the last resort must stay rare. The counts are printed.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "level_play.h"

namespace {

constexpr int kCubeFirst = 6, kCubeLast = 20, kCubeSeeds = 20;
constexpr int kQuestLevels = 40, kQuestSeeds = 40;

uint32_t seedOf(int s) { return static_cast<uint32_t>(s) * 7919u + 13u; }

TEST(DeadBoardRepair, LastResortIsRareInCubeAndQuestPlay) {
  SKIP_WITHOUT_MAPS();
  const std::vector<uint8_t> cubeMap = levels::mapBytes("basecube");
  ASSERT_FALSE(cubeMap.empty());
  int cubeRuns = 0, cubeGiveUps = 0;
  for (int level = kCubeFirst; level <= kCubeLast; ++level) {
    for (int s = 1; s <= kCubeSeeds; ++s) {
      Simulation sim;
      ASSERT_TRUE(sim.loadLevelBytes(cubeMap));
      sim.prepare(MODE_CUBE, level, seedOf(s));
      sim.run(2000);
      ++cubeRuns;
      // Only the last resort fills the bar at once.
      if (sim.screen().progressFills > 0) ++cubeGiveUps;
    }
  }
  int questRuns = 0, questGiveUps = 0;
  for (int level = 1; level <= kQuestLevels; ++level) {
    const std::vector<uint8_t> map = levels::mapBytes("quest/level" + std::to_string(level));
    ASSERT_FALSE(map.empty()) << level;
    for (int s = 1; s <= kQuestSeeds; ++s) {
      Simulation sim;
      ASSERT_TRUE(sim.loadLevelBytes(map));
      sim.prepare(MODE_QUEST, level, seedOf(s));
      sim.run(2000);
      ++questRuns;
      // A quest level ends as won with layers left only through the last resort.
      if (sim.won() && sim.board().goal > 0) ++questGiveUps;
    }
  }
  std::printf("dead-board repair gave up: cube levels %d-%d %d of %d runs, quest %d of %d runs\n",
              kCubeFirst, kCubeLast, cubeGiveUps, cubeRuns, questGiveUps, questRuns);
  // At most one run in thirty for cube, one in a hundred for quest.
  EXPECT_LE(cubeGiveUps * 30, cubeRuns);
  EXPECT_LE(questGiveUps * 100, questRuns);
}

}  // namespace
