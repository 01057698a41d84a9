// Level map files: one board's place on screen, size, allowed kinds and specials, time limit and
// every cell. The same format holds the shipped levels, the base boards of the endless modes and
// the per-profile snapshot of a board in progress. Numbers are big-endian.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "board/board_types.h"

class Board;

// Plok codes of a cell record's last byte.
inline constexpr int MAP_CODE_NONE = 0;
inline constexpr int MAP_CODE_EMPTY = 10;
inline constexpr int MAP_CODE_RADUGA = 11;
inline constexpr int MAP_CODE_TELEPORT = 12;

// A map read completely and checked, before any board is touched.
struct LevelMap {
  int x0 = 0, y0 = 0;
  int w = 0, h = 0;
  int mode = 0;  // read and ignored on load
  std::array<int, 10> plokAllowed{};
  std::array<int, 5> bonusChance{};
  int timeSeconds = 0;  // 0 keeps the board's previous time limit
  // Four bytes per cell: exists, layers, lock (or a teleport plok's kind), plok code.
  std::array<std::array<uint8_t, 4>, MAX_CELLS> cells{};
  int count() const { return w * h; }
};

// Parses a whole map file. Refused (nullopt): a magic or section name without its NUL, w or h of
// 0, w * h above 140, missing cell bytes, a teleport plok whose kind is not 0..8.
std::optional<LevelMap> parseLevelMap(std::span<const uint8_t> bytes);
// The file bytes of a board as it is now (layers, locks and kinds it has at this moment).
std::vector<uint8_t> serializeLevelMap(const Board& board);
