// SPDX-License-Identifier: MIT
// Level map bytes: what every cell record means, the whole file's layout, and the maps that are
// refused. The bytes here are written out by hand: they are the format, so they do not come from
// the encoder they check.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "level_format/map_records.h"

namespace {

// A map file with the given size, time and cell records, byte by byte: x0 258, y0 64, mode 1, the
// kinds of allowedMask (bit k for kind k), bonus chances 10..14.
std::vector<uint8_t> mapBytes(int w, int h, int seconds, const std::vector<MapCellRecord>& cells,
                              int allowedMask = 0x1FF) {
  std::vector<uint8_t> b = {'G', 'E', 'M', 0, 0x01, 0x02, 0x00, 0x40};
  b.push_back(static_cast<uint8_t>(w));
  b.push_back(static_cast<uint8_t>(h));
  b.push_back(1);
  for (char c : std::string("PLOKS")) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  for (int k = 0; k < 10; ++k) b.push_back(static_cast<uint8_t>((allowedMask >> k) & 1));
  for (char c : std::string("BONUSES")) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  for (int k = 0; k < 5; ++k) b.push_back(static_cast<uint8_t>(10 + k));
  b.push_back(static_cast<uint8_t>(seconds >> 8));
  b.push_back(static_cast<uint8_t>(seconds & 0xFF));
  for (int k = 0; k < 8; ++k) b.push_back(0);
  for (char c : std::string("BODY")) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  for (const MapCellRecord& c : cells) b.insert(b.end(), c.begin(), c.end());
  return b;
}

std::vector<MapCellRecord> plainRecords(size_t n) {
  return std::vector<MapCellRecord>(n, {1, 0, 0, 1});
}

std::string show(const MapCellRecord& r) {
  return std::to_string(r[0]) + "," + std::to_string(r[1]) + "," + std::to_string(r[2]) + "," +
         std::to_string(r[3]);
}

}  // namespace

TEST(MapRecords, EveryCellRecordMeansItsCell) {
  struct Case {
    MapCellRecord in;
    std::optional<MapCell> cell;
    MapCellRecord out;  // what encoding the cell writes back
  } cases[] = {
      {{1, 2, 0, 3}, MapCell::ofKind(2, 2), {1, 2, 0, 3}},     // two layers, kind 2
      {{1, 1, 2, 4}, MapCell::ofKind(3, 1, 2), {1, 1, 2, 4}},  // kind 3 with lock 2
      {{1, 0, 1, 9}, MapCell::ofKind(8, 0, 1), {1, 0, 1, 9}},  // a bad plok with a lock
      {{1, 255, 255, 1}, MapCell::ofKind(0, 255, 255), {1, 255, 255, 1}},
      {{1, 0, 5, 12}, MapCell::teleport(5), {1, 0, 5, 12}},  // teleport: kind in the lock byte
      {{1, 3, 8, 12}, MapCell::teleport(8, 3), {1, 3, 8, 12}},
      {{1, 0, 9, 12}, std::nullopt, {}},  // a teleport kind without art
      {{1, 0, 0, 11}, MapCell::raduga(), {1, 0, 0, 11}},
      {{1, 0, 1, 11}, MapCell::raduga(0, 1), {1, 0, 1, 11}},  // a locked raduga
      {{1, 4, 0, 10}, MapCell::empty(4), {1, 4, 0, 10}},      // wand cell, no plok
      {{1, 0, 2, 10}, MapCell::empty(0, 2), {1, 0, 2, 10}},   // the lock waits for a plok
      {{1, 3, 1, 0}, MapCell::random(3, 1), {1, 3, 1, 0}},    // filled when the level starts
      {{1, 0, 0, 13}, MapCell::empty(), {1, 0, 0, 10}},       // unknown codes: no plok
      {{1, 0, 0, 200}, MapCell::empty(), {1, 0, 0, 10}},
      {{7, 1, 0, 2}, MapCell::ofKind(1, 1), {1, 1, 0, 2}},  // any exists byte but 0
      {{0, 7, 8, 9}, MapCell::hole(), {0, 0, 0, 0}},        // a hole keeps nothing
      {{0, 0, 200, 12}, MapCell::hole(), {0, 0, 0, 0}},     // not even a broken teleport
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(show(c.in));
    std::optional<MapCell> cell = decodeMapCell(c.in);
    ASSERT_EQ(cell.has_value(), c.cell.has_value());
    if (!cell) continue;
    EXPECT_EQ(*cell, *c.cell);
    EXPECT_EQ(encodeMapCell(*cell), c.out);
  }
}

TEST(MapRecords, EveryRecordSettlesAfterOneRoundTrip) {
  // Written back, an accepted record reads as the same cell, and a record in the form the encoder
  // writes (exists 0 or 1, a hole all zeros, a known code) comes back byte for byte.
  int refused = 0;
  for (int exists : {0, 1, 2, 255})
    for (int layers : {0, 1, 4, 255})
      for (int lock : {0, 1, 2, 8, 9, 255})
        for (int code = 0; code < 256; ++code) {
          const MapCellRecord in = {static_cast<uint8_t>(exists), static_cast<uint8_t>(layers),
                                    static_cast<uint8_t>(lock), static_cast<uint8_t>(code)};
          std::optional<MapCell> cell = decodeMapCell(in);
          if (!cell) {
            ++refused;
            continue;
          }
          const MapCellRecord out = encodeMapCell(*cell);
          SCOPED_TRACE(show(in));
          ASSERT_EQ(decodeMapCell(out), cell);
          const bool written =
              exists == 0 ? layers == 0 && lock == 0 && code == 0 : exists == 1 && code <= 12;
          ASSERT_EQ(out == in, written);
        }
  EXPECT_EQ(refused, 3 * 4 * 2);  // teleports of kinds 9 and 255 on an existing cell
}

TEST(MapRecords, TheWholeFileReadsAndWritesInItsPlaces) {
  const std::vector<uint8_t> bytes = mapBytes(
      3, 2, 90,
      {{1, 0, 0, 1}, {1, 1, 0, 2}, {0, 0, 0, 0}, {1, 2, 1, 9}, {1, 0, 4, 12}, {1, 4, 0, 10}},
      0x105);
  std::optional<LevelMap> map = parseLevelMap(bytes);
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->x0, 258);
  EXPECT_EQ(map->y0, 64);
  EXPECT_EQ(map->w, 3);
  EXPECT_EQ(map->h, 2);
  EXPECT_EQ(map->mode, 1);
  EXPECT_EQ(map->plokAllowed, (std::array<int, 10>{1, 0, 1, 0, 0, 0, 0, 0, 1, 0}));
  EXPECT_EQ(map->bonusChance, (std::array<int, 5>{10, 11, 12, 13, 14}));
  EXPECT_EQ(map->timeSeconds, 90);
  EXPECT_EQ(map->at(1), MapCell::ofKind(1, 1));
  EXPECT_EQ(map->at(2), MapCell::hole());
  EXPECT_EQ(map->at(3), MapCell::ofKind(8, 2, 1));
  EXPECT_EQ(map->at(4), MapCell::teleport(4));
  EXPECT_EQ(map->at(5), MapCell::empty(4));
  EXPECT_EQ(encodeLevelMap(*map), bytes);

  // Numbers of 16 bits saturate; a byte keeps its low 8 bits.
  map->x0 = 70000;
  map->y0 = -5;
  map->timeSeconds = 65536;
  map->bonusChance[0] = 0x1FF;
  const std::vector<uint8_t> written = encodeLevelMap(*map);
  std::vector<uint8_t> expected = bytes;
  expected[4] = expected[5] = 0xFF;
  expected[6] = expected[7] = 0;
  expected[35] = 0xFF;                 // the first bonus chance
  expected[40] = expected[41] = 0xFF;  // the time
  EXPECT_EQ(written, expected);
}

TEST(MapRecords, BrokenOrOversizedMapsAreRefused) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"count 141", mapBytes(141, 1, 0, plainRecords(141))},
      {"15 x 10", mapBytes(15, 10, 0, plainRecords(150))},
      {"w = 0", mapBytes(0, 5, 0, {})},
      {"h = 0", mapBytes(5, 0, 0, {})},
      {"one cell byte short",
       [] {
         auto v = mapBytes(2, 2, 0, plainRecords(4));
         v.pop_back();
         return v;
       }()},
      {"header only",
       [] {
         auto v = mapBytes(2, 2, 0, {});
         v.resize(12);
         return v;
       }()},
      {"magic without its end", {'G', 'E', 'M'}},
      {"empty", {}},
      {"teleport of kind 200", mapBytes(1, 1, 0, {{1, 0, 200, 12}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(parseLevelMap(c.bytes).has_value());
  }
  // The largest map is read whole; bytes after the last cell are ignored.
  std::vector<uint8_t> full = mapBytes(14, 10, 0, plainRecords(140));
  full.push_back(0xAB);
  std::optional<LevelMap> map = parseLevelMap(full);
  ASSERT_TRUE(map.has_value());
  EXPECT_EQ(map->count(), 140);
  EXPECT_EQ(map->at(139), MapCell::ofKind(0));
}
