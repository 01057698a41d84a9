// SPDX-License-Identifier: MIT
// JPEG decoding from memory: colour and greyscale pictures against known pixels, a cut file
// finished by the inserted end marker, and files that are not JPEG at all.
#include "graphics/image_jpeg.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "image_test_util.h"
#include "jpeg_test_util.h"

using namespace image_test;

namespace {

// A 16 x 16 picture of four 8 x 8 squares: red, green / blue, white.
std::vector<uint8_t> fourSquares() {
  std::vector<uint8_t> rgb;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const int square = (y / 8) * 2 + x / 8;
      const uint8_t colours[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
      rgb.insert(rgb.end(), colours[square], colours[square] + 3);
    }
  return rgb;
}

// 5-6-5 channels of a pixel, widened back to 0..255 for a tolerance check.
void expectNear565(uint16_t pixel, int r, int g, int b) {
  EXPECT_NEAR((pixel >> 11) << 3, r, 16) << std::hex << pixel;
  EXPECT_NEAR(((pixel >> 5) & 63) << 2, g, 16) << std::hex << pixel;
  EXPECT_NEAR((pixel & 31) << 3, b, 16) << std::hex << pixel;
}

TEST(JpegFile, DecodesColourPicturesTopToBottom) {
  JpegFile jpeg;
  ASSERT_EQ(loadBytes(jpeg, encodeJpeg(16, 16, 3, fourSquares())), 0);
  EXPECT_EQ(jpeg.width, 16);
  EXPECT_EQ(jpeg.height, 16);
  EXPECT_EQ(jpeg.bitsPerPixel, 24);
  EXPECT_EQ(jpeg.frames, 1);
  EXPECT_EQ(jpeg.frameSpan, 0);
  const std::vector<uint16_t> px = convert16(jpeg, 16, 16);
  expectNear565(px[3 * 16 + 3], 255, 0, 0);
  expectNear565(px[3 * 16 + 12], 0, 255, 0);
  expectNear565(px[12 * 16 + 3], 0, 0, 255);
  expectNear565(px[12 * 16 + 12], 255, 255, 255);
  // The mask channel of a colour picture is its red byte.
  const std::vector<uint8_t> red = extract8(jpeg, 16, 16);
  EXPECT_GT(red[3 * 16 + 3], 240);
  EXPECT_LT(red[12 * 16 + 3], 16);
}

TEST(JpegFile, GreyscaleConvertsLikeColour) {
  std::vector<uint8_t> grey(8 * 8);
  for (size_t i = 0; i < grey.size(); ++i) grey[i] = i < 32 ? 40 : 200;  // top half dark
  JpegFile jpeg;
  ASSERT_EQ(loadBytes(jpeg, encodeJpeg(8, 8, 1, grey)), 0);
  EXPECT_EQ(jpeg.bitsPerPixel, 8);
  const std::vector<uint16_t> px = convert16(jpeg, 8, 8);
  expectNear565(px[1 * 8 + 2], 40, 40, 40);
  expectNear565(px[6 * 8 + 5], 200, 200, 200);
  const std::vector<uint8_t> mask = extract8(jpeg, 8, 8);
  EXPECT_NEAR(mask[6 * 8 + 5], 200, 8);
}

TEST(JpegFile, CutFileIsFinishedByTheInsertedEndMarker) {
  std::vector<uint8_t> bytes = encodeJpeg(16, 16, 3, fourSquares());
  // Cut half way through the entropy-coded data after the start-of-scan marker.
  size_t scan = 0;
  for (size_t i = 0; i + 1 < bytes.size(); ++i)
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xDA) scan = i;
  ASSERT_GT(scan, 0u);
  bytes.resize(scan + (bytes.size() - scan) / 2);
  JpegFile jpeg;
  ASSERT_EQ(loadBytes(jpeg, bytes), 0);  // a warning, not a fatal error
  EXPECT_EQ(jpeg.width, 16);
  expectNear565(convert16(jpeg, 16, 16)[3 * 16 + 3], 255, 0, 0);
}

TEST(JpegFile, FilesThatAreNotJpegFailWithNoSize) {
  const std::vector<uint8_t> jpegHeaderOnly = {0xFF, 0xD8, 0xFF};
  const std::vector<std::vector<uint8_t>> cases = {
      {},
      {0},
      {'G', 'I', 'F', '8', '9', 'a', 0, 0},
      jpegHeaderOnly,
      tgaBytes(2, 2, 24, 0, std::vector<uint8_t>(12, 7))};
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    JpegFile jpeg;
    EXPECT_EQ(loadBytes(jpeg, cases[i]), 1);
    EXPECT_EQ(jpeg.width, 0);
    EXPECT_EQ(jpeg.height, 0);
    uint16_t untouched = 0x5555;
    jpeg.ConvertPixels(&untouched, 0, 2, 2, 5, 6, 5, 0, 11, 5, 0, 0, 1, 1);
    EXPECT_EQ(untouched, 0x5555);
  }
}

TEST(JpegFile, ReloadReplacesThePicture) {
  JpegFile jpeg;
  ASSERT_EQ(loadBytes(jpeg, encodeJpeg(16, 16, 3, fourSquares())), 0);
  ASSERT_EQ(loadBytes(jpeg, encodeJpeg(8, 8, 1, std::vector<uint8_t>(64, 90))), 0);
  EXPECT_EQ(jpeg.width, 8);
  EXPECT_EQ(jpeg.bitsPerPixel, 8);
  EXPECT_EQ(loadBytes(jpeg, {1, 2, 3}), 1);
  EXPECT_EQ(jpeg.width, 0);
}

}  // namespace
