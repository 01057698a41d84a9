// SPDX-License-Identifier: MIT
// Level maps on the board: every cell comes back from the board as it went in, the header fields
// land in their places, and broken or oversized maps are refused before the board is touched.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "board/level_file.h"
#include "board_fixture.h"

namespace {

// A map at x0 258, y0 64 with the given size, time and cells, the kinds of allowedMask (bit k for
// kind k) and bonus chances 10..14.
LevelMap mapOf(int w, int h, int seconds, const std::vector<MapCell>& cells,
               int allowedMask = 0x1FF) {
  LevelMap map;
  map.x0 = 258;
  map.y0 = 64;
  map.w = w;
  map.h = h;
  map.mode = static_cast<int>(MODE_PUZZLE);
  for (size_t k = 0; k < map.plokAllowed.size(); ++k) map.plokAllowed[k] = (allowedMask >> k) & 1;
  map.bonusChance = {10, 11, 12, 13, 14};
  map.timeSeconds = seconds;
  for (size_t i = 0; i < cells.size() && i < map.cells.size(); ++i) map.cells[i] = cells[i];
  return map;
}

std::vector<MapCell> plainCells(size_t n) { return std::vector<MapCell>(n, MapCell::ofKind(0)); }

// The one cell of a 1 x 1 board that was loaded with `in`, as the board writes it back.
MapCell writtenBack(const MapCell& in, int& goal) {
  Board b;
  b.applyLevelMap(mapOf(1, 1, 30, {in}), "x");
  b.applyLocks();
  goal = b.goal;
  return levelMapOf(b).at(0);
}

}  // namespace

TEST(LevelFile, EveryCellRoundTripsThroughTheBoard) {
  struct Case {
    MapCell in, out;
    int goal;
  } cases[] = {
      {MapCell::ofKind(2, 2), MapCell::ofKind(2, 2), 2},
      {MapCell::teleport(5), MapCell::teleport(5), 0},
      {MapCell::raduga(), MapCell::raduga(), 0},
      {MapCell::hole(), MapCell::hole(), 0},
      {MapCell::ofKind(3, 1, 2), MapCell::ofKind(3, 1, 2), 1},  // kind 3 with lock 2
      {MapCell::empty(4), MapCell::empty(4), 4},                // wand cell, no plok
      {MapCell::random(3), MapCell::empty(3), 3},  // not filled yet: written back as "no plok"
      {MapCell::ofKind(KIND_BAD, 0, 1), MapCell::ofKind(KIND_BAD, 0, 1), 0},
      {MapCell::raduga(0, 1), MapCell::raduga(0, 1), 0},  // a locked raduga
      {MapCell::empty(0, 2), MapCell::empty(0, 2), 0},    // the lock waits for the plok to come
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << encodeMapCell(c.in)[3] + 0 << " layers " << c.in.layers
                                    << " lock " << c.in.lock);
    int goal = 0;
    EXPECT_EQ(writtenBack(c.in, goal), c.out);
    EXPECT_EQ(goal, c.goal);
  }
}

TEST(LevelFile, HeaderFieldsAndTime) {
  Board b;
  ASSERT_TRUE(b.loadLevelFromBytes(encodeLevelMap(mapOf(3, 2, 0, plainCells(6), 0x105)), "a.map"));
  EXPECT_EQ(b.x0, 258);
  EXPECT_EQ(b.y0, 64);
  EXPECT_EQ(b.count, 6);
  EXPECT_EQ(b.timeTotal, 60000);  // time 0 keeps the previous limit
  EXPECT_EQ(b.plokAllowed[0], 1);
  EXPECT_EQ(b.plokAllowed[1], 0);
  EXPECT_EQ(b.badAllowed, 1);
  EXPECT_EQ(b.bonusChance[4], 14);
  EXPECT_EQ(b.levelPath, "a.map");
  EXPECT_EQ(b.cells[4].x, 258 + 48);
  EXPECT_EQ(b.cells[4].y, 64 + 48);
  EXPECT_EQ(b.plokAt(4)->x, 258.0f + 48 + 24);
  ASSERT_TRUE(b.loadLevelFromBytes(encodeLevelMap(mapOf(3, 2, 90, plainCells(6))), "b.map"));
  EXPECT_EQ(b.timeTotal, 90000);
  EXPECT_EQ(b.timeLeft, 90000);
  ASSERT_TRUE(b.loadLevelFromBytes(encodeLevelMap(mapOf(3, 2, 0, plainCells(6))), "c.map"));
  EXPECT_EQ(b.timeTotal, 90000);
  // The whole file writes back byte for byte, the board's mode in its place.
  b.mode = MODE_PUZZLE;
  EXPECT_EQ(serializeLevelMap(b), encodeLevelMap(mapOf(3, 2, 90, plainCells(6))));
}

TEST(LevelFile, BrokenOrOversizedMapsLeaveTheBoardAsItWas) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"15 x 10", encodeLevelMap(mapOf(15, 10, 0, plainCells(140)))},
      {"one cell byte short",
       [] {
         auto v = encodeLevelMap(mapOf(2, 2, 0, plainCells(4)));
         v.pop_back();
         return v;
       }()},
      {"empty", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestBoard t({"012", "345"});
    EXPECT_FALSE(t.board.loadLevelFromBytes(c.bytes, "broken"));
    EXPECT_EQ(boardText(t.board), (std::vector<std::string>{"012", "345"}));
    EXPECT_EQ(t.board.levelPath, "test");
  }
  // The largest board fits.
  Board b;
  EXPECT_TRUE(b.loadLevelFromBytes(encodeLevelMap(mapOf(14, 10, 0, plainCells(140))), "full"));
  EXPECT_EQ(b.plokCount(), 140);
}

TEST(LevelFile, LoadingResetsTheBoardsLevelState) {
  TestBoard t({"0123", "4567"}, MODE_PUZZLE);
  t.board.pushUndo();
  t.click(0);
  t.board.waveKindCount[2] = 5;
  ASSERT_TRUE(t.board.loadLevelFromBytes(encodeLevelMap(mapOf(2, 1, 0, plainCells(2))), "next"));
  EXPECT_EQ(t.board.undoStack.depth(), 0);
  EXPECT_EQ(t.board.waveKindCount[2], 0);
  EXPECT_EQ(t.board.selected, -1);
  EXPECT_FALSE(t.board.selectionShown);
  EXPECT_EQ(t.board.swapFirst, -1);
  EXPECT_EQ(t.board.plokCount(), 2);
}

TEST(LevelFile, EveryCellReadsBackTheSameFromWhatIsWritten) {
  // Every cell a map can hold, put on the board with its locks as a level starts: the board gives
  // it back unchanged, except that a cell still to be filled is written as one without a plok. So
  // a saved board resumes as it was.
  std::vector<MapCell> ploks = {MapCell::random(), MapCell::empty(), MapCell::raduga()};
  for (int k = 0; k <= KIND_BAD; ++k) {
    ploks.push_back(MapCell::ofKind(k));
    ploks.push_back(MapCell::teleport(k));
  }
  for (int layers : {0, 1, 2, 3, 4, 7, 255})
    for (int lock : {0, 1, 2, 3, 8, 9, 255})
      for (MapCell in : ploks) {
        in.layers = layers;
        if (in.plok != MapPlok::Teleport) in.lock = lock;
        MapCell expected = in;
        if (in.plok == MapPlok::Random) expected.plok = MapPlok::None;
        SCOPED_TRACE(testing::Message() << encodeMapCell(in)[3] + 0 << " kind " << in.kind
                                        << " layers " << layers << " lock " << lock);
        int goal = 0;
        ASSERT_EQ(writtenBack(in, goal), expected);
      }
}

TEST(LevelFile, LockedRadugaKeepsItsLockInTheSnapshot) {
  std::ifstream in(std::string(PLOKS_TEST_DATA) + "/locked_raduga.map", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                             std::istreambuf_iterator<char>());
  Board b;
  ASSERT_TRUE(b.loadLevelFromBytes(bytes, "x"));
  b.applyLocks();
  Board resumed;
  ASSERT_TRUE(resumed.loadLevelFromBytes(serializeLevelMap(b), "snapshot"));
  resumed.applyLocks();
  ASSERT_NE(resumed.plokAt(0), nullptr);
  EXPECT_EQ(resumed.plokAt(0)->special, SPECIAL_RADUGA);
  EXPECT_EQ(resumed.plokAt(0)->lock, 1);
}
