// profiles.ini made of arbitrary bytes: the game starts with it (the current player, the main
// menu's first-player check), opens the players' list, walks it with the keyboard, chooses every
// player (a player whose name can name files starts a quest level, which writes its progress),
// adds one and deletes them all. After every change the list read back from the file written is
// the list the menu shows, the current player names its row, and no file the game wrote lies
// outside the game folder's data\profiles\ folder or the files game.ini and profiles.ini.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz_game.h"
#include "game/game_screen.h"
#include "menus/game_link.h"
#include "menus/menu_manager.h"
#include "menus/profile_menu.h"

namespace {

// The list as profiles.ini holds it now.
std::vector<std::string> namesOnDisk() {
  iniRelease();
  ProfileBook fresh;
  fresh.load();
  std::vector<std::string> names;
  for (int i = 0; i < fresh.count(); ++i) names.push_back(fresh.name(i));
  return names;
}

void checkList(const ProfileMenu& menu) {
  std::vector<std::string> shown;
  for (int i = 0; i < menu.book.count(); ++i) shown.push_back(menu.book.name(i));
  if (namesOnDisk() != shown) std::abort();
  if (CurrentProfile >= menu.book.count() || CurrentProfile < -1) std::abort();
  if (CurrentProfile >= 0 && PlayerName.view() != menu.book.name(CurrentProfile)) std::abort();
}

// Every file under the game folder must be one the game may write.
void checkFiles(const std::filesystem::path& folder) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    const auto rel = entry.path().lexically_relative(folder).generic_string();
    if (entry.is_directory()) {
      if (rel != "data" && rel != "data/profiles") std::abort();
    } else if (rel != "game.ini" && rel != "profiles.ini" && rel != "gerr.log" &&
               rel.rfind("data/profiles/", 0) != 0) {
      std::abort();
    } else if (rel.rfind("data/profiles/", 0) == 0 &&
               rel.find('/', sizeof "data/profiles/" - 1) != std::string::npos) {
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_game::emptyFolder("profiles_ini");
  HeadlessPlatform& fake = fuzz_game::freshPlatform();
  const auto& folder = fuzz_folder::setUp("profiles_ini");
  if (!fuzz_game::put(PROFILES_INI, {data, size})) return 0;
  if (!startGame()) std::abort();
  fuzz_game::run(fake, 3);

  ProfileMenu* menu = findProfileMenu(menuManager());
  if (!menu) std::abort();
  menuManager().showMenu("profilemenu", true);
  for (uint32_t key : {VK_DOWN, VK_DOWN, VK_UP, VK_TAB, VK_DOWN}) fake.injectKey(key);
  fuzz_game::run(fake, 3);

  // Bounded so that a long list stays quick; the rows beyond are still read, shown and deleted.
  const int chosen = std::min(menu->book.count(), 6);
  for (int row = 1; row <= chosen; ++row) {
    if (!menu->chooseProfile(row)) continue;
    checkList(*menu);
    if (GameLink* link = gameLink()) {
      link->startQuest(1);
      menuManager().showMenu("game", true);
      fuzz_game::run(fake, 3);
      if (GameScreen* game = gameScreen()) game->quitToMainMenu();
    }
    menuManager().showMenu("profilemenu", true);
  }
  menu->addProfile("Fuzz");
  checkList(*menu);
  fuzz_game::run(fake, 2);
  for (int row = menu->book.count(); row >= 1; --row) {
    menu->deleteProfile(row);
    checkList(*menu);
  }
  fuzz_game::run(fake, 2);
  endGame();
  checkFiles(folder);
  return 0;
}
