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
