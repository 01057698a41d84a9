// SPDX-License-Identifier: MIT
// The tips of the player being played: whether they are on ("don't show tips again" turns them
// off) and which tips the player has been shown, so that a tip explains a special the first time
// only. Both belong to one player and live in that player's progress file; every change is
// written there at once, so neither a restart nor a lost save forgets it.
#pragma once
#include <string_view>

#include "game/progress_file.h"
#include "shell/fixed_string.h"

// The shown tips are 16 bits of the progress file.
inline constexpr int MAX_TIPS = 16;

class PlayerTips {
 public:
  // Makes these the tips of `player`, read from the player's progress file unless they are that
  // player's already. An empty or refused name holds the defaults (on, none shown).
  void follow(std::string_view player);
  // A player that has just been created: tips on, none shown (written at the first save).
  void startAfresh(std::string_view player);

  bool enabled() const { return tips_.enabled; }
  bool shown(int tip) const { return tip >= 0 && tip < MAX_TIPS && (tips_.shown >> tip & 1) != 0; }
  const TipsRecord& record() const { return tips_; }

  // The player ticked "don't show tips again". 0, or -1 when the progress file could not be
  // written (the choice is kept here and written with the next save).
  [[nodiscard]] int turnOff();
  // Tip `tip` (0 .. MAX_TIPS - 1) is being shown. 0 or -1 as turnOff.
  [[nodiscard]] int markShown(int tip);

 private:
  int write();

  FixedString<64> owner_;  // the player these tips belong to
  bool held_ = false;      // owner_ is set
  TipsRecord tips_;
};
