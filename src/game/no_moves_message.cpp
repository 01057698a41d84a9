// SPDX-License-Identifier: MIT
#include "game/no_moves_message.h"

#include "game/letter_banner.h"
#include "graphics/sprite.h"
#include "shell/app_state.h"
#include "shell/game_files.h"
#include "shell/ini.h"

// Frees the letter picture that load built for the "nomoves" text.
NoMovesMessage::~NoMovesMessage() { DestroyImage(message); }

void NoMovesMessage::load(const char* file, const char* section) {
  Menu::load(file, section);
  fontOverride = FontDark;  // the hint reads dark on the light board
  // Any picture from an earlier load is freed before a new one is built, so loading again does not
  // keep two pictures.
  DestroyImage(message);
  message = textFromLetters(iniGetString(LANGUAGE_INI, "game", "nomoves"));
}

void NoMovesMessage::draw(int ox, int oy, Sprite* target) {
  Menu::draw(ox, oy, target);
  // The message is centred on the point (430, 150) of the target, whatever size the rendered word
  // has.
  if (target && message)
    target->Draw(430 - message->width / 2, 150 - message->height / 2, message, OP_NORMAL, 0);
}
