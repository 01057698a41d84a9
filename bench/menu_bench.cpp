// SPDX-License-Identifier: MIT
// Menu speed: one whole menu frame (clear, update step, the menu's pictures, buttons, a slider
// and texts, the effects of a busy menu, the drawn cursor) and the static layer a hover change
// re-renders. The menu is laid out here from the built game folder's art, so the numbers do not
// depend on the shipped menu files.
#include <benchmark/benchmark.h>

#include "headless_display.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "effects/effects.h"
#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/sprite.h"
#include "menus/menu_manager.h"
#include "platform/headless/headless_platform.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "shell/game_random.h"

namespace {

std::string buttonSection(int i) {
  const int x = 60 + (i % 4) * 180, y = 380 + (i / 4) * 90;
  return "[b" + std::to_string(i) + "]\r\ntype=button\r\nx=" + std::to_string(x) +
         "\r\ny=" + std::to_string(y) +
         "\r\npath=data\\cell0.tga\r\npath_a=data\\cell1.tga\r\nname=Play\r\n";
}

// A main-menu-like screen: a full-screen background, a title text, eight buttons with captions,
// a slider; the pointer over a button; ten confetti emitters running.
MenuManager& benchMenus() {
  static std::unique_ptr<MenuManager> manager;
  if (manager) return *manager;
  const auto folder = std::filesystem::temp_directory_path() / "ploks_menu_bench";
  std::filesystem::create_directories(folder / "data" / "menu");
  std::string ini = "[main]\r\nx=0\r\ny=0\r\nxs=800\r\nys=600\r\n0=bg\r\n1=title\r\n2=vol\r\n";
  std::string sections =
      "[bg]\r\ntype=static\r\npath=data\\back\\back1.jpg\r\n"
      "[title]\r\ntype=static\r\nx=0\r\ny=40\r\nxs=800\r\nys=60\r\nname=Ploks\r\n"
      "[vol]\r\ntype=progress\r\nx=300\r\ny=300\r\npath=data\\cell0.tga\r\n"
      "leftpath=data\\timebar_n.jpg\r\nrightpath=data\\timebar_n.jpg\r\nbnotstatic=1\r\n";
  for (int i = 0; i < 8; ++i) {
    ini += std::to_string(i + 3) + "=b" + std::to_string(i) + "\r\n";
    sections += buttonSection(i);
  }
  std::ofstream(folder / "data" / "menu" / "bench.ini", std::ios::binary) << ini << sections;

  HeadlessPlatform* fake = startHeadlessDisplay(folder);
  for (int i = 0; i < 10; ++i) effectManager()->AddConfetti("data\\fx\\cell0.tga");

  manager = std::make_unique<MenuManager>();
  manager->load("", "");
  manager->showMenu("bench", true);
  fake->injectMouseMove(80, 400);  // the pointer inside the window, over the first button
  manager->handleMessage(MSG_MOUSEMOVE, 0, packMousePos(80, 400));
  return *manager;
}

void BM_MenuFrame(benchmark::State& state) {
  MenuManager& menus = benchMenus();
  for (auto _ : state) {
    BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000);
    menus.update(20);
    effectManager()->Update(20);
    menus.draw(0, 0, BackBuffer);
    effectManager()->Draw(BackBuffer);
    benchmark::DoNotOptimize(BackBuffer->pixels);
  }
  state.counters["cursor_drawn"] = menus.cursorInside ? 1 : 0;
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond);

void BM_MenuStaticLayer(benchmark::State& state) {
  Menu* menu = benchMenus().currentMenu();
  for (auto _ : state) benchmark::DoNotOptimize(menu->renderStaticLayer(0));
}
BENCHMARK(BM_MenuStaticLayer)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
