// SPDX-License-Identifier: MIT
// The window cursor, the window icon and the time-bar flash.
#include <gtest/gtest.h>

#include <string>

#include "content_fixture.h"
#include "game/game_layout.h"

namespace {

// Reads a little-endian 16-bit value; callers check the buffer size first, as neither reader
// checks bounds.
int u16(const std::vector<uint8_t>& b, size_t at) { return b[at] | (b[at + 1] << 8); }
// Each byte is widened to long before shifting, so the top byte lands in bit 24 rather than in a
// narrower int's sign bit.
long u32(const std::vector<uint8_t>& b, size_t at) {
  return static_cast<long>(b[at]) | static_cast<long>(b[at + 1]) << 8 |
         static_cast<long>(b[at + 2]) << 16 | static_cast<long>(b[at + 3]) << 24;
}

}  // namespace

TEST_F(ContentTest, GameCursorIsACursorFileWithItsHotSpotInside) {
  const std::vector<uint8_t> cur = readBytes("DATA\\game.cur");
  // 22 bytes of header and one directory entry, plus a 40-byte bitmap header.
  ASSERT_GE(cur.size(), 22u + 40u);
  EXPECT_EQ(u16(cur, 0), 0);
  EXPECT_EQ(u16(cur, 2), 2) << "type 2 is a cursor";
  ASSERT_EQ(u16(cur, 4), 1);
  // A size byte of 0 stands for 256, e.g. cur[6] = 0 gives w = 256.
  const int w = cur[6] ? cur[6] : 256, h = cur[7] ? cur[7] : 256;
  // The hot spot's x and y sit at offsets 10 and 12 and must fall inside the picture.
  EXPECT_LT(u16(cur, 10), w);
  EXPECT_LT(u16(cur, 12), h);
  const long size = u32(cur, 14), offset = u32(cur, 18);
  // The one image runs from its offset exactly to the end of the file.
  ASSERT_EQ(static_cast<size_t>(offset + size), cur.size());
  const size_t dib = static_cast<size_t>(offset);
  EXPECT_EQ(u32(cur, dib), 40);
  EXPECT_EQ(u32(cur, dib + 4), w);
  EXPECT_EQ(u32(cur, dib + 8), 2 * h) << "colour and mask rows";
  EXPECT_EQ(u16(cur, dib + 14), 32);
}

TEST_F(ContentTest, WindowIconIsA128PixelPng) {
  const std::vector<uint8_t> png = readBytes("data\\icon.png");
  ASSERT_GE(png.size(), 24u);
  const uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  EXPECT_TRUE(std::equal(signature, signature + 8, png.begin()));
  auto be32 = [&](size_t at) {
    return png[at] << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
  };
  // Width and height are big-endian in the IHDR chunk, after the 8-byte signature, chunk length
  // and chunk type.
  EXPECT_EQ(be32(16), 128);
  EXPECT_EQ(be32(20), 128);
}

TEST_F(ContentTest, TimeBarFlashCoversTheTimeBar) {
  Sprite* flash = LoadSprite("data\\timebar_n.jpg");
  ASSERT_GT(flash->width, 0);
  // Drawn at the time bar: it must stay on screen and left of the side panel.
  EXPECT_LE(layout::TIME_BAR_X + flash->width, layout::PANEL_X);
  EXPECT_LE(layout::TIME_BAR_Y + flash->height, 600);
  const std::string bar = iniGetString("data\\menu\\game.ini", "timebar", "leftpath");
  if (bar.empty()) GTEST_SKIP() << "the game screen's menu file is not there yet";
  Sprite* left = LoadSprite(bar.c_str());
  // The flash covers the bar's left picture exactly.
  EXPECT_EQ(flash->width, left->width);
  EXPECT_EQ(flash->height, left->height);
}
