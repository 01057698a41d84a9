// SPDX-License-Identifier: MIT
// The screen after a solved puzzle ("puzzlesolved"), a dialog over the game screen: the title
// word pops in and stays; after a moment a prompt asks for any key, which fades to black and
// starts the next puzzle. Opening it raises the puzzle number and saves.
#pragma once
#include "game/level_complete_screen.h"
#include "shell/fixed_string.h"

class PuzzleSolvedScreen final : public LevelCompleteScreen {
 public:
  void load(const char* file, const char* section) override;  // slot 6
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool update(int ms) override;                               // slot 8
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9: any key, once accepted
  void onShow() override;                                     // slot 15

  bool keysAccepted = false;
  bool leaving = false;

 private:
  FixedString<256> prompt;  // "press any key", read once
};
