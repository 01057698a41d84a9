// A profile's saves: its progress file (the records are in level_format/progress_records.h), the
// board snapshots beside it, and the level files of each mode.
#pragma once
#include <string>
#include <string_view>

#include "board/board_types.h"
#include "level_format/progress_records.h"
#include "shell/profile_paths.h"

class Board;

// Replaces the block of `mode` in `stored` by the same block of `current` (puzzle: the level only).
// The quest block keeps the larger highest level; that value is returned.
int mergeModeBlock(ProgressRecord& stored, BoardMode mode, const ProgressRecord& current);

// Replaces a progress file atomically (0, or -1 with a failure record).
[[nodiscard]] int writeProgressFile(std::string_view path, const ProgressRecord& record);
// Reads byte 46 only; leaves tipsEnabled alone when the file or the byte is missing.
void readTipsFlag(std::string_view path, bool& tipsEnabled);

// The whole save of one mode for a profile, in the game's order: the stored file is read (or the
// defaults taken), the block of `mode` is replaced by `current`'s (the quest block keeps the larger
// highest level, which is handed back in highestQuestLevel), the board's snapshot of that mode is
// written (not for puzzle), then the 46 bytes with the tips byte from tipsEnabled. Both files are
// replaced atomically. -1 (and a failure record) for a refused profile name or a failed write.
[[nodiscard]] int saveProfileProgress(std::string_view profile, BoardMode mode,
                                      const ProgressRecord& current, const Board& board,
                                      bool tipsEnabled, int& highestQuestLevel);
// The same save when the level has ended (won, or lost on time): the mode's snapshot is deleted
// first, then the progress written, so the mode resumes at the start of its level.
[[nodiscard]] int saveLevelEndProgress(std::string_view profile, BoardMode mode,
                                       const ProgressRecord& current, bool tipsEnabled,
                                       int& highestQuestLevel);
// The stored progress of a profile; defaults for a missing file or a refused name.
ProgressRecord readProfileProgress(std::string_view profile);
// Deletes the snapshot of a mode (a won or lost level resumes at its start). False when refused.
[[nodiscard]] bool deleteSnapshot(std::string_view profile, BoardMode mode);

// The level files of each mode.
std::string questLevelPath(int level);      // "data\LEVELS\QUEST\level%d.map"
std::string puzzleLevelPath(int level);     // "data\LEVELS\PUZZLE\puzzle%d.map"
const char* baseLevelPath(BoardMode mode);  // action and cube base maps; null for other modes
// The snapshot of a mode for a profile (false for puzzle, which has none, or a refused name).
bool snapshotPath(std::string_view profile, BoardMode mode, std::string& path);
