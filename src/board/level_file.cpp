// Level map parsing and writing, and putting a parsed map on the board.
#include "board/level_file.h"

#include <algorithm>

#include "board/board.h"

namespace {

// Bounds-checked reader over the whole file.
class MapReader {
 public:
  explicit MapReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool ok() const { return ok_; }
  int byte() {
    if (pos_ >= bytes_.size()) {
      ok_ = false;
      return 0;
    }
    return bytes_[pos_++];
  }
  int u16() {
    int hi = byte();
    return (hi << 8) | byte();
  }
  // A NUL-terminated name; its text is not checked.
  void skipString() {
    while (pos_ < bytes_.size()) {
      if (bytes_[pos_++] == 0) return;
    }
    ok_ = false;
  }
  void skip(size_t n) {
    if (bytes_.size() - pos_ < n) {
      ok_ = false;
      pos_ = bytes_.size();
      return;
    }
    pos_ += n;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t pos_ = 0;
  bool ok_ = true;
};

void putString(std::vector<uint8_t>& out, const char* text) {
  for (const char* c = text; *c; ++c) out.push_back(static_cast<uint8_t>(*c));
  out.push_back(0);
}
void putByte(std::vector<uint8_t>& out, int value) { out.push_back(static_cast<uint8_t>(value & 0xFF)); }
void putU16(std::vector<uint8_t>& out, int value) {
  value = std::clamp(value, 0, 0xFFFF);
  out.push_back(static_cast<uint8_t>(value >> 8));
  out.push_back(static_cast<uint8_t>(value & 0xFF));
}

}  // namespace

std::optional<LevelMap> parseLevelMap(std::span<const uint8_t> bytes) {
  MapReader in(bytes);
  LevelMap map;
  in.skipString();  // magic
  map.x0 = in.u16();
  map.y0 = in.u16();
  map.w = in.byte();
  map.h = in.byte();
  map.mode = in.byte();
  in.skipString();  // "PLOKS"
  for (int& allowed : map.plokAllowed) allowed = in.byte();
  in.skipString();  // "BONUSES"
  for (int& chance : map.bonusChance) chance = in.byte();
  map.timeSeconds = in.u16();
  in.skip(8);
  in.skipString();  // "BODY"
  if (!in.ok() || map.w < 1 || map.h < 1 || map.w * map.h > MAX_CELLS) return std::nullopt;
  for (int i = 0; i < map.count(); ++i) {
    auto& cell = map.cells[static_cast<size_t>(i)];
    for (uint8_t& b : cell) b = static_cast<uint8_t>(in.byte());
    // A teleport plok's kind sits in the lock byte; only kinds that have art are accepted.
    if (cell[0] != 0 && cell[3] == MAP_CODE_TELEPORT && cell[2] > KIND_BAD) return std::nullopt;
  }
  if (!in.ok()) return std::nullopt;
  return map;
}

std::vector<uint8_t> serializeLevelMap(const Board& board) {
  std::vector<uint8_t> out;
  out.reserve(64 + 4 * static_cast<size_t>(board.count));
  putString(out, "GEM");
  putU16(out, board.x0);
  putU16(out, board.y0);
  putByte(out, board.w);
  putByte(out, board.h);
  putByte(out, static_cast<int>(board.mode));
  putString(out, "PLOKS");
  for (int allowed : board.plokAllowed) putByte(out, allowed);
  putString(out, "BONUSES");
  for (int chance : board.bonusChance) putByte(out, chance);
  putU16(out, board.timeTotal / 1000);
  for (int k = 0; k < 8; ++k) putByte(out, 0);
  putString(out, "BODY");
  for (int i = 0; i < board.count; ++i) {
    const Cell& c = board.cells[static_cast<size_t>(i)];
    if (!c.exists) {
      for (int k = 0; k < 4; ++k) putByte(out, 0);
      continue;
    }
    putByte(out, 1);
    putByte(out, c.layers);
    // Every cell the reader accepts reads back the same: the lock byte keeps an empty cell's lock
    // (a plok that fills it at the start of a level takes it) and a raduga's own lock.
    const Plok* p = board.plokAt(i);
    if (!p) {
      putByte(out, c.mapLock);
      putByte(out, MAP_CODE_EMPTY);
    } else if (p->special == SPECIAL_RADUGA) {
      putByte(out, p->lock);
      putByte(out, MAP_CODE_RADUGA);
    } else if (p->special == SPECIAL_TELEPORT) {
      putByte(out, p->kind);
      putByte(out, MAP_CODE_TELEPORT);
    } else {
      putByte(out, p->lock);
      putByte(out, p->kind + 1);
    }
  }
  return out;
}

void Board::applyLevelMap(const LevelMap& map, std::string_view path) {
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
  if (map.timeSeconds != 0) {
    timeTotal = map.timeSeconds * 1000;
    timeLeft = timeTotal;
  }
  for (int i = 0; i < MAX_CELLS; ++i) {
    Cell& c = cells[static_cast<size_t>(i)];
    c = Cell{};
    c.index = i;
    if (i >= count) continue;
    const auto& rec = map.cells[static_cast<size_t>(i)];
    c.exists = rec[0] != 0;
    if (!c.exists) continue;
    c.layers = rec[1];
    if (c.layers != 0) goal += c.layers;
    c.mapLayers = rec[1];
    c.mapLock = rec[2];
    c.x = (i % w) * CELL_SIZE + x0;
    c.y = (i / w) * CELL_SIZE + y0;
    int code = rec[3];
    Plok* p = nullptr;
    if (code >= 1 && code <= 9) {
      p = createPlok(code - 1);
    } else if (code == MAP_CODE_RADUGA) {
      p = createPlok(KIND_RADUGA);
      if (p) p->special = SPECIAL_RADUGA;
    } else if (code == MAP_CODE_TELEPORT) {
      p = createPlok(c.mapLock);
      c.mapLock = 0;
      if (p) p->special = SPECIAL_TELEPORT;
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
  owner_->levelLoaded();
}

bool Board::loadLevelFromBytes(std::span<const uint8_t> bytes, std::string_view path) {
  std::optional<LevelMap> map = parseLevelMap(bytes);
  if (!map) return false;
  applyLevelMap(*map, path);
  return true;
}
