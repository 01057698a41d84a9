// The table of menu classes by menu name. A screen class joins the game by adding its row here;
// names not in the table are plain menus laid out by their files alone.
#include "app/menu_factory.h"

#include "game/game_screen.h"
#include "game/level_intro.h"
#include "game/quest_map.h"
#include "game/tip_dialog.h"
#include "menus/logo_menu.h"
#include "menus/menu.h"
#include "shell/fixed_string.h"

namespace {

template <class T>
std::unique_ptr<Menu> make() {
  return std::make_unique<T>();
}

struct MenuClass {
  const char* name;
  std::unique_ptr<Menu> (*create)();
};

// First match wins.
constexpr MenuClass MENU_CLASSES[] = {
    {"logo", make<LogoMenu>},
    {"game", make<GameScreen>},
    {"readyintro", make<ReadyIntro>},
    {"questmap", make<QuestMap>},
    {"tiptile_dlg", make<TipDialog>},
    {"tipscore_dlg", make<TipDialog>},
    {"tipwand_dlg", make<TipDialog>},
    {"tipraduga_dlg", make<TipDialog>},
    {"tipdouble_dlg", make<TipDialog>},
    {"tiplocked_dlg", make<TipDialog>},
    {"tipteleport_dlg", make<TipDialog>},
    {"tipbad_dlg", make<TipDialog>},
};

}  // namespace

std::unique_ptr<Menu> CreateMenuByName(std::string_view name) {
  for (const MenuClass& entry : MENU_CLASSES)
    if (equalsNoCase(name, entry.name)) return entry.create();
  return std::make_unique<Menu>();
}
