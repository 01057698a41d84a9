// SPDX-License-Identifier: MIT
// The message over a stuck puzzle ("nomovespuzzle"): "no moves" in letter pictures over the
// board with a hint in the dark font. The game screen updates and draws it as an overlay while
// the board is stuck; it never becomes the current menu, so it takes no input of its own.
#pragma once
#include "menus/menu.h"

class NoMovesMessage final : public Menu {
 public:
  ~NoMovesMessage() override;  // the message picture

  void load(const char* file, const char* section) override;  // slot 6: the file, the message
  void draw(int ox, int oy, Sprite* target) override;         // slot 7: controls and message

 private:
  Sprite* message = nullptr;  // owned
};
