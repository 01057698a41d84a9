// SPDX-License-Identifier: MIT
#include "game/level_choice.h"

#include <string_view>

#include "board/board_types.h"
#include "game/progress_file.h"
#include "shell/data_fault.h"
#include "shell/files.h"

namespace {
LevelChoice choose(BoardMode mode, int level, const char* missingPuzzleMenu) {
  LevelChoice choice;
  if (const char* base = baseLevelPath(mode)) {
    choice.path = base;
    return choice;
  }
  std::string path = mode == MODE_PUZZLE ? puzzleLevelPath(level) : questLevelPath(level);
  if (fileExists(path.c_str())) {
    choice.path = std::move(path);
    return choice;
  }
  choice.menu = mode == MODE_PUZZLE ? missingPuzzleMenu : "mainmenu";
  // Only the puzzle after the last one may be missing (the puzzles are won): any other level
  // the game offers is part of its data.
  if (std::string_view(choice.menu) == "mainmenu") reportDataFault(path.c_str());
  return choice;
}
}  // namespace

LevelChoice chooseStartLevel(BoardMode mode, int level) { return choose(mode, level, "mainmenu"); }
LevelChoice chooseNextLevel(BoardMode mode, int level) { return choose(mode, level, "winpuzzle"); }
