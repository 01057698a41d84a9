// SPDX-License-Identifier: MIT
// The settings of the endless modes per level number: allowed kinds, bonus chances and the
// progress target.
#pragma once

#include "board/board_types.h"

class Board;

// Action and cube level L (>= 1; 0 is read as 1): clears plokAllowed[0..7] and allows the first K
// kinds of the level's row; cube levels also set the teleport and raduga chances.
void applyEndlessLevelSettings(Board& board, BoardMode mode, int level);
// (3L + 42) * 20.
int progressTargetForLevel(int level);
// Number of kinds allowed at level L in action or cube mode.
int endlessKindCount(BoardMode mode, int level);
