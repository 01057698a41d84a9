// SPDX-License-Identifier: MIT
// TVA: exact byte count, frame selection by time, frames converted like TGA, refused headers.
#include "graphics/image_tva.h"

#include <gtest/gtest.h>

#include "image_test_util.h"

using namespace image_test;

namespace {

// Three 2 x 1 frames, 24-bit, top to bottom: red|blue, green|white, black|red.
std::vector<uint8_t> threeFrames() {
  return {0, 0, 255, 255, 0, 0, 0, 255, 0, 255, 255, 255, 0, 0, 0, 0, 0, 255};
}

TEST(TvaFile, LoadsFramesAndConvertsTheFrameForATime) {
  TvaFile tva;
  ASSERT_EQ(loadBytes(tva, tvaBytes(600, 3, 2, 1, 24, 0x20, threeFrames())), 0);
  EXPECT_EQ(tva.width, 2);
  EXPECT_EQ(tva.height, 1);
  EXPECT_EQ(tva.frames, 3);
  EXPECT_EQ(tva.frameSpan, 600);
  EXPECT_EQ(tva.bitsPerPixel, 24);

  struct Case {
    int time;
    int frame;
    std::vector<uint16_t> pixels;
  } cases[] = {
      {0, 0, {0xF800, 0x001F}},   {199, 0, {0xF800, 0x001F}}, {200, 1, {0x07E0, 0xFFFF}},
      {400, 2, {0x0000, 0xF800}}, {599, 2, {0x0000, 0xF800}}, {5000, 2, {0x0000, 0xF800}},
      {-50, 0, {0xF800, 0x001F}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    EXPECT_EQ(tva.FrameAt(c.time), c.frame);
    EXPECT_EQ(convert16(tva, 2, 1, c.time), c.pixels);
  }
}

TEST(TvaFile, BottomUpRowsAndAlphaFrames) {
  // One 1 x 2 frame stored bottom to top: the stored first row is the picture's bottom row.
  TvaFile rows;
  ASSERT_EQ(loadBytes(rows, tvaBytes(1, 1, 1, 2, 24, 8, {255, 0, 0, 0, 0, 255})), 0);
  EXPECT_EQ(rows.height, -2);
  EXPECT_EQ(convert16(rows, 1, 2), (std::vector<uint16_t>{0xF800, 0x001F}));

  TvaFile alpha;
  ASSERT_EQ(loadBytes(alpha, tvaBytes(2, 2, 1, 1, 32, 0x20, {1, 2, 3, 77, 4, 5, 6, 199})), 0);
  EXPECT_EQ(extract8(alpha, 1, 1, 0), std::vector<uint8_t>{77});
  EXPECT_EQ(extract8(alpha, 1, 1, 1), std::vector<uint8_t>{199});
}

TEST(TvaFile, SpanZeroCountsAsOne) {
  TvaFile tva;
  ASSERT_EQ(loadBytes(tva, tvaBytes(0, 3, 2, 1, 24, 0x20, threeFrames())), 0);
  EXPECT_EQ(tva.frameSpan, 1);
  EXPECT_EQ(tva.FrameAt(0), 0);
  EXPECT_EQ(tva.FrameAt(1), 2);
}

TEST(TvaFile, RefusesAnythingButTheExactPromisedSize) {
  std::vector<uint8_t> longer = tvaBytes(600, 3, 2, 1, 24, 0x20, threeFrames());
  longer.push_back(0);
  std::vector<uint8_t> shorter = tvaBytes(600, 3, 2, 1, 24, 0x20, threeFrames());
  shorter.pop_back();
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"one byte longer", longer},
      {"one byte shorter", shorter},
      {"one byte long", {0}},
      {"header only, cut", {0, 0, 2, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 1}},
      {"no frames", tvaBytes(600, 0, 2, 1, 24, 0x20, {})},
      {"width 0", tvaBytes(600, 1, 0, 1, 24, 0x20, {})},
      {"height 40000", tvaBytes(600, 1, 1, 40000, 24, 0x20, std::vector<uint8_t>(120000))},
      {"height x frames above 32767",
       tvaBytes(1, 2, 1, 20000, 24, 0x20, std::vector<uint8_t>(120000))},
      {"a size far beyond 32 bits", tvaBytes(1, 0x10000, 32767, 32767, 32, 0x20, {})},
      // A depth that holds no pixels: a header alone would promise a picture of 9473 x 7344
      // (found by fuzzing: the sprite's 140 MB were made and never filled).
      {"0 bits per pixel", tvaBytes(0, 272, 9473, 27, 0, 0x20, {})},
      {"16 bits per pixel", tvaBytes(600, 3, 2, 1, 16, 0x20, std::vector<uint8_t>(12))},
      {"8 bits per pixel", tvaBytes(600, 3, 2, 1, 8, 0x20, std::vector<uint8_t>(6))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TvaFile tva;
    EXPECT_EQ(loadBytes(tva, c.bytes), 1);
    EXPECT_EQ(tva.width, 0);
    EXPECT_EQ(tva.frames, 0);
    uint16_t untouched = 0x5555;
    tva.ConvertPixels(&untouched, 0, 2, 2, 5, 6, 5, 0, 11, 5, 0, 0, 1, 1);
    EXPECT_EQ(untouched, 0x5555);
  }
}

}  // namespace
