// SPDX-License-Identifier: MIT
// A one-line text field (type "edit") of at most 9 characters. Keys: path (the field's picture)
// plus the common keys. Characters 32..255 are inserted at the caret; Left, Right, Home, End,
// Backspace and Delete edit; Up and Down turn the letter at the caret through A-Z, a-z and 0-9
// (past the end they start a new one). The caret blinks (1024 ms period) while the field has the hover.
// It makes no hover sound.
#pragma once
#include "menus/control.h"

inline constexpr size_t EDIT_MAX_CHARS = 9;

class EditControl final : public Control {
 public:
  void load(const char* file, const char* section) override;  // slot 6
  void setText(std::string_view newText) override;            // slot 4: caret at the end
  void draw(int ox, int oy, Sprite* target) override;         // slot 7
  bool update(int ms) override;                               // slot 8: age only
  bool keyDown(uint32_t key, uint32_t lParam) override;       // slot 9: caret and deletion keys
  bool onChar(uint32_t ch, uint32_t lParam) override;         // slot 11: insert
  bool wantsKey(uint32_t key) const override;                 // the caret, deletion and letter keys

  Sprite* image = nullptr;  // owned by the image registry
  size_t caret = 0;         // index into text

 private:
  bool turnLetter(int step);  // step +1 (Up) or -1 (Down)
};
