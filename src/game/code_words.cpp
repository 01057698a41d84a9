// SPDX-License-Identifier: MIT
// The typed code words: short words that, typed anywhere on the game screen, jump through the
// game (for testing, and for players who like secrets). The words are listed in the developer
// docs; no word is the end of another, so each typed word triggers only itself.
#include "game/code_words.h"

#include "game/game_screen.h"
#include "menus/typed_keys.h"
#include "shell/fixed_string.h"

namespace {

void finish(GameScreen& g) { g.board.levelFinished = true; }

constexpr CodeWord CODE_WORDS[] = {
    {"plokwin", [](GameScreen& g) { finish(g); }},
    {"plokjump",
     [](GameScreen& g) {
       g.levelNumber += 4;
       finish(g);
     }},
    {"plokend",
     [](GameScreen& g) {
       g.levelNumber = 39;
       finish(g);
     }},
    {"plokfive",
     [](GameScreen& g) {
       g.levelNumber = 5;
       finish(g);
     }},
    {"plokmid",
     [](GameScreen& g) {
       g.levelNumber = 21;
       finish(g);
     }},
    {"ploktime", [](GameScreen& g) { g.board.timeUp = true; }},
    {"plokrich", [](GameScreen& g) { g.addScore(24990); }},
    {"plokdead",
     [](GameScreen& g) {
       g.setLives(0);
       g.board.timeUp = true;
     }},
    {"plokrush", [](GameScreen& g) { g.board.timeLeft = 17000; }},
};

}  // namespace

std::span<const CodeWord> codeWords() { return CODE_WORDS; }

bool codeWordUnderway() {
  constexpr size_t SHARED_START = 4;  // every word starts "plok"
  const std::string_view typed = typedKeysHistory();
  for (const CodeWord& entry : CODE_WORDS) {
    const std::string_view word = entry.word;
    for (size_t k = SHARED_START; k < word.size() && k <= typed.size(); ++k)
      if (equalsNoCase(typed.substr(typed.size() - k), word.substr(0, k))) return true;
  }
  return false;
}

bool GameScreen::onChar(uint32_t ch, uint32_t lParam) {
  for (const CodeWord& word : CODE_WORDS) {
    if (typedKeysMatch(word.word)) word.apply(*this);
  }
  return Menu::onChar(ch, lParam);
}
