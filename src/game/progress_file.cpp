// SPDX-License-Identifier: MIT
// Merging a mode into the stored progress; the level and snapshot paths.
#include "game/progress_file.h"

#include <algorithm>
#include <cstdio>

#include "board/board_types.h"

int mergeModeBlock(ProgressRecord& stored, BoardMode mode, const ProgressRecord& current) {
  switch (mode) {
    case MODE_QUEST: {
      // The larger highest level is kept. With 12 stored and 9 current, the whole current quest
      // block is copied, then 12 is put back and returned.
      int highest = std::max(stored.quest.highestLevel, current.quest.highestLevel);
      stored.quest = current.quest;
      stored.quest.highestLevel = highest;
      return highest;
    }
    case MODE_ACTION: stored.action = current.action; break;
    case MODE_CUBE: stored.cube = current.cube; break;
    // Only the level number is merged for puzzle mode; no other puzzle field of the record
    // changes.
    case MODE_PUZZLE: stored.puzzleLevel = current.puzzleLevel; break;
    default: break;
  }
  // Every mode but quest returns the stored highest quest level unchanged, and an unknown mode
  // changes nothing.
  return stored.quest.highestLevel;
}

std::string questLevelPath(int level) {
  char buf[64];
  // Level 5 gives data\LEVELS\QUEST\level5.map. The 64-byte buffer holds the prefix and any int.
  std::snprintf(buf, sizeof buf, "data\\LEVELS\\QUEST\\level%d.map", level);
  return buf;
}

std::string puzzleLevelPath(int level) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "data\\LEVELS\\PUZZLE\\puzzle%d.map", level);
  return buf;
}

const char* baseLevelPath(BoardMode mode) {
  if (mode == MODE_ACTION) return "data\\levels\\baseaction.map";
  if (mode == MODE_CUBE) return "data\\levels\\basecube.map";
  return nullptr;
}

bool snapshotPath(const ProfileFiles& files, BoardMode mode, std::string& path) {
  switch (mode) {
    case MODE_QUEST: path = files.path("quest.map"); break;
    case MODE_ACTION: path = files.path("action.map"); break;
    case MODE_CUBE: path = files.path("cube.map"); break;
    default: path.clear(); break;
  }
  // True always comes with a non-empty path. Puzzle, unknown modes and an empty path from files
  // give false.
  return !path.empty();
}
