// SPDX-License-Identifier: MIT
// Placement, checks and encoding of level maps.
#include "level_map.h"

#include <algorithm>

#include "board/board_area.h"
#include "board/puzzle_solver.h"

namespace levelc {
namespace {

// Starts inverted so that the first existing cell sets every bound; a maxRow that is still -1
// means the board has no cell.
struct Bounds {
  int minRow = MAX_BOARD_ROWS, maxRow = -1, minCol = MAX_BOARD_COLUMNS, maxCol = -1;
};

Bounds boundsOf(const LevelDef& level) {
  Bounds b;
  for (int r = 0; r < level.h; ++r)
    for (int c = 0; c < level.w; ++c)
      if (level.at(r, c).exists) {
        b.minRow = std::min(b.minRow, r);
        b.maxRow = std::max(b.maxRow, r);
        b.minCol = std::min(b.minCol, c);
        b.maxCol = std::max(b.maxCol, c);
      }
  return b;
}

}  // namespace

bool placeBoard(LevelDef& level, std::string& error) {
  Bounds b = boundsOf(level);
  if (b.maxRow < 0) {
    error = "board has no cell";
    return false;
  }
  const board_area::CellArea area = board_area::cellAreaFor(level.mode);
  // The size in pixels of the box that spans the existing cells.
  int width = (b.maxCol - b.minCol + 1) * CELL_SIZE;
  int height = (b.maxRow - b.minRow + 1) * CELL_SIZE;
  if (!level.hasOrigin) {
    // Centres the box in the area; subtracting minCol * CELL_SIZE places column 0 so that the
    // first existing column lands on the box's left edge, and integer division drops an odd pixel
    // of slack.
    level.x0 = area.left + (area.right - area.left - width) / 2 - b.minCol * CELL_SIZE;
    level.y0 = area.top + (area.bottom - area.top - height) / 2 - b.minRow * CELL_SIZE;
  }
  int left = level.x0 + b.minCol * CELL_SIZE, top = level.y0 + b.minRow * CELL_SIZE;
  // A given origin must pass the same fit test, and x0 and y0 must not be negative.
  if (left < area.left || top < area.top || left + width > area.right ||
      top + height > area.bottom || level.x0 < 0 || level.y0 < 0) {
    error = "cells do not fit the screen area with their border (" +
            std::to_string(width / CELL_SIZE) + "x" + std::to_string(height / CELL_SIZE) +
            " cells)";
    return false;
  }
  return true;
}

void checkLevel(const LevelDef& level, std::vector<std::string>& faults) {
  auto fault = [&](const std::string& what) {
    faults.push_back(level.sourceFile + ":" + std::to_string(level.sourceLine) + ": " + level.name +
                     ": " + what);
  };
  bool anyKind = false;
  for (int k = 0; k < 8; ++k) anyKind = anyKind || level.plokAllowed[static_cast<size_t>(k)] != 0;
  if (!anyKind) fault("allows no kind 0-7");
  for (int r = 0; r < level.h; ++r)
    if (level.at(r, level.w - 1).exists) fault("the last column must be all holes");
  for (int c = 0; c < level.w; ++c)
    if (level.at(level.h - 1, c).exists) fault("the last row must be all holes");
  for (const CellDef& c : level.cells) {
    if (!c.exists) continue;
    // A bad-kind plok written into the map is refused in every mode except puzzle.
    if (c.plok == MapPlok::Kind && c.kind == MAP_KIND_BAD && level.mode != MODE_PUZZLE)
      fault("bad ploks come only from refills");
  }
  if (!level.solution.empty() && level.mode != MODE_PUZZLE) fault("only a puzzle has a solution");
  switch (level.mode) {
    case MODE_QUEST:
      if (level.goal() <= 0) fault("a quest level needs layers to clear");
      if (level.time <= 0) fault("a quest level needs a time");
      break;
    case MODE_ACTION:
    case MODE_CUBE:
      for (const CellDef& c : level.cells)
        if (c.exists && (c.layers != 0 || c.plok != MapPlok::Random || c.lock != 0)) {
          fault("a base map has plain empty cells only");
          break;
        }
      // Base maps and puzzles need a time of at least 60000, while a quest only needs one above
      // zero.
      if (level.time < 60000) fault("a base map needs a large time");
      break;
    case MODE_PUZZLE: {
      if (level.time < 60000) fault("a puzzle needs a large time");
      for (const CellDef& c : level.cells)
        if (c.exists && (c.plok == MapPlok::Random || c.plok == MapPlok::None)) {
          fault("every puzzle cell needs a plok");
          break;
        }
      for (int k = 0; k < 8; ++k) {
        int n = 0;
        for (const CellDef& c : level.cells)
          n += c.exists && c.plok == MapPlok::Kind && c.kind == k ? 1 : 0;
        // A kind that appears once or twice is a fault; a count of zero or of three or more
        // passes.
        if (n == 1 || n == 2)
          fault("kind " + std::to_string(k) + " occurs only " + std::to_string(n) + " times");
      }
      // The game's own board decides: the puzzle as the puzzle mode starts it, and the solution
      // replayed through its input.
      const std::optional<LevelMap> map = parseLevelMap(encodeMap(level));
      if (!map) break;
      const Simulation start = puzzleStart(*map);
      if (start.board().matchPresent()) fault("the puzzle starts with a line");
      if (start.lineMoves().empty()) fault("the puzzle has no move");
      if (level.solution.empty()) fault("a puzzle needs its solution");
      std::vector<SimMove> solution;
      // Each cell pair becomes a move whose third field is false.
      for (auto [a, b] : level.solution) solution.push_back({a, b, false});
      // The replay runs only when moves exist, since an empty solution is already reported above.
      if (!solution.empty() && !solutionEmpties(*map, solution))
        fault("the solution does not empty the board");
      break;
    }
  }
}

LevelMap levelMapOf(const LevelDef& level) {
  LevelMap map;
  map.x0 = level.x0;
  map.y0 = level.y0;
  map.w = level.w;
  map.h = level.h;
  map.mode = static_cast<int>(level.mode);
  map.plokAllowed = level.plokAllowed;
  map.bonusChance = level.bonusChance;
  map.timeSeconds = level.time;
  // Copies the first w * h cells by flat index.
  for (int i = 0; i < level.w * level.h; ++i) map.at(i) = level.cells[static_cast<size_t>(i)];
  return map;
}

std::vector<uint8_t> encodeMap(const LevelDef& level) { return encodeLevelMap(levelMapOf(level)); }

}  // namespace levelc
