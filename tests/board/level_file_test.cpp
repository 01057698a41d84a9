// Level maps: every cell record round-trips, and broken or oversized maps are refused before the
// board is touched.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <string>

#include "board/level_file.h"
#include "board_fixture.h"

namespace {

// A map file with the given size, time and cell records (each 4 bytes).
std::vector<uint8_t> mapBytes(int w, int h, int seconds, const std::vector<std::array<uint8_t, 4>>& cells,
                              int allowedMask = 0x1FF) {
  std::vector<uint8_t> b = {'G', 'E', 'M', 0, 0x01, 0x02, 0x00, 0x40};  // x0 258, y0 64
  b.push_back(static_cast<uint8_t>(w));
  b.push_back(static_cast<uint8_t>(h));
  b.push_back(1);
  for (char c : std::string("PLOKS")) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  for (int k = 0; k < 10; ++k) b.push_back((allowedMask >> k) & 1);
  for (char c : std::string("BONUSES")) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  for (int k = 0; k < 5; ++k) b.push_back(static_cast<uint8_t>(10 + k));
  b.push_back(static_cast<uint8_t>(seconds >> 8));
  b.push_back(static_cast<uint8_t>(seconds & 0xFF));
  for (int k = 0; k < 8; ++k) b.push_back(0);
  for (char c : std::string("BODY")) b.push_back(static_cast<uint8_t>(c));
  b.push_back(0);
  for (const auto& c : cells) b.insert(b.end(), c.begin(), c.end());
  return b;
}

std::vector<std::array<uint8_t, 4>> cellRecords(size_t n) {
  return std::vector<std::array<uint8_t, 4>>(n, {1, 0, 0, 1});
}

}  // namespace

TEST(LevelFile, EveryCellRecordRoundTrips) {
  struct Case {
    std::array<uint8_t, 4> in, out;
    int goal;
  } cases[] = {
      {{1, 2, 0, 3}, {1, 2, 0, 3}, 2},     // two layers, a plok of kind 2
      {{1, 0, 5, 12}, {1, 0, 5, 12}, 0},   // teleport plok of kind 5, no lock
      {{1, 0, 0, 11}, {1, 0, 0, 11}, 0},   // raduga
      {{0, 7, 8, 9}, {0, 0, 0, 0}, 0},     // hole: the rest is ignored
      {{1, 1, 2, 4}, {1, 1, 2, 4}, 1},     // kind 3 with lock 2
      {{1, 4, 0, 10}, {1, 4, 0, 10}, 4},   // wand cell, no plok
      {{1, 3, 0, 0}, {1, 3, 0, 10}, 3},    // code 0 is written back as "no plok" (10)
      {{1, 0, 0, 200}, {1, 0, 0, 10}, 0},  // unknown codes leave the cell empty
      {{1, 0, 1, 9}, {1, 0, 1, 9}, 0},     // a bad plok with a lock
      {{1, 0, 1, 11}, {1, 0, 1, 11}, 0},   // a locked raduga
      {{1, 0, 2, 10}, {1, 0, 2, 10}, 0},   // an empty cell keeps its lock for the plok to come
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.in[0]) << "," << int(c.in[1]) << "," << int(c.in[2])
                                    << "," << int(c.in[3]));
    Board b;
    ASSERT_TRUE(b.loadLevelFromBytes(mapBytes(1, 1, 30, {c.in}), "x"));
    b.applyLocks();
    EXPECT_EQ(b.goal, c.goal);
    std::vector<uint8_t> written = serializeLevelMap(b);
    std::array<uint8_t, 4> back{};
    std::copy(written.end() - 4, written.end(), back.begin());
    EXPECT_EQ(back, c.out);
  }
}

TEST(LevelFile, HeaderFieldsAndTime) {
  Board b;
  ASSERT_TRUE(b.loadLevelFromBytes(mapBytes(3, 2, 0, cellRecords(6), 0x105), "a.map"));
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
  ASSERT_TRUE(b.loadLevelFromBytes(mapBytes(3, 2, 90, cellRecords(6)), "b.map"));
  EXPECT_EQ(b.timeTotal, 90000);
  EXPECT_EQ(b.timeLeft, 90000);
  ASSERT_TRUE(b.loadLevelFromBytes(mapBytes(3, 2, 0, cellRecords(6)), "c.map"));
  EXPECT_EQ(b.timeTotal, 90000);
  // The whole file writes back byte for byte, mode and section names in their places.
  b.mode = MODE_PUZZLE;
  std::vector<uint8_t> expected = mapBytes(3, 2, 90, cellRecords(6));
  EXPECT_EQ(serializeLevelMap(b), expected);
}

TEST(LevelFile, BrokenOrOversizedMapsLeaveTheBoardAsItWas) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"count 141", mapBytes(141, 1, 0, cellRecords(141))},
      {"15 x 10", mapBytes(15, 10, 0, cellRecords(150))},
      {"w = 0", mapBytes(0, 5, 0, {})},
      {"h = 0", mapBytes(5, 0, 0, {})},
      {"one cell byte short", [] {
         auto v = mapBytes(2, 2, 0, cellRecords(4));
         v.pop_back();
         return v;
       }()},
      {"header only", [] {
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
    TestBoard t({"012", "345"});
    EXPECT_FALSE(t.board.loadLevelFromBytes(c.bytes, "broken"));
    EXPECT_EQ(boardText(t.board), (std::vector<std::string>{"012", "345"}));
    EXPECT_EQ(t.board.levelPath, "test");
  }
  // The largest board fits.
  Board b;
  EXPECT_TRUE(b.loadLevelFromBytes(mapBytes(14, 10, 0, cellRecords(140)), "full"));
  EXPECT_EQ(b.plokCount(), 140);
}

TEST(LevelFile, LoadingResetsTheBoardsLevelState) {
  TestBoard t({"0123", "4567"}, MODE_PUZZLE);
  t.board.pushUndo();
  t.click(0);
  t.board.waveKindCount[2] = 5;
  ASSERT_TRUE(t.board.loadLevelFromBytes(mapBytes(2, 1, 0, cellRecords(2)), "next"));
  EXPECT_EQ(t.board.undoStack.depth(), 0);
  EXPECT_EQ(t.board.waveKindCount[2], 0);
  EXPECT_EQ(t.board.selected, -1);
  EXPECT_FALSE(t.board.selectionShown);
  EXPECT_EQ(t.board.swapFirst, -1);
  EXPECT_EQ(t.board.plokCount(), 2);
}

TEST(LevelFile, EveryAcceptedCellReadsBackTheSameFromWhatIsWritten) {
  // Every record the reader accepts, put on the board with its locks as a level starts: the
  // writer gives it back unchanged, except that a hole is all zeros and every code without a plok
  // is written as "no plok" (10). So a saved board resumes as it was.
  int accepted = 0;
  for (int exists : {0, 1})
    for (int layers : {0, 1, 2, 3, 4, 7, 255})
      for (int lock : {0, 1, 2, 3, 8, 9, 255})
        for (int code : {0, 1, 5, 9, 10, 11, 12, 13, 200, 255}) {
          const std::array<uint8_t, 4> in = {static_cast<uint8_t>(exists), static_cast<uint8_t>(layers),
                                             static_cast<uint8_t>(lock), static_cast<uint8_t>(code)};
          Board b;
          if (!b.loadLevelFromBytes(mapBytes(1, 1, 30, {in}), "x")) continue;
          ++accepted;
          b.applyLocks();
          std::vector<uint8_t> written = serializeLevelMap(b);
          std::array<uint8_t, 4> back{};
          std::copy(written.end() - 4, written.end(), back.begin());
          const bool plok = (code >= 1 && code <= 9) || code == 11 || code == 12;
          const std::array<uint8_t, 4> expected =
              exists ? std::array<uint8_t, 4>{1, in[1], in[2], static_cast<uint8_t>(plok ? code : 10)}
                     : std::array<uint8_t, 4>{0, 0, 0, 0};
          SCOPED_TRACE(testing::Message() << exists << "," << layers << "," << lock << "," << code);
          ASSERT_EQ(back, expected);
        }
  EXPECT_EQ(accepted, 2 * 7 * 7 * 10 - 2 * 7);  // teleports of kinds 9 and 255 are refused
}

TEST(LevelFile, LockedRadugaKeepsItsLockInTheSnapshot) {
  std::ifstream in(std::string(PLOKS_TEST_DATA) + "/locked_raduga.map", std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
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
