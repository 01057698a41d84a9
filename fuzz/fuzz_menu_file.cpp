// A menu file made of arbitrary bytes in place of one of the game's own: the first byte picks
// which (in the order of MENU_NAMES), the rest is the file, put into the game folder where it
// takes the place of the shipped one. The game starts (the logo's preloading makes the screens it
// always makes), then the chosen menu is shown as a screen and as a dialog and gets the mouse
// over a grid of points, clicks and drags on each of its controls, the keyboard's navigation and
// typed characters, for a couple of seconds of play; then the game ends.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "fuzz_game.h"
#include "menus/menu.h"
#include "menus/menu_manager.h"
#include "menus/profile_book.h"

namespace {

// The menus the game ships, as data\menu\<name>.ini.
constexpr const char* MENU_NAMES[] = {
    "confirm_dlg", "continue", "deletedialog", "editname", "game", "gameover", "help0", "help1",
    "help2", "help3", "help4", "help5", "help6", "helpmenu", "highscores", "levelcomplete", "logo",
    "mainmenu", "nomovespuzzle", "options", "profilemenu", "puzzlesolved", "questmap", "readyintro",
    "resumemenu", "timeup", "tipbad_dlg", "tipdouble_dlg", "tiplocked_dlg", "tipraduga_dlg",
    "tipscore_dlg", "tipteleport_dlg", "tiptile_dlg", "tipwand_dlg", "tutcube", "tutorial",
    "tutpuzzle", "winpuzzle", "winquest"};
constexpr size_t MENU_COUNT = sizeof MENU_NAMES / sizeof MENU_NAMES[0];

void poke(HeadlessPlatform& fake, Menu& menu) {
  for (int y = 0; y < 600; y += 75)
    for (int x = 0; x < 800; x += 100) fake.injectMouseMove(x, y);
  int pressed = 0;
  for (Control* child = menu.firstChild; child && pressed < 24; child = child->next) {
    const int cx = child->x + child->width / 2, cy = child->y + child->height / 2;
    fake.injectClick(cx, cy);
    fake.injectDrag(cx, cy, cx + 40, cy, 3);
    ++pressed;
  }
  for (uint32_t key : {VK_TAB, VK_TAB, VK_RIGHT, VK_LEFT, VK_DOWN, VK_UP, VK_HOME, VK_END,
                       VK_DELETE, VK_BACK, VK_SPACE, VK_RETURN})
    fake.injectKey(key);
  fake.injectShiftKey(VK_TAB);
  fake.injectText("Ab\xE9\xFF");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* name = MENU_NAMES[data[0] % MENU_COUNT];
  fuzz_game::emptyFolder("menu_file");
  HeadlessPlatform& fake = fuzz_game::freshPlatform();
  std::filesystem::create_directories(fuzz_folder::setUp("menu_file") / "data" / "menu");
  const std::string path = std::string("data\\menu\\") + name + ".ini";
  if (!fuzz_game::put(path.c_str(), {data + 1, size - 1})) return 0;
  // A player, so the main menu does not ask for one over the menu under test.
  const std::string_view player = "[main]\r\ncurrent=0\r\n[users]\r\n0=Fuzz\r\n";
  fuzz_game::put(PROFILES_INI, {reinterpret_cast<const uint8_t*>(player.data()), player.size()});
  if (!startGame()) return 0;
  fuzz_game::run(fake, 2);
  for (bool dialog : {false, true}) {
    Menu* menu = dialog ? menuManager().openDialog(name) : menuManager().showMenu(name, true);
    if (menu && menuManager().currentMenu() == menu) poke(fake, *menu);
    if (!fuzz_game::run(fake, 60)) break;
    menuManager().showMenu("mainmenu", true);
  }
  endGame();
  return 0;
}
