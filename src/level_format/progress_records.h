// The per-profile progress file "data\profiles\<name>.sav": 46 bytes holding the player's place in
// every mode. Numbers are big-endian.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

inline constexpr int PROGRESS_FILE_SIZE = 46;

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
};

// Decodes a progress file; fields past the end of a short file keep their defaults, and a level
// stored as 0 reads as 1.
ProgressRecord parseProgress(std::span<const uint8_t> bytes);
// Encodes all 46 bytes; numbers that do not fit their field saturate (255, 65535, 16777215).
std::array<uint8_t, PROGRESS_FILE_SIZE> serializeProgress(const ProgressRecord& record);
// Reads and decodes a progress file through the game's paths; defaults when it is missing.
ProgressRecord readProgressFile(std::string_view path);
