// SPDX-License-Identifier: MIT
// Which level file a mode loads: when a mode starts (or continues without a snapshot), and when
// the game goes on to the next level. A missing quest or puzzle file sends the player to a menu.
#pragma once
#include <string>

#include "board/board_types.h"

struct LevelChoice {
  std::string path;            // the map to load; empty when a menu opens instead
  const char* menu = nullptr;  // "mainmenu" or "winpuzzle" when there is no file to load
};

// Start or continue: the quest or puzzle file of the level when it exists, else "mainmenu";
// action and cube always load their base map.
LevelChoice chooseStartLevel(BoardMode mode, int level);
// Next level (the level number already increased): a missing quest file opens "mainmenu", a
// missing puzzle file means every puzzle is solved ("winpuzzle").
LevelChoice chooseNextLevel(BoardMode mode, int level);
