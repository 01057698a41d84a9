// SPDX-License-Identifier: MIT
// Where the tutorial's speech bubble goes on the game screen: beside the board, at the height of
// the point it explains, never over a cell of the board nor over the time bar, so the player
// still sees what the bubble talks about.
#pragma once
#include "menus/control.h"

class Board;

inline constexpr int BUBBLE_GAP = 6;  // between the bubble and the cells, the bar, the screen edge

// The box round every cell of the board that exists; all 0 for a board without cells.
ControlBox cellsBox(const Board& board);

// A w x h bubble for the point (px, py): on the side of the cells nearer the point when it fits
// there (the right side reaches over the side panel), else on the other side; centred on the
// point's height as far as the screen and the bar allow. A board too wide for both sides (none
// ships) gets it at the screen's right edge.
ControlBox placeBubble(const ControlBox& cells, const ControlBox& bar, int px, int py, int w,
                       int h);

// True when the two boxes share a pixel.
bool boxesMeet(const ControlBox& a, const ControlBox& b);
