// SPDX-License-Identifier: MIT
// The game's own menus, one whole frame each, on the built game data: the main menu at rest
// with its confetti, and the options dialog at rest over it (the picture of the main menu is its
// snapshot, the static layer of a dialog; the sliders and buttons are drawn each frame; the
// effects keep running behind it). Each frame is what the frame loop does: clear, one update
// step of 20 ms, the manager's draw with the drawn cursor.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "app/menu_factory.h"
#include "graphics/sprite.h"
#include "headless_display.h"
#include "menus/menu_manager.h"

namespace {

MenuManager& gameMenus() {
  static MenuManager* manager = nullptr;
  if (manager) return *manager;
  const auto folder = std::filesystem::temp_directory_path() / "ploks_menu_screens_bench";
  std::filesystem::create_directories(folder);
  HeadlessPlatform* fake = startHeadlessDisplay(folder);
  PlayerName.assign("Ann");  // a player, so the main menu rests instead of asking a name
  manager = createMenuManager(CreateMenuByName);
  manager->load("", "");
  manager->showMenu("mainmenu", true);
  fake->injectMouseMove(700, 560);  // the pointer inside the window: the cursor is drawn
  manager->handleMessage(MSG_MOUSEMOVE, 0, packMousePos(700, 560));
  for (int i = 0; i < 200; ++i) manager->update(20);  // faded in, confetti falling
  return *manager;
}

void frame(MenuManager& menus) {
  BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000);
  menus.update(20);
  menus.draw(0, 0, BackBuffer);
  benchmark::DoNotOptimize(BackBuffer->pixels);
}

void BM_MainMenuFrame(benchmark::State& state) {
  MenuManager& menus = gameMenus();
  menus.showMenu("mainmenu", true);
  menus.currentMenu()->age = 0;
  for (auto _ : state) frame(menus);
  state.counters["cursor"] = menus.cursorInside ? 1 : 0;
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);

void BM_OptionsDialogFrame(benchmark::State& state) {
  MenuManager& menus = gameMenus();
  menus.showMenu("mainmenu", true);
  menus.currentMenu()->age = 0;
  menus.openDialog("options");
  for (int i = 0; i < 30; ++i) menus.update(20);  // slid in, at rest
  for (auto _ : state) frame(menus);
  state.counters["cursor"] = menus.cursorInside ? 1 : 0;
}
BENCHMARK(BM_OptionsDialogFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
