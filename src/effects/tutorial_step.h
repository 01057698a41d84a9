// SPDX-License-Identifier: MIT
// The moments of play the tutorial explains. The board, the effects and the game screen report
// them; the game's tutorial box shows the page of the step, read from the section of that number
// in the mode's tutorial file.
#pragma once
#include <cstdint>

enum class TutorialStep : uint8_t {
  Move = 0,   // a move is there to be made
  Time = 1,   // time runs short
  Layer = 2,  // a layer is peeled off a cell
  Swap = 3,   // a swap made no line
};
