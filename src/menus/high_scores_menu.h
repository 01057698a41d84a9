// SPDX-License-Identifier: MIT
// The table of the ten best scores of all players: kept in HighScores during the run (read from
// game.ini at start-up, written to it at once when a score enters, and again at the end), filled
// by enterHighScore when a quest run ends, and shown by the "highscores" dialog, which slides in
// like the options dialog.
#pragma once
#include <string_view>

#include "menus/options_menu.h"

// Puts a result into the table: at the first place whose score is not above it (so a score equal
// to an entry goes above it); the entries below move down and the last one is lost. A score below
// all ten changes nothing. Names longer than an entry holds keep their first 15 characters.
// A score that enters is saved at once (a failed save is reported): a game killed later keeps it.
void enterHighScore(std::string_view name, int score);
// Reads the table from game.ini's [highscores] (a missing entry is empty with score 0).
void readHighScores();
// Puts the table into game.ini's [highscores] inside the caller's batch, whose end writes it.
void writeHighScores();

class HighScoresMenu final : public OptionsMenu {
 public:
  void draw(int ox, int oy, Sprite* target) override;  // slot 7: the dialog, then the table
  void onShow() override;                              // slot 15: slides in; no sound
};
