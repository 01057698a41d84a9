// SPDX-License-Identifier: MIT
// Game screen speed: one whole frame (clear, the screen's update step with the board, the
// effects and the combo text, then its drawing) while a quest level is played without a pause:
// a hinted move as soon as the board is still, the combo text kept on screen, the collector
// drawn; the same screen with the board at rest; and the static layer a board change re-renders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "effects/effects.h"
#include "game/game_screen.h"
#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "shell/game_random.h"
#include "shell/ini.h"

namespace {

GameScreen& benchScreen() {
  static std::unique_ptr<GameScreen> screen;
  if (screen) return *screen;
  const auto folder = std::filesystem::temp_directory_path() / "ploks_game_bench";
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder / "data" / "profiles");
  setPlatform(std::make_unique<HeadlessPlatform>());
  paths::setRoots(folder, PLOKS_GAME_DIR);
  fillAngleTables();
  InitDisplay(800, 600, 16, 0);
  FontStatic = LoadFont("DATA\\fonts\\fontStatic.tga");
  FontDark = LoadFont("DATA\\fonts\\font_dark.tga");
  FontCombo = LoadFont("DATA\\fonts\\combo.jpg");
  createEffectManager();
  PlayerName.assign("Bench");
  RandSeed = 7;
  screen = std::make_unique<GameScreen>();
  screen->load("data\\menu\\game.ini", "main");
  screen->startQuest(1);
  for (int s = 0; s < 40 && !screen->levelSaved; ++s) screen->update(20);
  screen->board.timeLeft = screen->board.timeTotal = 1 << 30;  // the clock never runs out
  return *screen;
}

// Keeps the level busy: a hinted move whenever the board is still, a combo text always showing.
void keepBusy(GameScreen& g, int& moves) {
  if (g.board.levelFinished || g.board.timeUp) {
    g.board.levelFinished = g.board.timeUp = false;
    g.board.goal = 100;
  }
  if (!g.comboText.showing()) g.comboText.show(moves % 4);
  if (!g.board.lastStepStill) return;
  const int m = g.board.findMove();
  if (m == 0) return;
  for (int cell : {m / 1000, m % 1000}) {
    const uint32_t at = static_cast<uint32_t>(g.board.centreX(cell)) |
                        static_cast<uint32_t>(g.board.centreY(cell)) << 16;
    g.mouseMove(0, at);
    g.keyDown(1, at);
    g.keyUp(1, at);
  }
  ++moves;
}

void BM_GameFrameWhilePlaying(benchmark::State& state) {
  GameScreen& g = benchScreen();
  int moves = 0;
  for (auto _ : state) {
    keepBusy(g, moves);
    BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000);
    g.update(20);
    g.draw(0, 0, BackBuffer);
    benchmark::DoNotOptimize(BackBuffer->pixels);
  }
  state.counters["moves"] = moves;
  state.counters["score"] = g.score;
}
BENCHMARK(BM_GameFrameWhilePlaying)->Unit(benchmark::kMicrosecond);

// The busiest frames only: the board in a cascade, the effects of its matches flying, a combo
// text showing and the collector nearly full. Each frame is timed on its own; the counters give
// the median and the 90th percentile of the frames that were that busy, in microseconds.
void BM_BusiestGameFrame(benchmark::State& state) {
  GameScreen& g = benchScreen();
  int moves = 0;
  std::vector<double> busy;
  busy.reserve(1 << 16);
  for (auto _ : state) {
    keepBusy(g, moves);
    g.collector.setFilled(g.collector.slots - 1);
    const bool cascade = !g.board.lastStepStill;
    const auto start = std::chrono::steady_clock::now();
    BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000);
    g.update(20);
    g.draw(0, 0, BackBuffer);
    benchmark::DoNotOptimize(BackBuffer->pixels);
    const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
    if (cascade && g.comboText.showing() && effectManager()->Update(0))
      busy.push_back(took.count());
  }
  if (busy.empty()) return;
  std::sort(busy.begin(), busy.end());
  state.counters["busy_frames"] = static_cast<double>(busy.size());
  state.counters["median_us"] = busy[busy.size() / 2];
  state.counters["p90_us"] = busy[busy.size() * 9 / 10];
}
BENCHMARK(BM_BusiestGameFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The board at rest: nothing moves, no text, no effects; the frame still steps and draws.
void BM_GameFrameAtRest(benchmark::State& state) {
  GameScreen& g = benchScreen();
  for (int s = 0; s < 2000 && (!g.board.lastStepStill || effectManager()->Update(0)); ++s)
    g.update(20);
  g.comboText.reset();
  for (auto _ : state) {
    BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000);
    g.update(20);
    g.draw(0, 0, BackBuffer);
    benchmark::DoNotOptimize(BackBuffer->pixels);
  }
}
BENCHMARK(BM_GameFrameAtRest)->Unit(benchmark::kMicrosecond);

void BM_GameStaticLayerAll(benchmark::State& state) {
  GameScreen& g = benchScreen();
  for (auto _ : state) benchmark::DoNotOptimize(g.renderStaticLayer(1));
}
BENCHMARK(BM_GameStaticLayerAll)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
