// SPDX-License-Identifier: MIT
// The game screen's typed code words.
#pragma once
#include <span>

class GameScreen;

struct CodeWord {
  const char* word;
  void (*apply)(GameScreen& screen);
};

// The nine words in a fixed order (the developer docs list them with what each does).
std::span<const CodeWord> codeWords();

// True while the newest typed characters begin a code word ("plok" at least): the game screen's
// letter keys then leave the letters to the word.
bool codeWordUnderway();
