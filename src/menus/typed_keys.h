// SPDX-License-Identifier: MIT
// The history of the last 31 typed characters, newest last, so that a screen can notice a word
// typed anywhere (the game screen's code words). The menu manager pushes every character message.
#pragma once
#include <cstdint>
#include <string_view>

inline constexpr size_t TYPED_KEYS_LENGTH = 31;

// Fills the history with the byte 1 (matches nothing typed).
void typedKeysReset();
// Drops the oldest character and appends ch.
void typedKeysPush(uint8_t ch);
// True when the newest characters equal word, ignoring ASCII case (false for an empty word or
// one longer than the history). A match becomes the last matched word, aged 0; the history
// itself is kept.
bool typedKeysMatch(std::string_view word);
// Ages the last matched word.
void typedKeysAddTime(int ms);
// The last matched word ("" before any match) and its age in ms.
std::string_view typedKeysLastWord();
int typedKeysWordAge();
// The history as text (31 bytes), for tests.
std::string_view typedKeysHistory();
