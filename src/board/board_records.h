// SPDX-License-Identifier: MIT
// The board's plain records: a plok (the piece the player swaps) and a cell of the grid.
// Ploks live in a fixed pool inside the board and are linked by pool index, so a whole board
// can be copied by value (the puzzle solver snapshots boards that way).
#pragma once
#include <cstdint>

#include "board/board_types.h"

inline constexpr int16_t NO_PLOK = -1;

struct Plok {
  int state = PLOK_IDLE;
  int16_t next = NO_PLOK;  // links of the board's plok list (pool indices)
  int16_t prev = NO_PLOK;
  bool inUse = false;  // the pool slot holds a live plok
  int timer = 0;       // ms in the current state; negative delays a refill
  int frameClock = 0;  // ms handed to the sprite to choose a frame
  int special = SPECIAL_NONE;
  float spin = 0.0f;         // hover spin speed
  float x = 0.0f, y = 0.0f;  // centre, screen px
  float width = PLOK_SIZE, height = PLOK_SIZE;
  float vx = 0.0f, vy = 0.0f;  // px/ms
  int direction = 0;           // slide direction: 0 right, 1 up, 2 left, 3 down
  float target = 0.0f;         // end coordinate of a slide or fall; cell index while teleporting
  bool dead = false;           // the dying shrink is over
  bool selected = false;
  bool hoverTrigger = false;
  int hintState = 0;  // 0 none, 1 requested, 2 showing
  int hintRole = 0;   // 1 for the first plok of a hint pair
  int kind = 0;
  int lock = 0;
  bool animating = false;  // drawn every frame in the overlay instead of the static layer
};

struct Cell {
  int index = 0;
  int x = 0, y = 0;  // top-left, screen px
  bool exists = false;
  int layers = LAYER_PLAIN;
  int16_t plok = NO_PLOK;  // pool index of the cell's plok
  bool selected = false;
  bool busy = false;             // a change is in progress here
  bool removedThisStep = false;  // a plok or layer of this cell was hit in this step
  int swapPartner = -1;
  int mapLayers = 0, mapLock = 0;  // as read from the level file
};
