// SPDX-License-Identifier: MIT
// Where a board may lie on the 800 x 600 game screen, by mode: its cells and the one-cell border
// drawn around them stay on the mode's backdrop, clear of the time bar where the mode shows one
// and right of the episode picture in quest mode. The level compiler places and checks every
// shipped map against it; the game screen places its backdrop and time bar by the same numbers.
#pragma once
#include "board/board_types.h"

namespace board_area {

// The backdrop behind the board (the right-hand panel starts at its right edge).
inline constexpr int BACKDROP_LEFT = 15;
inline constexpr int BACKDROP_TOP = 15;
inline constexpr int BACKDROP_RIGHT = 635;
inline constexpr int BACKDROP_BOTTOM = 585;
// The top of the time bar, in every mode but the puzzles.
inline constexpr int TIME_BAR_TOP = 535;
// The right edge of the quest's episode picture, left of the board.
inline constexpr int EPISODE_PICTURE_RIGHT = 200;
// The border the board draws around its cells.
inline constexpr int BORDER = CELL_SIZE;

// Pixels; right and bottom exclusive.
struct CellArea {
  int left, top, right, bottom;
};

constexpr CellArea cellAreaFor(BoardMode mode) {
  const int left = (mode == MODE_QUEST ? EPISODE_PICTURE_RIGHT : BACKDROP_LEFT) + BORDER;
  const int bottom = (mode == MODE_PUZZLE ? BACKDROP_BOTTOM : TIME_BAR_TOP) - BORDER;
  return {left, BACKDROP_TOP + BORDER, BACKDROP_RIGHT - BORDER, bottom};
}

}  // namespace board_area
