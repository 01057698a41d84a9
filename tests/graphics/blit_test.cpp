#include "sprite_fixture.h"

using Px = std::vector<uint16_t>;

TEST_F(SpriteTest, ColourKeyedCopyLeavesBlackOut) {
  Sprite* dst = surfaceSprite(3, 1, {7, 7, 7});
  Sprite* src = surfaceSprite(3, 1, {1, 0, 2});
  src->bMask = true;
  dst->Draw(0, 0, src, OP_NORMAL, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{1, 7, 2}));
  src->bMask = false;  // the source's flag decides, not the draw flags
  dst->Draw(0, 0, src, OP_MASK, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{1, 0, 2}));
}
