// SPDX-License-Identifier: MIT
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

// What a player chose about the tips and which tips they have been shown: the progress file
// keeps both beside the modes' blocks.
struct TipsRecord {
  bool enabled = true;
  int shown = 0;  // bit i: tip i of the game's tip table was shown
};

// Every call below works on a player's files through ProfileFiles, never on a bare name or path.
// The reads give defaults for a missing file or a refused name; the writes replace each file
// atomically and return 0, or -1 (with a failure record) for a refused name or a failed write.

// The stored progress of a profile.
ProgressRecord readProfileProgress(const ProfileFiles& files);
// The stored tips of a profile: on, none shown, when the file or its tips bytes are missing.
TipsRecord readProfileTips(const ProfileFiles& files);
// Replaces only the tips of the stored progress (a missing file starts from the defaults).
[[nodiscard]] int writeProfileTips(const ProfileFiles& files, const TipsRecord& tips);

// The whole save of one mode for a profile, in the game's order: the stored file is read (or the
// defaults taken), the block of `mode` is replaced by `current`'s (the quest block keeps the larger
// highest level, which is handed back in highestQuestLevel), the board's snapshot of that mode is
// written (not for puzzle), then the progress with `tips`. Both files are replaced atomically.
[[nodiscard]] int saveProfileProgress(const ProfileFiles& files, BoardMode mode,
                                      const ProgressRecord& current, const Board& board,
                                      const TipsRecord& tips, int& highestQuestLevel);
// The same save when the level has ended (won, or lost on time): the mode's snapshot is deleted
// first, then the progress written, so the mode resumes at the start of its level.
[[nodiscard]] int saveLevelEndProgress(const ProfileFiles& files, BoardMode mode,
                                       const ProgressRecord& current, const TipsRecord& tips,
                                       int& highestQuestLevel);
// Deletes the snapshot of a mode (a won or lost level resumes at its start). False when refused.
[[nodiscard]] bool deleteSnapshot(const ProfileFiles& files, BoardMode mode);

// The level files of each mode.
std::string questLevelPath(int level);      // "data\LEVELS\QUEST\level%d.map"
std::string puzzleLevelPath(int level);     // "data\LEVELS\PUZZLE\puzzle%d.map"
const char* baseLevelPath(BoardMode mode);  // action and cube base maps; null for other modes
// The snapshot of a mode for a profile (false for puzzle, which has none, or a refused name).
bool snapshotPath(const ProfileFiles& files, BoardMode mode, std::string& path);
