// SPDX-License-Identifier: MIT
// Broken input must never make the board read or write out of bounds: mutated map files, and
// boards built from whatever still parses, played a little in every mode.
#include <gtest/gtest.h>

#include "board/level_file.h"
#include "board/simulation.h"
#include "board_fixture.h"

namespace {
uint32_t nextRandom(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return s >> 8;
}
}  // namespace

TEST(Robustness, MutatedMapsAreRefusedOrPlayable) {
  TestBoard source({"0123456", "R#a8.12", "3456701"}, MODE_QUEST,
                   {"1234---", "-L-M---", "-------"});
  const std::vector<uint8_t> valid = serializeLevelMap(source.board);
  uint32_t rng = 99;
  int parsed = 0;
  for (int n = 0; n < 3000; ++n) {
    std::vector<uint8_t> bytes = valid;
    int edits = 1 + static_cast<int>(nextRandom(rng) % 4);
    for (int e = 0; e < edits; ++e) {
      size_t at = nextRandom(rng) % bytes.size();
      bytes[at] = static_cast<uint8_t>(nextRandom(rng));
    }
    if (n % 5 == 0) bytes.resize(nextRandom(rng) % bytes.size());
    std::optional<LevelMap> map = parseLevelMap(bytes);
    if (!map) continue;
    ++parsed;
    ASSERT_GE(map->w, 1);
    ASSERT_LE(map->count(), MAX_CELLS);
    Simulation sim;
    sim.loadLevelMap(*map);
    static const BoardMode modes[] = {MODE_QUEST, MODE_PUZZLE, MODE_ACTION, MODE_CUBE};
    sim.prepare(modes[n % 4], 1 + n % 30, static_cast<uint32_t>(n));
    for (int m = 0; m < 3 && !sim.ended(); ++m) {
      std::vector<SimMove> moves = sim.legalMoves(true);
      if (moves.empty()) break;
      sim.play(moves[nextRandom(rng) % moves.size()], 3000);
    }
    sim.board().pushUndo();
    sim.board().undo();
    ASSERT_LE(sim.board().plokCount(), sim.board().count);
  }
  EXPECT_GT(parsed, 500);
}
