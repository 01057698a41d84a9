// SPDX-License-Identifier: MIT
#include "menus/high_scores_menu.h"

#include <cstdio>

#include "graphics/font.h"
#include "menus/save_failure.h"
#include "shell/app_state.h"
#include "shell/ini.h"

void enterHighScore(std::string_view name, int score) {
  int place = 0;
  while (place < HIGH_SCORE_COUNT && HighScores[static_cast<size_t>(place)].score > score) ++place;
  // A score below all ten moves nothing and writes nothing.
  if (place == HIGH_SCORE_COUNT) return;
  // Copies run from the bottom up, so each entry moves before its own slot is overwritten; the old
  // last entry is dropped.
  for (int i = HIGH_SCORE_COUNT - 1; i > place; --i)
    HighScores[static_cast<size_t>(i)] = HighScores[static_cast<size_t>(i - 1)];
  HighScoreEntry& entry = HighScores[static_cast<size_t>(place)];
  entry.name.assign(name);
  entry.score = score;
  // The whole table is written inside one batch, and a non-zero result from ending it counts as a
  // failed save of game.ini.
  iniBeginBatch();
  writeHighScores();
  if (iniEndBatch() != 0) reportSaveFailure(GAME_INI);
}

void readHighScores() {
  for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
    char key[16];
    // The keys are nameN and scoreN of [highscores], with N counting from 0.
    std::snprintf(key, sizeof key, "name%d", i);
    HighScores[static_cast<size_t>(i)].name.assign(iniGetString(GAME_INI, "highscores", key));
    std::snprintf(key, sizeof key, "score%d", i);
    HighScores[static_cast<size_t>(i)].score = iniGetInt(GAME_INI, "highscores", key);
  }
}

void writeHighScores() {
  for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
    char key[16];
    std::snprintf(key, sizeof key, "name%d", i);
    iniPutString(GAME_INI, "highscores", key, HighScores[static_cast<size_t>(i)].name.c_str());
    std::snprintf(key, sizeof key, "score%d", i);
    iniPutInt(GAME_INI, "highscores", key, HighScores[static_cast<size_t>(i)].score);
  }
}

void HighScoresMenu::onShow() { slide.slideIn(); }

void HighScoresMenu::draw(int ox, int oy, Sprite* target) {
  OptionsMenu::draw(ox, oy, target);
  if (!target || !FontStatic) return;
  const int left = x + slide.offset();
  for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
    const HighScoreEntry& entry = HighScores[static_cast<size_t>(i)];
    // Rows lie 34 pixels apart from y + 90, so the tenth row, i = 9, sits at y + 396.
    const int rowY = y + 90 + 34 * i;
    char number[16];
    std::snprintf(number, sizeof number, "%d.", i + 1);
    DrawText(target, FontStatic, left + 90, rowY, number, 0, ALIGN_START, ALIGN_CENTRE);
    DrawText(target, FontStatic, left + 120, rowY,
             entry.name.empty() ? "Empty" : entry.name.c_str(), 0, ALIGN_START, ALIGN_CENTRE);
    // The rank and the name start at fixed columns, and the score ends at left + 360,
    // right-aligned, so the digits line up.
    std::snprintf(number, sizeof number, "%d", entry.score);
    DrawText(target, FontStatic, left + 360, rowY, number, 0, ALIGN_END, ALIGN_CENTRE);
  }
}
