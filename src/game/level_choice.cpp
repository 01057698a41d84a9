#include "game/level_choice.h"

#include "board/board_types.h"
#include "game/progress_file.h"
#include "shell/files.h"

namespace {
LevelChoice choose(BoardMode mode, int level, const char* missingPuzzleMenu) {
  LevelChoice choice;
  if (const char* base = baseLevelPath(mode)) {
    choice.path = base;
    return choice;
  }
  std::string path = mode == MODE_PUZZLE ? puzzleLevelPath(level) : questLevelPath(level);
  if (fileExists(path.c_str())) choice.path = std::move(path);
  else choice.menu = mode == MODE_PUZZLE ? missingPuzzleMenu : "mainmenu";
  return choice;
}
}  // namespace

LevelChoice chooseStartLevel(BoardMode mode, int level) { return choose(mode, level, "mainmenu"); }
LevelChoice chooseNextLevel(BoardMode mode, int level) { return choose(mode, level, "winpuzzle"); }
