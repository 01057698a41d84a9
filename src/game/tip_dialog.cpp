// SPDX-License-Identifier: MIT
#include "game/tip_dialog.h"

#include <iterator>

#include "game/game_screen.h"
#include "graphics/font.h"
#include "menus/checkbox_control.h"
#include "menus/menu_manager.h"
#include "menus/progress_control.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "shell/ini.h"
#include "sound/sound_catalogue.h"

namespace {
// The top-left corner of the check box's caption.
constexpr int CAPTION_X = 436;
constexpr int CAPTION_Y = 354;

struct LevelTip {
  int level;
  const char* menu;
};
// A tip's place in this table is its bit in the progress file's shown tips: add new tips at the
// end only.
constexpr LevelTip LEVEL_TIPS[] = {
    {1, "tiptile_dlg"},    {3, "tipscore_dlg"},   {4, "tipwand_dlg"},      {8, "tipraduga_dlg"},
    {11, "tipdouble_dlg"}, {18, "tiplocked_dlg"}, {22, "tipteleport_dlg"}, {33, "tipbad_dlg"},
};
static_assert(std::size(LEVEL_TIPS) <= MAX_TIPS);
}  // namespace

TipDialog::TipDialog() {
  dontShowText_.assign(iniGetString(LANGUAGE_INI, "game", "dontshowtips"));
}

void TipDialog::load(const char* file, const char* section) {
  Menu::load(file, section);
  show_ = dynamic_cast<CheckboxControl*>(findChild("show"));
}

void TipDialog::onShow() {
  Menu::onShow();
  const GameScreen* g = gameScreen();
  if (show_) show_->checked = g && !g->tips.enabled();
}

void TipDialog::draw(int ox, int oy, Sprite* target) {
  Menu::draw(ox, oy, target);
  DrawText(target, FontHelp, CAPTION_X, CAPTION_Y, dontShowText_.c_str(), 0, ALIGN_START,
           ALIGN_START);
}

int TipDialog::onCommand(Control* child) {
  if (!child || !child->name.equalsNoCase("ok")) return 0;
  closeDialog();
  if (show_ && show_->checked)
    if (GameScreen* g = gameScreen()) (void)g->tips.turnOff();  // kept for the next save
  return 0;
}

int tipForLevel(int level) {
  for (size_t i = 0; i < std::size(LEVEL_TIPS); ++i)
    if (LEVEL_TIPS[i].level == level) return static_cast<int>(i);
  return -1;
}

const char* tipDialogForLevel(int level) {
  const int tip = tipForLevel(level);
  return tip < 0 ? nullptr : LEVEL_TIPS[tip].menu;
}

void showTips(GameScreen& game, bool barFilled, bool freshQuestStart) {
  if (ProgressControl* bar = game.timeBar()) {
    const int total = game.board.timeTotal;
    if (barFilled) bar->setValue(1.0f);
    else if (total > 0)
      bar->setValue(static_cast<float>(game.board.timeLeft) / static_cast<float>(total));
  }
  game.renderStaticLayer(1);
  PlayCatalogueMusic(MusicTrack::Game);
  const int tip = tipForLevel(game.levelNumber);
  if (tip < 0 || !freshQuestStart || !game.tips.enabled() || game.tips.shown(tip)) return;
  // Once per player: "Try again" and a later visit of the level do not show it again.
  if (hasMenuManager() && menuManager().openDialog(LEVEL_TIPS[tip].menu))
    (void)game.tips.markShown(tip);  // kept for the next save when it cannot be written now
}
