// SPDX-License-Identifier: MIT
// Fills, darkening, faded drawing, the alpha-copying draws and lines.
#include "sprite_fixture.h"

using Px = std::vector<uint16_t>;

TEST_F(SpriteTest, FillRectBlendsBelow240AndFillsSolidOtherwise) {
  const struct {
    uint32_t colour;
    uint16_t expected;
  } cases[] = {
      {0x80FF0000, 0x7800},  // red at half strength over black
      {0x00FF0000, 0xF800},  // alpha 0 fills solid
      {0xF0FF0000, 0xF800}, {0xFF00FF00, 0x07E0}, {0xFF0000FF, 0x001F},
      {0xFF070307, 0x0000},  // 7 narrows to 0 in a 5-bit field, 3 in the 6-bit one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.colour);
    for (Sprite* dst : {surfaceSprite(2, 1), bufferSprite(2, 1)}) {
      dst->FillRect(-5, -5, 1, 9, c.colour);  // clipped to the first column
      EXPECT_EQ(pixelsOf(dst), (Px{c.expected, 0}));
    }
  }
}

TEST_F(SpriteTest, DarkenByAmount) {
  const struct {
    int amount;
    uint16_t expected;
  } cases[] = {{10, 0xFFFF}, {15, 0xFFFF}, {16, 0xE75C}, {128, 0x7BEF}, {239, 0x0861}, {255, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.amount);
    Sprite* dst = surfaceSprite(1, 1, {0xFFFF});
    dst->Darken(0, 0, 800, 600, c.amount);
    EXPECT_EQ(pixelsOf(dst), Px{c.expected});
  }
}

TEST_F(SpriteTest, DrawFadedScalesOpacityAndKeepsInsideTheDestination) {
  Sprite* src = bufferSprite(2, 1, {0xFFFF, 0xFFFF});
  setAlpha(src, {255, 255});
  Sprite* dst = surfaceSprite(2, 1, {0, 0});
  dst->DrawFaded(-1, 0, src, 128, 0);  // a = 255 * 128 >> 8 = 127
  EXPECT_EQ(pixelsOf(dst), (Px{0x7BEF, 0}));
  dst->DrawFaded(1, 0, src, 15, 0);  // below 16: nothing
  EXPECT_EQ(pixelsOf(dst)[1], 0);
  dst->DrawFaded(1, 0, src, 240, 0);  // 240 and above: a normal draw
  EXPECT_EQ(pixelsOf(dst)[1], 0xFFFF);
  // Without an alpha plane the source counts as opaque.
  Sprite* plain = bufferSprite(1, 1, {0xFFFF});
  Sprite* under = surfaceSprite(1, 1, {0});
  under->DrawFaded(0, 0, plain, 128, 0);
  EXPECT_EQ(pixelsOf(under), Px{0x7BEF});
}

TEST_F(SpriteTest, DrawPartWithAlphaCopiesOnlyTheVisibleOpacities) {
  Sprite* src = bufferSprite(3, 1, {1, 2, 3});
  setAlpha(src, {10, 240, 250});
  Sprite* dst = CreateAlphaSprite(2, 1, "", 0);
  dst->DrawPartWithAlpha(-1, 0, src, 0, 0, 3, 1);
  EXPECT_EQ(pixelsOf(dst), (Px{2, 3}));
  EXPECT_EQ(dst->alphaPlane[0], 240);
  EXPECT_EQ(dst->alphaPlane[1], 250);
  Sprite* whole = CreateAlphaSprite(2, 2, "", 255);
  whole->DrawWithAlpha(1, 1, src);
  EXPECT_EQ((std::vector<int>{whole->alphaPlane[0], whole->alphaPlane[1], whole->alphaPlane[2],
                              whole->alphaPlane[3]}),
            (std::vector<int>{255, 255, 255, 10}));
}

TEST_F(SpriteTest, DrawLineLeavesOutItsEndPoint) {
  Sprite* dst = surfaceSprite(4, 2);
  dst->DrawLine(0, 0, 3, 0, 0x0000FF);  // red as 0x00BBGGRR
  dst->DrawLine(3, 1, 0, 1, -1);        // negative keeps the colour
  EXPECT_EQ(pixelsOf(dst), (Px{0xF800, 0xF800, 0xF800, 0, 0, 0xF800, 0xF800, 0xF800}));
}
