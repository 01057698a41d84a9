// SPDX-License-Identifier: MIT
// What must hold of a board between any two steps, whatever the player did: the grid's size, every
// cell's plok and layers, the plok list and its count, the selection and the goal.
// boardFault returns the first rule broken, in words, or an empty string when the board is whole.
#pragma once
#include <cmath>
#include <string>
#include <vector>

#include "board/board.h"

// Builds the fault text: with a non-negative index it appends " at " and the index, so
// fault("layers", 12) gives "layers at 12".
inline std::string boardFault(const Board& b) {
  auto fault = [](const std::string& what, int where = -1) {
    return where < 0 ? what : what + " at " + std::to_string(where);
  };
  // The size is checked first because count, positions and marks are all derived from w and h.
  if (b.w < 1 || b.w > MAX_BOARD_COLUMNS || b.h < 1 || b.h > MAX_BOARD_ROWS)
    return fault("size " + std::to_string(b.w) + " x " + std::to_string(b.h));
  if (b.count != b.w * b.h) return fault("count is not w * h");
  if (b.mode != MODE_QUEST && b.mode != MODE_PUZZLE && b.mode != MODE_ACTION && b.mode != MODE_CUBE)
    return fault("mode " + std::to_string(static_cast<int>(b.mode)));

  // Every plok belongs to one existing cell of the board, and the list holds exactly those.
  std::vector<int> cellOf(MAX_CELLS, -1);
  int held = 0;
  int layerSum = 0;
  // All MAX_CELLS slots are walked, not just count, so that stray ploks past the board are caught
  // too.
  for (int i = 0; i < MAX_CELLS; ++i) {
    const Cell& c = b.cells[static_cast<size_t>(i)];
    if (c.index != i) return fault("cell index", i);
    // Holes inside the board and slots past count must both be empty. The two messages tell the
    // two cases apart.
    if (i >= b.count || !c.exists) {
      if (c.plok != NO_PLOK && i < b.count) return fault("plok in a hole", i);
      if (c.plok != NO_PLOK) return fault("plok beyond the board", i);
      continue;
    }
    if (c.layers < LAYER_PLAIN || c.layers > LAYER_WAND) return fault("layers", i);
    layerSum += c.layers;
    // Cells sit in row-major order: with w = 8, cell 10 is column 2 of row 1, so x = 2 * CELL_SIZE
    // + x0 and y = CELL_SIZE + y0.
    if (c.x != (i % b.w) * CELL_SIZE + b.x0 || c.y != (i / b.w) * CELL_SIZE + b.y0)
      return fault("cell position", i);
    if (c.plok == NO_PLOK) continue;
    if (c.plok < 0 || c.plok >= MAX_CELLS) return fault("plok id out of the pool", i);
    // cellOf records the cell that holds each plok id, so a second cell holding the same id is
    // caught here.
    if (cellOf[static_cast<size_t>(c.plok)] >= 0) return fault("one plok in two cells", i);
    cellOf[static_cast<size_t>(c.plok)] = i;
    ++held;
  }
  // The goal must equal the sum of layers over the cells that exist.
  if (b.goal != layerSum)
    return fault("goal " + std::to_string(b.goal) + " but the cells hold " +
                 std::to_string(layerSum) + " layers");

  int listed = 0;
  int16_t previous = NO_PLOK;
  // Walks the list forward through next, starting from firstPlok.
  for (int16_t id = b.firstPlok(); id != NO_PLOK; id = b.plok(id).next) {
    // The id is range-checked before plok(id) indexes the pool with it.
    if (id < 0 || id >= MAX_CELLS) return fault("list link out of the pool");
    // No id may appear twice on the list, so more than MAX_CELLS steps can only mean a cycle.
    if (++listed > MAX_CELLS) return fault("the plok list loops");
    const Plok& p = b.plok(id);
    if (!p.inUse) return fault("a free plok on the list", id);
    // The first plok's prev must be NO_PLOK, and each later plok's prev must be the id visited
    // just before it.
    if (p.prev != previous) return fault("broken back link", id);
    previous = id;
    const int cell = cellOf[static_cast<size_t>(id)];
    if (cell < 0) return fault("a plok on the list that no cell holds", id);
    const bool ordinary = p.kind >= 0 && p.kind < ORDINARY_KINDS;
    if (!ordinary && p.kind != KIND_BAD && p.kind != KIND_RADUGA)
      return fault("plok kind " + std::to_string(p.kind), cell);
    if (p.special != SPECIAL_NONE && p.special != SPECIAL_TELEPORT && p.special != SPECIAL_RADUGA)
      return fault("special " + std::to_string(p.special), cell);
    // The raduga kind and the raduga special must come together; either one without the other is a
    // fault.
    if ((p.special == SPECIAL_RADUGA) != (p.kind == KIND_RADUGA))
      return fault("raduga kind without its special or the other way", cell);
    switch (p.state) {
      case PLOK_IDLE:
      case PLOK_SLIDING:
      case PLOK_DYING:
      case PLOK_FALLING:
      case PLOK_TELEPORT_OUT:
      case PLOK_APPEARING: break;
      default: return fault("plok state " + std::to_string(p.state), cell);
    }
    if (p.lock < 0) return fault("negative lock", cell);
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.width) ||
        !std::isfinite(p.height) || !std::isfinite(p.vx) || !std::isfinite(p.vy))
      return fault("a plok's place or speed is not a number", cell);
  }
  if (listed != b.plokCount()) return fault("plok count differs from the list");
  // Every listed plok sits in a cell, and the back links keep ids from repeating on the list.
  // Equal counts therefore mean the list and the cells hold the same ploks.
  if (listed != held) return fault("cells hold ploks that are not on the list");

  // -1 means no mark; any other value must name a cell on the board.
  for (int index : {b.selected, b.hovered, b.swapFirst})
    if (index < -1 || index >= b.count) return fault("a marked cell off the board", index);
  if (b.selected >= 0 && !b.plokAt(b.selected)) return fault("the selection has no plok");
  if (b.timeTotal < 0) return fault("negative level time");
  // An empty string means no rule was broken.
  return {};
}
