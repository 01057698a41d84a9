// SPDX-License-Identifier: MIT
// Level map files: one board's place on screen, size, allowed kinds and specials, time limit and
// every cell. The same format holds the shipped levels, the base boards of the endless modes and
// the per-profile snapshot of a board in progress. Numbers are big-endian.
//
// The file: "GEM\0", x0 and y0 (16 bits each, px), w, h and the mode (a byte each), "PLOKS\0" and
// ten bytes of allowed kinds, "BONUSES\0" and five bytes of chances, the time in seconds (16 bits),
// eight zero bytes, "BODY\0", then four bytes per cell, row by row:
//   exists (0 a hole: the other three bytes mean nothing), layers, lock (a teleport plok's kind in
//   its place), plok code (see MapPlok).
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

inline constexpr int MAP_MAX_CELLS = 140;  // w * h of a map never exceeds it
inline constexpr int MAP_KIND_BAD = 8;  // the kinds a cell can name: 0..7 ordinary, 8 the bad plok

// What a cell holds, after the plok code of its record.
enum class MapPlok : uint8_t {
  Random,    // code 0: nothing; the level's start fills the cell like any empty one
  Kind,      // codes 1..9: a plok of kind code - 1
  None,      // code 10, and every code not named here: no plok
  Raduga,    // code 11: a raduga plok
  Teleport,  // code 12: a teleport plok; the lock byte holds its kind (0..8)
};

// One cell as the map describes it. A hole keeps nothing of its record; a teleport plok has no lock.
struct MapCell {
  bool exists = false;
  int layers = 0;  // the layer byte: 0 plain, 1 or 2 layers, 3 score, 4 wand
  int lock = 0;    // locks; an empty cell keeps them for the plok that fills it
  MapPlok plok = MapPlok::Random;
  int kind = 0;  // Kind and Teleport only

  static MapCell hole() { return {}; }
  static MapCell random(int layers = 0, int lock = 0) {
    return {true, layers, lock, MapPlok::Random, 0};
  }
  static MapCell empty(int layers = 0, int lock = 0) {
    return {true, layers, lock, MapPlok::None, 0};
  }
  static MapCell ofKind(int kind, int layers = 0, int lock = 0) {
    return {true, layers, lock, MapPlok::Kind, kind};
  }
  static MapCell raduga(int layers = 0, int lock = 0) {
    return {true, layers, lock, MapPlok::Raduga, 0};
  }
  static MapCell teleport(int kind, int layers = 0) {
    return {true, layers, 0, MapPlok::Teleport, kind};
  }
  bool operator==(const MapCell&) const = default;
};

// The record of one cell, and back. decodeMapCell refuses (nullopt) a teleport plok whose kind is
// not 0..8, the only kinds that have art. encodeMapCell writes a hole as four zeros and a byte
// field's low 8 bits.
using MapCellRecord = std::array<uint8_t, 4>;
std::optional<MapCell> decodeMapCell(const MapCellRecord& record);
MapCellRecord encodeMapCell(const MapCell& cell);

// A map read completely and checked, before any board is touched.
struct LevelMap {
  int x0 = 0, y0 = 0;  // px, the top-left corner of cell 0
  int w = 0, h = 0;
  int mode = 0;  // the board mode the map was made for; the game reads and ignores it
  std::array<int, 10> plokAllowed{};
  std::array<int, 5> bonusChance{};
  int timeSeconds = 0;                         // 0 keeps the board's previous time limit
  std::array<MapCell, MAP_MAX_CELLS> cells{};  // row by row, w * h of them
  int count() const { return w * h; }
  const MapCell& at(int i) const { return cells[static_cast<size_t>(i)]; }
  MapCell& at(int i) { return cells[static_cast<size_t>(i)]; }
};

// Parses a whole map file. Refused (nullopt): a magic or section name without its NUL, w or h of
// 0, w * h above 140, missing cell bytes, a cell that decodeMapCell refuses.
std::optional<LevelMap> parseLevelMap(std::span<const uint8_t> bytes);
// The file bytes of a map. Numbers of 16 bits saturate (0..65535); byte fields keep their low 8 bits.
std::vector<uint8_t> encodeLevelMap(const LevelMap& map);
// Reads and parses a map file through the game's paths (nullopt: missing, empty or refused).
std::optional<LevelMap> readLevelMapFile(std::string_view path);
