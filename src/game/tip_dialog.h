// SPDX-License-Identifier: MIT
// The tip dialogs ("tiptile_dlg", "tipscore_dlg", ...): each explains a new kind of plok or cell
// the first time a quest level brings it, with an "ok" button and a "show" check box whose
// caption says "don't show tips again". Ticking it and pressing ok turns the tips off for the
// player (the progress file keeps it); unticking never turns them back on.
#pragma once
#include "menus/menu.h"
#include "shell/fixed_string.h"

class CheckboxControl;
class GameScreen;

class TipDialog final : public Menu {
 public:
  TipDialog();                                                // reads the check box's caption
  int onCommand(Control* child) override;                     // slot 5: "ok" closes
  void load(const char* file, const char* section) override;  // slot 6
  void draw(int ox, int oy, Sprite* target) override;         // slot 7: the base, then the caption
  void onShow() override;                                     // slot 15: the box shows the flag

 private:
  FixedString<256> dontShowText_;
  CheckboxControl* show_ = nullptr;
};

// The tip of a quest level: its place in the game's tip table (its bit among the shown tips of
// the progress file), or -1 for a level that brings nothing new.
int tipForLevel(int level);
// The tip dialog of a quest level; null for a level that brings nothing new.
const char* tipDialogForLevel(int level);

// The end of a level's intro: the time bar shows the level's time (full when the intro filled
// it), the static layer is rebuilt, the game music starts, and a level started fresh in the quest
// opens its tip unless the player turned tips off or has been shown that tip before.
void showTips(GameScreen& game, bool barFilled, bool freshQuestStart);
