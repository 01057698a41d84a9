// SPDX-License-Identifier: MIT
// Where the game screen puts things: the points and boxes of the heads-up display, the time bar,
// the combo text, the diamond collector and the pictures behind the board, in 800 x 600 screen
// pixels. The board knows only its own cells; everything around it is placed from here.
#pragma once
#include "board/board_area.h"

namespace layout {

// The time (or progress) bar: top-left of its flash, and the point the tutorial's clock page
// points at.
inline constexpr int TIME_BAR_X = 268;
inline constexpr int TIME_BAR_Y = board_area::TIME_BAR_TOP;
inline constexpr int TIME_TUTORIAL_X = 274;
inline constexpr int TIME_TUTORIAL_Y = 550;

// The combo text is centred on this point; its sparkles rise from just below it.
inline constexpr int COMBO_X = 416;
inline constexpr int COMBO_Y = 250;
inline constexpr int COMBO_SPARK_Y = 255;

// Diamond collector: slot i of n sits at x = COLLECTOR_X - 24 n + 48 i (+ 32 in quest mode),
// its diamond 18 right and 13 below the slot's corner.
inline constexpr int COLLECTOR_X = 398;
inline constexpr int COLLECTOR_QUEST_SHIFT = 32;
inline constexpr int COLLECTOR_Y = 10;
inline constexpr int COLLECTOR_SLOT_STEP = 48;
inline constexpr int COLLECTOR_GEM_DX = 18;
inline constexpr int COLLECTOR_GEM_DY = 23;
// A diamond that fills a slot sprays at the slot's centre line.
inline constexpr int COLLECTOR_SPRAY_X = 432;
inline constexpr int COLLECTOR_SPRAY_Y = 40;

// Pictures behind the board: the mode's main picture and its right-hand panel.
inline constexpr int BACK_X = board_area::BACKDROP_LEFT;
inline constexpr int BACK_Y = board_area::BACKDROP_TOP;
inline constexpr int PANEL_X = board_area::BACKDROP_RIGHT;
inline constexpr int PANEL_Y = board_area::BACKDROP_TOP;

// Quest episodes: the point where each episode's picture is built up level by level.
struct Point {
  int x, y;
};
inline constexpr Point EPISODE_PICTURE[6] = {{5, 179}, {6, 141}, {6, 210},
                                             {5, 158}, {8, 178}, {16, 119}};

}  // namespace layout
