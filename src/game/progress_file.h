// The per-profile progress file "data\profiles\<name>.sav": 46 bytes holding the player's place in
// every mode, the board snapshots beside it, and the level files of each mode.
#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "board/board_types.h"
#include "shell/profile_paths.h"

class Board;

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
  int lives = 0;     // quest only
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
// Replaces the block of `mode` in `stored` by the same block of `current` (puzzle: the level only).
// The quest block keeps the larger highest level; that value is returned.
int mergeModeBlock(ProgressRecord& stored, BoardMode mode, const ProgressRecord& current);

// File access through the game's paths. readProgressFile returns defaults for a missing file or a
// refused name; writeProgressFile replaces the file atomically (0, or -1 with a failure record).
ProgressRecord readProgressFile(std::string_view path);
int writeProgressFile(std::string_view path, const ProgressRecord& record);
// Reads byte 46 only; leaves tipsEnabled alone when the file or the byte is missing.
void readTipsFlag(std::string_view path, bool& tipsEnabled);

// The whole save of one mode for a profile, in the game's order: the stored file is read (or the
// defaults taken), the block of `mode` is replaced by `current`'s (the quest block keeps the larger
// highest level, which is handed back in highestQuestLevel), the board's snapshot of that mode is
// written (not for puzzle), then the 46 bytes with the tips byte from tipsEnabled. Both files are
// replaced atomically. -1 (and a failure record) for a refused profile name or a failed write.
int saveProfileProgress(std::string_view profile, BoardMode mode, const ProgressRecord& current,
                        const Board& board, bool tipsEnabled, int& highestQuestLevel);
// The same save when the level has ended (won, or lost on time): the mode's snapshot is deleted
// first, then the progress written, so the mode resumes at the start of its level.
int saveLevelEndProgress(std::string_view profile, BoardMode mode, const ProgressRecord& current,
                         bool tipsEnabled, int& highestQuestLevel);
// The stored progress of a profile; defaults for a missing file or a refused name.
ProgressRecord readProfileProgress(std::string_view profile);
// Deletes the snapshot of a mode (a won or lost level resumes at its start). False when refused.
bool deleteSnapshot(std::string_view profile, BoardMode mode);

// The level files of each mode.
std::string questLevelPath(int level);   // "data\LEVELS\QUEST\level%d.map"
std::string puzzleLevelPath(int level);  // "data\LEVELS\PUZZLE\puzzle%d.map"
const char* baseLevelPath(BoardMode mode);     // action and cube base maps; null for other modes
// The snapshot of a mode for a profile (false for puzzle, which has none, or a refused name).
bool snapshotPath(std::string_view profile, BoardMode mode, std::string& path);
