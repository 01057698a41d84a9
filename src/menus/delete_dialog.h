// SPDX-License-Identifier: MIT
// The question before a player is deleted ("deletedialog"): yes deletes the player marked in the
// players' menu (with its progress files), no keeps it; Enter answers yes and Escape no. A static
// control named "question" shows the question with the player's name when the file has one.
#pragma once
#include "menus/menu.h"

class SoundGroup;

class DeleteDialog final : public Menu {
 public:
  void load(const char* file, const char* section) override;  // slot 6: plus the sound
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9: Enter, Escape
  int onCommand(Control* child) override;                     // slot 5: yes, no
  void onShow() override;                                     // slot 15: sound, question

  SoundGroup* sound = nullptr;  // the "dialog" event

 private:
  void answerYes();
  void answerNo();
};
