// SPDX-License-Identifier: MIT
// The board and its level maps (the records and their bytes are in level_format/map_records.h):
// a map put on the board, and the board as it is now taken back into a map.
#pragma once
#include <cstdint>
#include <vector>

#include "board/board_types.h"
#include "level_format/map_records.h"

class Board;

// The map of a board as it is now (layers, locks and kinds it has at this moment): every cell the
// map reader accepts comes back the same, except that an empty cell is always MapPlok::None.
LevelMap levelMapOf(const Board& board);
// The file bytes of levelMapOf(board).
std::vector<uint8_t> serializeLevelMap(const Board& board);
