// SPDX-License-Identifier: MIT
// A menu file made of arbitrary bytes in place of one of the game's own: the first byte's low
// seven bits pick which (in the order of MENU_NAMES), the rest is the file. The menu of that
// name's class is built from it (its rectangle and every listed control, created and loaded) and
// destroyed. With the first byte's top bit set it is also played in between: updated, drawn into
// the back buffer, given the mouse over a grid of points, the keyboard's navigation and typed
// characters. Drawing makes screen-sized pictures and costs three times the build, so the fuzzer
// gets both kinds of input. The display, fonts and menu manager are set up once per
// process; the game's content (fonts, pictures, sounds the controls name) is read from
// $PLOKS_FUZZ_GAME_DIR, a built game folder such as build/game, when it is set.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/menu_factory.h"
#include "fuzz_folder.h"
#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/sprite.h"
#include "menus/menu.h"
#include "menus/menu_manager.h"
#include "platform/headless/headless_platform.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "shell/app_state.h"
#include "shell/files.h"
#include "shell/ini.h"

namespace {

// The menus the game ships, as data\menu\<name>.ini.
constexpr const char* MENU_NAMES[] = {
    "confirm_dlg",   "continue",      "deletedialog",  "editname",
    "game",          "gameover",      "help0",         "help1",
    "help2",         "help3",         "help4",         "help5",
    "help6",         "helpmenu",      "highscores",    "levelcomplete",
    "logo",          "mainmenu",      "nomovespuzzle", "options",
    "profilemenu",   "puzzlesolved",  "questmap",      "readyintro",
    "resumemenu",    "timeup",        "tipbad_dlg",    "tipdouble_dlg",
    "tiplocked_dlg", "tipraduga_dlg", "tipscore_dlg",  "tipteleport_dlg",
    "tiptile_dlg",   "tipwand_dlg",   "tutcube",       "tutorial",
    "tutpuzzle",     "winpuzzle",     "winquest"};
constexpr size_t MENU_COUNT = sizeof MENU_NAMES / sizeof MENU_NAMES[0];

void poke(Menu& menu) {
  for (int step = 0; step < 3; ++step) menu.update(20);
  menu.renderStaticLayer(0);
  menu.draw(0, 0, BackBuffer);
  for (int y = 0; y < 600; y += 75)
    for (int x = 0; x < 800; x += 100) menu.mouseMove(0, packMousePos(x, y));
  for (uint32_t key :
       {VK_TAB, VK_TAB, VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP, VK_HOME, VK_END, VK_DELETE, VK_BACK}) {
    menu.keyDown(key, 0);
    menu.keyUp(key, 0);
  }
  for (uint32_t ch : {uint32_t{'A'}, uint32_t{'b'}, uint32_t{0xE9}, uint32_t{0xFF}})
    menu.onChar(ch, 0);
  menu.update(20);
  menu.drawDynamic(0, 0, BackBuffer);
  menu.onHide();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const std::filesystem::path& folder = fuzz_folder::setUp("menu_file");
  const char* content = std::getenv("PLOKS_FUZZ_GAME_DIR");
  paths::setRoots(folder, content ? std::filesystem::path(content) : std::filesystem::path());
  std::filesystem::create_directories(folder / "data" / "menu");
  auto owned = std::make_unique<HeadlessPlatform>();
  owned->setDesktop(1920, 1080, 32, 0xFF00);
  owned->setTickCount(1);
  setPlatform(std::move(owned));
  platform().createWindow("fuzz", 0, 0, 800, 600);
  InitDisplay(800, 600, 16, 0);
  FontMenu = LoadFont("DATA\\fonts\\fontmenu.tga");
  FontStatic = LoadFont("DATA\\fonts\\fontStatic.tga");
  FontDark = LoadFont("DATA\\fonts\\font_dark.tga");
  FontHelp = LoadFont("DATA\\fonts\\font_help.tga");
  FontCombo = LoadFont("DATA\\fonts\\combo.jpg");
  createMenuManager(CreateMenuByName)->load("", "");
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* name = MENU_NAMES[(data[0] & 0x7F) % MENU_COUNT];
  const std::string path = std::string("data\\menu\\") + name + ".ini";
  iniRelease();  // read the new file, not the text cached from the previous input
  if (fileWriteAll(path.c_str(), {data + 1, size - 1}) != 0) return 0;
  std::unique_ptr<Menu> menu = menuManager().CreateMenuByName(name);
  menu->name.assign(name);
  menu->load(path.c_str(), "");
  if (data[0] & 0x80) poke(*menu);
  menu->destroy();
  return 0;
}
