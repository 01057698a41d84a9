// SPDX-License-Identifier: MIT
#include "menus/typed_keys.h"

#include <array>

#include "shell/fixed_string.h"

namespace {

struct TypedKeys {
  // All NUL until typedKeysReset fills it. Index 31 holds the terminator and is never shifted.
  std::array<char, TYPED_KEYS_LENGTH + 1> history{};  // newest last, NUL-terminated
  FixedString<32> lastWord;
  int wordAge = 0;
};

// Function-local static, built on first use and shared by every function here.
TypedKeys& state() {
  static TypedKeys keys;
  return keys;
}

}  // namespace

void typedKeysReset() {
  TypedKeys& k = state();
  k.history.fill('\1');
  k.history[TYPED_KEYS_LENGTH] = '\0';
}

void typedKeysPush(uint8_t ch) {
  auto& h = state().history;
  // Moves the 31 characters one place to the front, dropping index 0.
  for (size_t i = 0; i + 1 < TYPED_KEYS_LENGTH; ++i) h[i] = h[i + 1];
  h[TYPED_KEYS_LENGTH - 1] = static_cast<char>(ch);
}

bool typedKeysMatch(std::string_view word) {
  if (word.empty() || word.size() > TYPED_KEYS_LENGTH) return false;
  TypedKeys& k = state();
  // The last word.size() characters: for "abc" these are bytes 28..30, the three newest.
  const std::string_view tail(k.history.data() + TYPED_KEYS_LENGTH - word.size(), word.size());
  if (!equalsNoCase(tail, word)) return false;
  // Only a match resets the age; a failed test leaves the last word and its age alone.
  k.lastWord.assign(word);
  k.wordAge = 0;
  return true;
}

void typedKeysAddTime(int ms) { state().wordAge += ms; }
std::string_view typedKeysLastWord() { return state().lastWord.view(); }
int typedKeysWordAge() { return state().wordAge; }
std::string_view typedKeysHistory() { return {state().history.data(), TYPED_KEYS_LENGTH}; }
