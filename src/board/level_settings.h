// The settings of the endless modes per level number: allowed kinds, bonus chances and the
// progress target.
#pragma once

class Board;

// Action and cube level L (>= 1; 0 is read as 1): clears plokAllowed[0..7] and allows the first K
// kinds of the level's row; cube levels also set the teleport and raduga chances.
void applyEndlessLevelSettings(Board& board, int mode, int level);
// (3L + 42) * 20.
int progressTargetForLevel(int level);
// Number of kinds allowed at level L in action or cube mode.
int endlessKindCount(int mode, int level);
