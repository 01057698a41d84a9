// SPDX-License-Identifier: MIT
#include "platform/cursor_file.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Appends v low byte first, the order the cursor file stores its numbers in.
void put16(std::vector<uint8_t>& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void put32(std::vector<uint8_t>& b, uint32_t v) {
  put16(b, v & 0xFFFF);
  put16(b, v >> 16);
}

// A 4 x 2 cursor, hotspot (1, 1). 8-bit: palette index 1 is red; the AND mask makes the left
// column of the top row transparent.
std::vector<uint8_t> makeCursor(uint32_t bpp) {
  const uint32_t w = 4, h = 2;
  std::vector<uint8_t> dib;
  // A 40-byte info header: width, a height doubled because the AND mask rows follow the colour
  // rows, one plane, the depth, then six zero fields, compression first.
  put32(dib, 40);
  put32(dib, w);
  put32(dib, h * 2);
  put16(dib, 1);
  put16(dib, bpp);
  for (int i = 0; i < 6; ++i) put32(dib, 0);
  if (bpp <= 8)
    for (uint32_t i = 0; i < (1u << bpp); ++i) put32(dib, i == 1 ? 0x00FF0000 : 0x00000000);
  // Rows are padded to whole 32-bit words: four pixels at 24 bits take 12 bytes, and at 1 bit a
  // single byte is padded to 4.
  const size_t stride = ((w * bpp + 31) / 32) * 4;
  for (uint32_t row = 0; row < h; ++row) {  // bottom row first
    std::vector<uint8_t> line(stride, 0);
    for (uint32_t x = 0; x < w; ++x) {
      if (bpp == 8) line[x] = 1;
      if (bpp == 1) line[0] |= static_cast<uint8_t>(0x80 >> x);
      if (bpp == 32) {
        line[x * 4 + 2] = 0xFF;
        // Only the 32-bit image marks the top-left pixel transparent by its alpha; the other
        // depths rely on the AND mask for it.
        line[x * 4 + 3] = row == 1 && x == 0 ? 0 : 0xFF;
      }
      if (bpp == 24) line[x * 3 + 2] = 0xFF;
    }
    dib.insert(dib.end(), line.begin(), line.end());
  }
  // Only the top row's mask, written last, has a bit set; 0x80 lands in its first byte, the
  // leftmost pixel.
  for (uint32_t row = 0; row < h; ++row) put32(dib, row == 1 ? 0x80u : 0u);  // AND mask rows
  std::vector<uint8_t> file;
  // File header of reserved 0, type 2 and one image, then its 16-byte entry with width, height,
  // hotspot (1, 1), the image's size and offset 22, just past these 6 + 16 bytes.
  put16(file, 0);
  put16(file, 2);
  put16(file, 1);
  file.insert(file.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(h), 0, 0});
  put16(file, 1);
  put16(file, 1);
  put32(file, static_cast<uint32_t>(dib.size()));
  put32(file, 22);
  file.insert(file.end(), dib.begin(), dib.end());
  return file;
}

TEST(CursorFile, ReadsEveryDepthWithItsMask) {
  for (uint32_t bpp : {1u, 8u, 24u, 32u}) {
    SCOPED_TRACE(bpp);
    CursorImage image;
    ASSERT_TRUE(parseCursorFile(makeCursor(bpp), image));
    EXPECT_EQ(image.width, 4);
    EXPECT_EQ(image.height, 2);
    EXPECT_EQ(image.hotX, 1);
    EXPECT_EQ(image.hotY, 1);
    EXPECT_EQ(image.argb[0] >> 24, 0u);     // top left: transparent
    EXPECT_EQ(image.argb[1], 0xFFFF0000u);  // red, opaque
    EXPECT_EQ(image.argb[4], 0xFFFF0000u);  // bottom row
  }
}

TEST(CursorFile, RefusesBrokenFiles) {
  std::vector<uint8_t> good = makeCursor(8);
  // Copies the good file with one byte changed; 22 + k reaches into the info header, so 22 + 14 is
  // the depth, 22 + 16 the compression.
  auto with = [&](size_t at, uint8_t value) {
    std::vector<uint8_t> b = good;
    b[at] = value;
    return b;
  };
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"empty", {}},
      {"icon, not cursor", with(2, 1)},
      {"no images", with(4, 0)},
      {"offset past the end", with(21, 0x7F)},
      {"size past the end", with(17, 0x7F)},
      {"truncated pixels", std::vector<uint8_t>(good.begin(), good.end() - 12)},
      {"bad depth", with(22 + 14, 7)},
      {"compressed", with(22 + 16, 1)},
      {"zero width", with(22 + 4, 0)},
      {"odd height", with(22 + 8, 3)},
      {"huge width", with(22 + 5, 0x10)},
      {"png",
       [&] {
         auto b = good;
         // Puts a PNG signature where the image starts, which the parser must refuse.
         b[22] = 0x89;
         b[23] = 'P';
         b[24] = 'N';
         b[25] = 'G';
         return b;
       }()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CursorImage image;
    EXPECT_FALSE(parseCursorFile(c.bytes, image));
  }
  // Every truncation of a good file is refused or read within bounds.
  for (size_t n = 0; n < good.size(); ++n) {
    CursorImage image;
    // No shorter prefix is accepted, the empty one included, since each cuts at least the last
    // mask byte.
    EXPECT_FALSE(parseCursorFile(std::span(good.data(), n), image)) << n;
  }
}

}  // namespace
