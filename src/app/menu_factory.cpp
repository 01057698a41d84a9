// SPDX-License-Identifier: MIT
// The table of menu classes by menu name. A screen class joins the game by adding its row here;
// names not in the table are plain menus laid out by their files alone.
#include "app/menu_factory.h"

#include "game/game_screen.h"
#include "game/level_complete_screen.h"
#include "game/level_intro.h"
#include "game/no_moves_message.h"
#include "game/puzzle_solved_screen.h"
#include "game/quest_map.h"
#include "game/time_up_screen.h"
#include "game/tip_dialog.h"
#include "game/win_screen.h"
#include "menus/confirm_dialog.h"
#include "menus/continue_dialog.h"
#include "menus/delete_dialog.h"
#include "menus/edit_name_dialog.h"
#include "menus/help_menu.h"
#include "menus/high_scores_menu.h"
#include "menus/logo_menu.h"
#include "menus/main_menu.h"
#include "menus/menu.h"
#include "menus/options_menu.h"
#include "menus/profile_menu.h"
#include "shell/fixed_string.h"

namespace {

// One instantiation per class stands in the table as a plain function pointer.
template <class T>
std::unique_ptr<Menu> make() {
  return std::make_unique<T>();
}

// Result screens that share a class, told apart by a flag.
std::unique_ptr<Menu> makeTimeUp() { return std::make_unique<TimeUpScreen>(false); }
// The flag is true for gameover and winquest, false for timeup and winpuzzle.
std::unique_ptr<Menu> makeGameOver() { return std::make_unique<TimeUpScreen>(true); }
std::unique_ptr<Menu> makeWinQuest() { return std::make_unique<WinScreen>(true); }
std::unique_ptr<Menu> makeWinPuzzle() { return std::make_unique<WinScreen>(false); }

// One row of the table: a name and a factory that builds an empty menu.
struct MenuClass {
  const char* name;
  std::unique_ptr<Menu> (*create)();
};

// First match wins.
constexpr MenuClass MENU_CLASSES[] = {
    {"game", make<GameScreen>},
    {"mainmenu", make<MainMenu>},
    {"options", make<OptionsMenu>},
    {"profilemenu", make<ProfileMenu>},
    {"editname", make<EditNameDialog>},
    {"deletedialog", make<DeleteDialog>},
    {"resumemenu", make<OptionsMenu>},
    {"highscores", make<HighScoresMenu>},
    {"helpmenu", make<HelpMenu>},
    {"logo", make<LogoMenu>},
    {"continue", make<ContinueDialog>},
    {"confirm_dlg", make<ConfirmDialog>},
    {"levelcomplete", make<LevelCompleteScreen>},
    {"nomovespuzzle", make<NoMovesMessage>},
    {"timeup", makeTimeUp},
    {"puzzlesolved", make<PuzzleSolvedScreen>},
    {"gameover", makeGameOver},
    {"winquest", makeWinQuest},
    {"winpuzzle", makeWinPuzzle},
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
  // A linear, ASCII case-insensitive scan. Several names share one class: resumemenu builds an
  // OptionsMenu, and every tip*_dlg builds a TipDialog. The result is never null.
  for (const MenuClass& entry : MENU_CLASSES)
    if (equalsNoCase(name, entry.name)) return entry.create();
  return std::make_unique<Menu>();
}
