// SPDX-License-Identifier: MIT
// Parses a level map made of arbitrary bytes, checks that the map and what the writer makes of the
// board read back to the same bytes, then plays a few moves on it in the mode the map names.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "board/level_file.h"
#include "board/simulation.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::optional<LevelMap> map = parseLevelMap({data, size});
  if (!map) return 0;
  // The encoder writes what the parser reads back to the same map.
  const std::vector<uint8_t> encoded = encodeLevelMap(*map);
  std::optional<LevelMap> reread = parseLevelMap(encoded);
  if (!reread || encodeLevelMap(*reread) != encoded) std::abort();
  Board board;
  board.applyLevelMap(*map, "fuzz");
  board.applyLocks();
  const std::vector<uint8_t> written = serializeLevelMap(board);
  Board again;
  if (!again.loadLevelFromBytes(written, "again")) std::abort();
  again.applyLocks();
  if (serializeLevelMap(again) != written) std::abort();

  constexpr BoardMode MODES[] = {MODE_QUEST, MODE_PUZZLE, MODE_ACTION, MODE_CUBE};
  Simulation sim;
  sim.loadLevelMap(*map);
  // Quick slides and falls: the same rules in fewer steps.
  sim.board().velocities.plok = 48.0f;
  sim.board().velocities.fall = 48.0f;
  const int level = 1 + data[size - 1] % 40;
  sim.prepare(MODES[map->mode % 4], level, static_cast<uint32_t>(size));
  // A few moves: the hint, else a swap the input's own bytes pick; each given at most 6 s.
  for (size_t n = 0; n < 4 && !sim.ended(); ++n) {
    SimMove move = sim.hintMove();
    if (move.a < 0) {
      const std::vector<SimMove> legal = sim.legalMoves(n % 2 == 1);
      if (legal.empty()) break;
      move = legal[data[n % size] % legal.size()];
    }
    sim.play(move, 300);
  }
  return 0;
}
