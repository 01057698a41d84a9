// SPDX-License-Identifier: MIT
// Board speed: whole moves through the headless player in each mode, a still step (the move
// finder runs every step), the move finder alone and the start-of-level settling.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "board/simulation.h"

namespace {

// Builds a 14 x 10 map at offset (64, 70). In quest mode each cell from index 126 on is made with
// empty(1) and the rest with empty(0), while other modes use empty(0) everywhere. Entry 8 of
// plokAllowed is set only for quest.
LevelMap fullBoard(BoardMode mode) {
  LevelMap map;
  map.x0 = 64;
  map.y0 = 70;
  map.w = 14;
  map.h = 10;
  for (int i = 0; i < map.count(); ++i)
    map.at(i) = MapCell::empty(mode == MODE_QUEST && i >= 126 ? 1 : 0);
  map.plokAllowed = {1, 1, 1, 1, 1, 1, 0, 0, mode == MODE_QUEST ? 1 : 0, 0};
  map.bonusChance = {20, 20, 0, 0, 0};
  map.timeSeconds = 6000;
  return map;
}

// A puzzle level is first prepared as quest level 1 with the same seed so the board gets filled,
// then prepared again as a puzzle. The level number is 1 + seed % 20, which stays within 1 to 20:
// seed 1 gives level 2 and seed 20 gives level 1.
void startLevel(Simulation& sim, BoardMode mode, uint32_t seed) {
  sim.loadLevelMap(fullBoard(mode));
  if (mode == MODE_PUZZLE) sim.prepare(MODE_QUEST, 1, seed);  // fill it, then play it as a puzzle
  sim.prepare(mode, 1 + static_cast<int>(seed % 20), seed);
}

void BM_SimulationMoves(benchmark::State& state) {
  const auto mode = static_cast<BoardMode>(state.range(0));
  Simulation sim;
  uint32_t seed = 1;
  startLevel(sim, mode, seed);
  int64_t moves = 0, steps = 0;
  for (auto _ : state) {
    if (sim.ended()) startLevel(sim, mode, ++seed);
    SimMove m = sim.hintMove();
    // A negative a means there is no hint, so a legal move is taken instead.
    if (m.a < 0) {
      std::vector<SimMove> legal = sim.legalMoves(true);
      if (legal.empty()) {
        startLevel(sim, mode, ++seed);
        continue;
      }
      // Cycles through the legal moves by the count played so far: after 7 moves with 3 legal
      // ones, index 7 % 3 = 1 is played.
      m = legal[static_cast<size_t>(moves) % legal.size()];
    }
    SimMoveResult r = sim.play(m);
    steps += r.steps;
    ++moves;
    // A puzzle can show that no moves remain while ended() is still false, so it is restarted here
    // with a new seed.
    if (mode == MODE_PUZZLE && sim.screen().noMovesShown) startLevel(sim, mode, ++seed);
  }
  state.SetItemsProcessed(moves);
  // With no moves played the counter is 0 rather than a division by zero.
  state.counters["steps_per_move"] =
      moves ? static_cast<double>(steps) / static_cast<double>(moves) : 0;
}
BENCHMARK(BM_SimulationMoves)
    ->Arg(static_cast<int>(MODE_QUEST))
    ->Arg(static_cast<int>(MODE_PUZZLE))
    ->Arg(static_cast<int>(MODE_ACTION))
    ->Arg(static_cast<int>(MODE_CUBE))
    ->Unit(benchmark::kMicrosecond);

void BM_StillStep(benchmark::State& state) {
  Simulation sim;
  startLevel(sim, static_cast<BoardMode>(state.range(0)), 7);
  for (auto _ : state) sim.board().update(20);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StillStep)->Arg(static_cast<int>(MODE_QUEST))->Arg(static_cast<int>(MODE_CUBE));

void BM_FindMove(benchmark::State& state) {
  Simulation sim;
  startLevel(sim, static_cast<BoardMode>(state.range(0)), 9);
  for (auto _ : state) benchmark::DoNotOptimize(sim.board().findMove());
}
BENCHMARK(BM_FindMove)->Arg(static_cast<int>(MODE_QUEST))->Arg(static_cast<int>(MODE_CUBE));

// A fresh Simulation is built every iteration, so the time includes constructing it as well as
// loading and preparing. The seed rises each time, so each iteration prepares from a different
// seed.
void BM_PrepareLevel(benchmark::State& state) {
  uint32_t seed = 1;
  for (auto _ : state) {
    Simulation sim;
    startLevel(sim, MODE_ACTION, seed++);
    benchmark::DoNotOptimize(sim.board().count);
  }
}
BENCHMARK(BM_PrepareLevel)->Unit(benchmark::kMicrosecond);

void BM_BoardCopy(benchmark::State& state) {
  Simulation sim;
  startLevel(sim, MODE_PUZZLE, 3);
  for (auto _ : state) {
    Simulation copy = sim;
    benchmark::DoNotOptimize(copy.board().count);
  }
}
BENCHMARK(BM_BoardCopy);

}  // namespace

BENCHMARK_MAIN();
