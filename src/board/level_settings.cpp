// SPDX-License-Identifier: MIT
// Endless-mode level settings: which kinds each level allows, its bonus chances and its target.
#include "board/level_settings.h"

#include "board/board.h"

namespace {
constexpr int KIND_ROWS[5][8] = {
    {2, 4, 3, 0, 1, 6, 7, 5}, {1, 2, 4, 7, 3, 0, 5, 6}, {6, 3, 2, 4, 0, 7, 1, 5},
    {5, 3, 0, 1, 6, 2, 7, 4}, {4, 3, 1, 2, 0, 7, 6, 5},
};
int levelOrOne(int level) { return level < 1 ? 1 : level; }
}  // namespace

int endlessKindCount(BoardMode mode, int level) {
  level = levelOrOne(level);
  int k;
  if (mode == MODE_CUBE) {
    if (level < 3) k = 2;
    else if (level < 10) k = 3;
    else if (level < 20) k = 4;
    else k = (level - 20) / 10 + 5;
  } else {
    k = (level - 1) / 5 + 5;
  }
  return k > 8 ? 8 : k;
}

int progressTargetForLevel(int level) { return (3 * levelOrOne(level) + 42) * 20; }

void applyEndlessLevelSettings(Board& board, BoardMode mode, int level) {
  level = levelOrOne(level);
  // Negative-safe row: a level that wrapped to 0 in an old save must still pick a row.
  int row = ((level - 1) % 5 + 5) % 5;
  for (int k = 0; k < ORDINARY_KINDS; ++k) board.plokAllowed[static_cast<size_t>(k)] = 0;
  int kinds = endlessKindCount(mode, level);
  for (int k = 0; k < kinds; ++k) board.plokAllowed[static_cast<size_t>(KIND_ROWS[row][k])] = 1;
  if (mode == MODE_CUBE) {
    board.bonusChance[0] = level > 12 ? 30 : 0;
    board.bonusChance[1] = level > 5 ? 50 : 0;
  }
}
