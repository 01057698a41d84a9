// SPDX-License-Identifier: MIT
// The per-profile progress file "data\profiles\<name>.sav": 48 bytes holding the player's place in
// every mode, the "don't show tips" choice and the tips already shown. Numbers are big-endian.
// Files of 46 bytes, from before the shown tips were kept, read as before with no tip shown.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr int PROGRESS_FILE_SIZE = 48;

struct ModeProgress {
  int level = 1;
  int score = 0;
  int wands = 0;
  int seconds = 0;  // action/cube: board clock / 1000; quest: time left / 1000
  int bigGroups = 0;
  int levelScore = 0;
  int progress = 0;  // action/cube progress bar value, whole number
  int diamonds = 0;
  int lives = 0;         // quest only
  int highestLevel = 0;  // quest only
};

struct ProgressRecord {
  int puzzleLevel = 1;
  ModeProgress action;
  ModeProgress quest;
  ModeProgress cube;
  bool hasTipsByte = false;  // the file held byte 46
  bool tipsDisabled = false;
  // Bit i: the player has been shown tip i of the game's tip table (bytes 47-48; 0 when absent).
  int shownTips = 0;
};

// Decodes a progress file; fields past the end of a short file keep their defaults, and a level
// stored as 0 reads as 1.
ProgressRecord parseProgress(std::span<const uint8_t> bytes);
// Encodes all 48 bytes; numbers that do not fit their field saturate (255, 65535, 16777215).
std::array<uint8_t, PROGRESS_FILE_SIZE> serializeProgress(const ProgressRecord& record);
