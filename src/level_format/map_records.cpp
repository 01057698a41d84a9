// SPDX-License-Identifier: MIT
// Level map files: the cell records and the whole file, read and written.
#include "level_format/map_records.h"

#include "level_format/byte_io.h"

namespace {

// Plok codes of a cell record's last byte.
constexpr int CODE_RANDOM = 0;
// The kind is the code minus 1; code 4 is kind 3. The last kind code is 1 + MAP_KIND_BAD = 9.
constexpr int CODE_FIRST_KIND = 1;  // codes 1..9: kinds 0..8
constexpr int CODE_NONE = 10;
constexpr int CODE_RADUGA = 11;
constexpr int CODE_TELEPORT = 12;

constexpr const char* MAGIC = "GEM";
constexpr const char* SECTION_PLOKS = "PLOKS";
constexpr const char* SECTION_BONUSES = "BONUSES";
constexpr const char* SECTION_BODY = "BODY";
constexpr size_t RESERVED_BYTES = 8;  // zeros after the time

}  // namespace

std::optional<MapCell> decodeMapCell(const MapCellRecord& record) {
  // A zero first byte is a hole whatever the other three bytes hold.
  if (record[0] == 0) return MapCell::hole();
  const int layers = record[1], lock = record[2], code = record[3];
  if (code == CODE_RANDOM) return MapCell::random(layers, lock);
  if (code >= CODE_FIRST_KIND && code <= CODE_FIRST_KIND + MAP_KIND_BAD)
    return MapCell::ofKind(code - CODE_FIRST_KIND, layers, lock);
  if (code == CODE_RADUGA) return MapCell::raduga(layers, lock);
  if (code == CODE_TELEPORT) {
    // A teleport carries its kind in the lock byte. Its layers are kept and its lock becomes 0.
    if (lock > MAP_KIND_BAD) return std::nullopt;
    return MapCell::teleport(lock, layers);
  }
  // Code 10 and every code from 13 to 255 decode as an empty cell that keeps its layers and lock.
  return MapCell::empty(layers, lock);
}

MapCellRecord encodeMapCell(const MapCell& cell) {
  // A hole writes four zeros, so nothing else set on a cell that does not exist reaches the file.
  if (!cell.exists) return {0, 0, 0, 0};
  int lock = cell.lock, code = CODE_NONE;
  switch (cell.plok) {
    case MapPlok::Random: code = CODE_RANDOM; break;
    case MapPlok::Kind: code = cell.kind + CODE_FIRST_KIND; break;
    case MapPlok::None: code = CODE_NONE; break;
    case MapPlok::Raduga: code = CODE_RADUGA; break;
    case MapPlok::Teleport:
      // This mirrors decodeMapCell: the teleport kind goes in the lock byte and the cell's own
      // lock is not written.
      lock = cell.kind;
      code = CODE_TELEPORT;
      break;
  }
  return {1, static_cast<uint8_t>(cell.layers & 0xFF), static_cast<uint8_t>(lock & 0xFF),
          static_cast<uint8_t>(code & 0xFF)};
}

std::optional<LevelMap> parseLevelMap(std::span<const uint8_t> bytes) {
  ByteReader in(bytes);
  LevelMap map;
  // The magic and section names are skipped here and their text is not compared.
  in.skipString();  // magic
  in.readBE(map.x0, 2);
  in.readBE(map.y0, 2);
  in.readBE(map.w, 1);
  in.readBE(map.h, 1);
  in.readBE(map.mode, 1);
  in.skipString();
  for (int& allowed : map.plokAllowed) in.readBE(allowed, 1);
  in.skipString();
  for (int& chance : map.bonusChance) in.readBE(chance, 1);
  in.readBE(map.timeSeconds, 2);
  in.skip(RESERVED_BYTES);
  in.skipString();
  // The header is checked once, after all of it is read. The limit of 140 cells is enforced before
  // any cell is stored in the fixed array.
  if (!in.ok() || map.w < 1 || map.h < 1 || map.count() > MAP_MAX_CELLS) return std::nullopt;
  for (int i = 0; i < map.count(); ++i) {
    MapCellRecord record{};
    for (uint8_t& b : record) {
      int value = 0;
      in.readBE(value, 1);
      b = static_cast<uint8_t>(value);
    }
    // Each record is checked, so a file that ends partway through the body is refused instead of
    // leaving cells half filled.
    if (!in.ok()) return std::nullopt;
    std::optional<MapCell> cell = decodeMapCell(record);
    if (!cell) return std::nullopt;
    map.at(i) = *cell;
  }
  return map;
}

std::vector<uint8_t> encodeLevelMap(const LevelMap& map) {
  ByteWriter out;
  out.bytes.reserve(64 + 4 * static_cast<size_t>(map.count()));
  out.string(MAGIC);
  // The corner saturates while byte fields only keep their low 8 bits, so a width of 260 is
  // written as 4.
  out.saturated(map.x0, 2);
  out.saturated(map.y0, 2);
  out.low(map.w, 1);
  out.low(map.h, 1);
  out.low(map.mode, 1);
  out.string(SECTION_PLOKS);
  for (int allowed : map.plokAllowed) out.low(allowed, 1);
  out.string(SECTION_BONUSES);
  for (int chance : map.bonusChance) out.low(chance, 1);
  out.saturated(map.timeSeconds, 2);
  for (size_t k = 0; k < RESERVED_BYTES; ++k) out.low(0, 1);
  out.string(SECTION_BODY);
  // The second bound keeps reads inside the 140-cell array even when w * h is larger. Such a map
  // writes fewer cells than its header says.
  for (int i = 0; i < map.count() && i < MAP_MAX_CELLS; ++i) {
    const MapCellRecord record = encodeMapCell(map.at(i));
    out.bytes.insert(out.bytes.end(), record.begin(), record.end());
  }
  return std::move(out.bytes);
}

std::optional<LevelMap> readLevelMapFile(std::string_view path) {
  const std::vector<uint8_t> bytes = readFileBytes(path);
  // An unreadable or empty file is refused here, before any parsing.
  if (bytes.empty()) return std::nullopt;
  return parseLevelMap(bytes);
}
