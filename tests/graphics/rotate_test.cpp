// SPDX-License-Identifier: MIT
// Rotated drawing: two textured triangles per sprite, one winding only, never outside the picture.
#include <cmath>
#include <set>

#include "graphics/draw_rotated.h"
#include "shell/game_random.h"
#include "sprite_fixture.h"

namespace {

// Pixel values that tell every texel apart and are never 0.
uint16_t texelValue(int x, int y) { return static_cast<uint16_t>(1 + x + y * 100); }

}  // namespace

class RotateTest : public SpriteTest {
 protected:
  void SetUp() override {
    SpriteTest::SetUp();
    fillAngleTables();
  }
  static Sprite* numbered(int w, int h) {
    std::vector<uint16_t> px;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) px.push_back(texelValue(x, y));
    return bufferSprite(w, h, px);
  }
};

TEST_F(RotateTest, AngleZeroDrawsThePictureUnturnedAroundTheCentre) {
  Sprite* src = numbered(64, 64);
  Sprite* dst = surfaceSprite(100, 100);
  DrawRotated(dst, 50, 40, src, 0.0f);
  const auto px = pixelsOf(dst);
  int drawn = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 100; ++x) {
      const uint16_t p = px[static_cast<size_t>(y * 100 + x)];
      const bool inside = x >= 18 && x < 82 && y >= 8 && y < 72;
      if (inside) {
        ASSERT_EQ(p, texelValue(x - 18, y - 8)) << x << "," << y;
        ++drawn;
      } else {
        ASSERT_EQ(p, 0) << x << "," << y;
      }
    }
  EXPECT_EQ(drawn, 64 * 64);
}

TEST_F(RotateTest, AnglesMapToIndicesInTwoHundredFiftySixthsOfATurn) {
  Sprite* src = numbered(64, 64);
  auto draw = [&](float angle) {
    Sprite* dst = surfaceSprite(100, 100);
    DrawRotated(dst, 50, 50, src, angle);
    return pixelsOf(dst);
  };
  const float perIndex = 1.0f / 40.743698f;
  EXPECT_EQ(draw(-0.1f), draw(252.5f * perIndex));  // -4.07 truncates to -4: index 252
  EXPECT_NE(draw(-0.1f), draw(251.5f * perIndex));
  EXPECT_EQ(draw(6.2831855f), draw(0.0f));  // 256 & 255 = 0
  EXPECT_EQ(draw(1e30f), draw(1e30f));      // huge angles saturate, no undefined cast
}

TEST_F(RotateTest, OnlyOneWindingIsDrawn) {
  Sprite* src = numbered(8, 8);
  Sprite* dst = surfaceSprite(10, 10);
  // The winding DrawRotated produces (clockwise on screen) ...
  DrawTriangle(dst, OP_NORMAL, src, 0, 0, 8, 0, 8, 8, 0, 0, 1, 0, 1, 1, 0);
  EXPECT_EQ(pixelsOf(dst)[1], texelValue(1, 0));
  // ... and the other one, which draws nothing.
  Sprite* other = surfaceSprite(10, 10);
  DrawTriangle(other, OP_NORMAL, src, 0, 0, 8, 8, 8, 0, 0, 0, 1, 1, 1, 0, 0);
  for (uint16_t p : pixelsOf(other)) ASSERT_EQ(p, 0);
  DrawTriangle(other, OP_ADD, src, 0, 0, 8, 0, 8, 8, 0, 0, 1, 0, 1, 1, 0);  // not a mode
  for (uint16_t p : pixelsOf(other)) ASSERT_EQ(p, 0);
}

TEST_F(RotateTest, PictureOfOddSizeNeverShowsTexelsOutsideIt) {
  // 60 x 60 picture inside a wider buffer whose extra columns and rows hold a marker value:
  // a texel fetched from outside the picture would show the marker.
  constexpr uint16_t MARKER = 0xDEAD;
  Sprite* src = bufferSprite(64, 64, std::vector<uint16_t>(64 * 64, MARKER));
  for (int y = 0; y < 60; ++y)
    for (int x = 0; x < 60; ++x) src->pixels[y * 64 + x] = texelValue(x, y);
  src->width = 60;
  src->height = 60;
  for (int step = 0; step < 256; step += 7) {
    Sprite* dst = surfaceSprite(120, 120);
    DrawRotated(dst, 60, 60, src, static_cast<float>(step) / 40.743698f + 0.001f);
    std::set<uint16_t> seen;
    for (uint16_t p : pixelsOf(dst)) {
      ASSERT_NE(p, MARKER) << "step " << step;
      if (p != 0) seen.insert(p);
    }
    // Unturned, every texel shows; turned, nearest-neighbour sampling repeats a few and misses a
    // few, but a mask test that is wrong for this size would drop about half of the columns.
    if (step == 0) {
      EXPECT_EQ(seen.size(), 3600u);
    }
    EXPECT_GT(seen.size(), 2600u) << "step " << step;
    DestroyImage(dst);
  }
}

TEST_F(RotateTest, AlphaModeBlendsThroughTheOpacityThresholds) {
  Sprite* src = bufferSprite(4, 1, {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF});
  setAlpha(src, {7, 8, 247, 248});
  Sprite* dst = surfaceSprite(5, 1);  // one column wider: a span stops short of the last one
  DrawTriangle(dst, OP_ALPHA, src, 0, 0, 4, 0, 4, 4, 0, 0, 1, 0, 1, 1, 0);
  const auto px = pixelsOf(dst);
  EXPECT_EQ(px[0], 0);       // 7: skipped
  EXPECT_EQ(px[1], 0x0020);  // 8: blended
  EXPECT_EQ(px[2], 0xEF9D);  // 247: blended
  EXPECT_EQ(px[3], 0xFFFF);  // 248: copied
  EXPECT_EQ(px[4], 0);
}
