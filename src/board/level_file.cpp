// SPDX-License-Identifier: MIT
// A parsed map put on the board, and the board taken back into a map.
#include "board/level_file.h"

#include "board/board.h"

// Tie the board's storage and bad-kind number to the map format's.
static_assert(MAX_CELLS == MAP_MAX_CELLS, "a board holds every cell a map can name");
static_assert(KIND_BAD == MAP_KIND_BAD, "a map names the bad plok by the board's kind");

LevelMap levelMapOf(const Board& board) {
  LevelMap map;
  map.x0 = board.x0;
  map.y0 = board.y0;
  map.w = board.w;
  map.h = board.h;
  map.mode = static_cast<int>(board.mode);
  map.plokAllowed = board.plokAllowed;
  map.bonusChance = board.bonusChance;
  // Milliseconds are truncated to whole seconds: 90500 ms is stored as 90.
  map.timeSeconds = board.timeTotal / 1000;
  for (int i = 0; i < board.count; ++i) {
    const Cell& c = board.cells[static_cast<size_t>(i)];
    // Cells that do not exist keep the map's default record.
    if (!c.exists) continue;
    // An empty cell keeps its lock (a plok that fills it at the start of a level takes it), a
    // raduga its own lock.
    const Plok* p = board.plokAt(i);
    MapCell& cell = map.at(i);
    // Raduga is checked before teleport. A teleport is written without a lock, matching
    // applyLevelMap, which gives teleport cells a map lock of zero.
    if (!p) cell = MapCell::empty(c.layers, c.mapLock);
    else if (p->special == SPECIAL_RADUGA) cell = MapCell::raduga(c.layers, p->lock);
    else if (p->special == SPECIAL_TELEPORT) cell = MapCell::teleport(p->kind, c.layers);
    else cell = MapCell::ofKind(p->kind, c.layers, p->lock);
  }
  return map;
}

std::vector<uint8_t> serializeLevelMap(const Board& board) {
  return encodeLevelMap(levelMapOf(board));
}

void Board::applyLevelMap(const LevelMap& map, std::string_view path) {
  // Old ploks go first, and goal is rebuilt from this map's layers.
  destroyPloks();
  goal = 0;
  x0 = map.x0;
  y0 = map.y0;
  w = map.w;
  h = map.h;
  count = w * h;
  plokAllowed = map.plokAllowed;
  badAllowed = plokAllowed[KIND_BAD];
  bonusChance = map.bonusChance;
  // A map time of zero keeps the current timeTotal and timeLeft; 120 s gives 120000 ms.
  if (map.timeSeconds != 0) {
    timeTotal = map.timeSeconds * 1000;
    timeLeft = timeTotal;
  }
  // All MAX_CELLS entries are reset so cells past w * h keep no state from the previous level.
  for (int i = 0; i < MAX_CELLS; ++i) {
    Cell& c = cells[static_cast<size_t>(i)];
    c = Cell{};
    c.index = i;
    if (i >= count) continue;
    const MapCell& rec = map.at(i);
    c.exists = rec.exists;
    if (!c.exists) continue;
    c.layers = rec.layers;
    // Goal is the sum of layer values: a wand cell adds 4 and a score cell 3, the same amounts
    // cellLayersReact takes off.
    if (c.layers != 0) goal += c.layers;
    c.mapLayers = rec.layers;
    c.mapLock = rec.plok == MapPlok::Teleport ? 0 : rec.lock;
    // Example with w = 8: cell 17 is column 1, row 2, so x = 48 + x0 and y = 96 + y0.
    c.x = (i % w) * CELL_SIZE + x0;
    c.y = (i / w) * CELL_SIZE + y0;
    Plok* p = nullptr;
    switch (rec.plok) {
      case MapPlok::Kind: p = createPlok(rec.kind); break;
      case MapPlok::Raduga:
        p = createPlok(KIND_RADUGA);
        if (p) p->special = SPECIAL_RADUGA;
        break;
      case MapPlok::Teleport:
        p = createPlok(rec.kind);
        if (p) p->special = SPECIAL_TELEPORT;
        break;
      // Random and empty records leave the cell without a plok here.
      case MapPlok::Random:
      case MapPlok::None: break;
    }
    if (p) {
      c.plok = idOf(p);
      placeAtCell(i);
    }
  }
  levelPath.assign(path);
  swapFirst = -1;
  // A selection on the old board means nothing on the new one.
  selected = -1;
  teleportArmed = false;
  radugaArmed = false;
  moving = false;
  removalPending = false;
  clearUndo();
  noMovesShown = false;
  levelFinished = false;
  timeUp = false;
  noMovesMenuRefused = false;
  clearWaveStats();
  selectionShown = false;
  // The screen is told last, after every cell is placed and the state is reset.
  owner_->levelLoaded();
}

bool Board::loadLevelFromBytes(std::span<const uint8_t> bytes, std::string_view path) {
  // A map that fails to parse leaves the board as it was.
  std::optional<LevelMap> map = parseLevelMap(bytes);
  if (!map) return false;
  applyLevelMap(*map, path);
  return true;
}
