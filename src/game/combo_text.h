// SPDX-License-Identifier: MIT
// The combo text: "combo", "supercombo", ... written in the combo font over the board, with sparks
// that swing around it for a second and follow it as it rises and fades for another second.
#pragma once
#include <array>

#include "shell/fixed_string.h"

class Sprite;
class SoundGroup;

inline constexpr int COMBO_TEXT_MS = 2000;  // a text is over (or none showing) at this age
inline constexpr int COMBO_TEXT_GEM_BONUS = 4;

class ComboText {
 public:
  // Reads the five texts from "data\language.ini" [game] and builds the five sound groups.
  void load();
  // Text k (0..3 combo .. unbelievable, 4 the full collector's bonus) with its sound, sprays and
  // rings.
  void show(int k);
  void update(int ms);
  void draw(Sprite* target) const;
  void reset() { timer = COMBO_TEXT_MS; }
  // True while a text is on screen (the level end waits for it).
  bool showing() const { return timer < COMBO_TEXT_MS; }

  int timer = COMBO_TEXT_MS;  // ms since the text was shown
  int current = -1;           // the text shown last, -1 for none
  int width = 0;              // of the text's sprite

 private:
  std::array<FixedString<32>, 5> texts_{};
  std::array<SoundGroup*, 5> sounds_{};
  Sprite* sprite_ = nullptr;  // owned; remade by show
};
