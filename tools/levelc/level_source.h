// SPDX-License-Identifier: MIT
// Level sources: the readable text form every map is written in, and its parsed record.
//
// A source file holds one or more levels:
//
//   level quest/level1        name of the map file made from it (inside data/levels)
//   mode quest                quest | puzzle | action | cube
//   time 95                   seconds
//   kinds 0 1 2 3 4           plok kinds that random fills may draw (0-7)
//   bad 1                     optional: bad ploks come with refills
//   teleport 20               optional: per-mille chance that a refill is a teleport plok
//   raduga 15                 optional: per-mille chance that a refill is a raduga plok
//   origin 250 70             optional: board origin; by default the cells are centred
//   board                     the cells, one character each, a row per line:
//     ..oo11oo..                . hole  o plain  1 one layer  2 two layers  $ score  * wand
//   ploks                     optional, same shape:  . random  a-h kind 0-7  x bad  R raduga
//     ..abcabc..                A-H teleport plok of kind 0-7
//   locks                     optional, same shape:  . none  1 or 2 locks
//   solution B3-C3 A1-A2      puzzles: swaps (column letter, row number of the grids) that
//                             empty the board, the compiler's proof that it can be solved
//   end
//
// Lines starting with # are comments. A grid ends at the next keyword line.
#pragma once
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "board/board_types.h"
#include "level_format/map_records.h"

namespace levelc {

// The board's own modes; a map is at most MAX_BOARD_COLUMNS x MAX_BOARD_ROWS cells.
using Mode = BoardMode;

// A cell as the map will hold it: layers 0-4, lock 0-2, a plok (random fill by default).
using CellDef = MapCell;

struct LevelDef {
  std::string name;  // e.g. "quest/level1"
  std::string sourceFile;
  int sourceLine = 0;
  Mode mode = MODE_QUEST;
  int time = 0;
  std::array<int, 10> plokAllowed{};
  std::array<int, 5> bonusChance{};
  bool hasOrigin = false;
  std::vector<std::pair<int, int>> solution;  // puzzles: swaps (cell indices) that empty the board
  int x0 = 0, y0 = 0;
  int w = MAX_BOARD_COLUMNS, h = MAX_BOARD_ROWS;
  std::array<CellDef, MAX_BOARD_COLUMNS * MAX_BOARD_ROWS> cells{};
  static_assert(MAX_BOARD_COLUMNS * MAX_BOARD_ROWS <= MAP_MAX_CELLS);

  CellDef& at(int row, int col) { return cells[static_cast<size_t>(row * w + col)]; }
  const CellDef& at(int row, int col) const { return cells[static_cast<size_t>(row * w + col)]; }
  int goal() const;  // sum of layer bytes
};

// A map name that stays inside the output folder: words of a-z, 0-9, '_' or '-' joined by '/'
// (no empty word, no "." or "..", nothing absolute).
bool isSafeMapName(const std::string& name);

// Parses every level of a source text. On failure returns false and sets error to
// "file:line: message".
bool parseLevels(const std::string& text, const std::string& fileName, std::vector<LevelDef>& out,
                 std::string& error);

}  // namespace levelc
