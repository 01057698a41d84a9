// SPDX-License-Identifier: MIT
// Pixel-exact results of every blit path on tiny sprites, in 5-6-5.
#include <fstream>
#include <iterator>
#include <string>

#include "sprite_fixture.h"

using Px = std::vector<uint16_t>;

namespace {
std::string readLog() {
  failureLogClose();
  std::ifstream in("gerr.log");
  return std::string(std::istreambuf_iterator<char>(in), {});
}
}  // namespace

TEST_F(SpriteTest, ColourKeyedCopyLeavesBlackOutOnlyWhenTheSourceIsMasked) {
  Sprite* dst = surfaceSprite(3, 1, {7, 7, 7});
  Sprite* src = surfaceSprite(3, 1, {1, 0, 2});
  src->bMask = true;
  dst->Draw(0, 0, src, OP_NORMAL, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{1, 7, 2}));
  src->bMask = false;  // the source's flag decides, not the draw flags
  dst->Draw(0, 0, src, OP_MASK, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{1, 0, 2}));
}

TEST_F(SpriteTest, AlphaPathThresholdsAndBlend) {
  const struct {
    uint16_t src, dst;
    uint8_t alpha;
    uint16_t expected;
  } cases[] = {
      {0xFFFF, 0x0000, 15, 0x0000},   // <= 15 leaves the destination
      {0xFFFF, 0x0000, 16, 0x0861},   // 16 blends: 0x0800 | 0x0060 | 0x0001
      {0xFFFF, 0x0000, 239, 0xE75C},  // still a blend
      {0x1234, 0xFFFF, 240, 0x1234},  // >= 240 copies
      {0x0000, 0xFFFF, 128, 0x7BEF},  // darker source: half grey
      {0x0000, 0x001F, 128, 0x002F},  // blue's carry lands in green's lowest bit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "alpha " << int(c.alpha) << " src " << c.src);
    Sprite* dst = surfaceSprite(1, 1, {c.dst});
    Sprite* src = surfaceSprite(1, 1, {c.src});
    setAlpha(src, {c.alpha});
    dst->Draw(0, 0, src, OP_ALPHA, 0);
    EXPECT_EQ(pixelsOf(dst), Px{c.expected});
  }
}

TEST_F(SpriteTest, AdditivePathSaturatesEachChannelAndSkipsBlack) {
  Sprite* dst = surfaceSprite(3, 1, {0x8410, 0x0841, 0x1234});
  Sprite* src = surfaceSprite(3, 1, {0x8410, 0x0841, 0x0000});
  dst->Draw(0, 0, src, OP_ADD, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{0xFFFF, 0x1082, 0x1234}));
}

TEST_F(SpriteTest, OpaquePathCopiesBlackFromABufferSprite) {
  Sprite* dst = surfaceSprite(3, 1, {9, 9, 9});
  Sprite* src = bufferSprite(3, 1, {1, 0, 2});
  src->bMask = true;  // only the rectangle copy keys
  dst->Draw(0, 0, src, OP_NORMAL, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{1, 0, 2}));
}

TEST_F(SpriteTest, ScaledStepsInSixteenSixteenOnEveryPath) {
  const struct {
    int x, w, sw;
    Px expected;
  } cases[] = {
      {0, 4, 2, {1, 1, 2, 2}},   // doubled
      {0, 2, 3, {1, 2, 9, 9}},   // 1.5 steps: columns 0 and 1
      {-3, 8, 4, {2, 2, 3, 3}},  // clipped left: the source moves by (3 * 0.5) >> 16 = 1
  };
  for (bool surfaceSource : {true, false}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(testing::Message()
                   << "x " << c.x << " w " << c.w << " surface " << surfaceSource);
      Sprite* dst = surfaceSprite(4, 1, {9, 9, 9, 9});
      Px source = {1, 2, 3, 4};
      source.resize(static_cast<size_t>(c.sw));
      Sprite* src = surfaceSource ? surfaceSprite(c.sw, 1, source) : bufferSprite(c.sw, 1, source);
      dst->DrawScaled(c.x, 0, c.w, 1, src, 0, 0, c.sw, 1, OP_NORMAL, 0);
      EXPECT_EQ(pixelsOf(dst), c.expected);
    }
  }
}

TEST_F(SpriteTest, FrameFollowsTheTime) {
  Sprite* src = bufferSprite(1, 6, {10, 11, 12, 13, 14, 15});
  src->Animate(6, 600);
  ASSERT_EQ(src->height, 1);
  src->Animate(6, 600);  // a second owner's set-up changes nothing
  EXPECT_EQ(src->height, 1);
  const struct {
    int time;
    uint16_t expected;
  } cases[] = {{0, 10}, {99, 10}, {100, 11}, {599, 15}, {600, 10}, {1450, 12}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.time);
    Sprite* dst = surfaceSprite(1, 1);
    dst->Draw(0, 0, src, OP_NORMAL, c.time);
    EXPECT_EQ(pixelsOf(dst), Px{c.expected});
  }
}

TEST_F(SpriteTest, AnimationRefusesFrameCountsThePictureCannotHold) {
  Sprite* src = bufferSprite(1, 4);
  for (int bad : {0, -2, 5}) src->Animate(bad, 500);
  src->Animate(2, 0);
  EXPECT_EQ(src->frames, 1);
  EXPECT_EQ(src->height, 4);
}

TEST_F(SpriteTest, SoftwarePathsKeepToTheSourceFrame) {
  // A 2 x 2 picture with a second frame below; the part asked for runs past its right side and
  // past the first frame's bottom.
  Sprite* src = bufferSprite(2, 4, {1, 2, 3, 4, 50, 60, 70, 80});
  src->Animate(2, 100);
  Sprite* dst = surfaceSprite(4, 3, Px(12, 9));
  dst->DrawPart(0, 0, 3, 3, src, 1, 0, OP_NORMAL, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{2, 9, 9, 9, 4, 9, 9, 9, 9, 9, 9, 9}));
  dst->DrawPart(1, 0, 2, 2, src, -1, -1, OP_ADD, 0);  // only source (0, 0) is inside
  EXPECT_EQ(pixelsOf(dst)[6], 9 + 1);
}

TEST_F(SpriteTest, RectangleCopyRefusesASourceRectangleOutsideThePicture) {
  Sprite* src = surfaceSprite(2, 2, {1, 2, 3, 4});
  Sprite* dst = surfaceSprite(3, 3, Px(9, 9));
  dst->DrawPart(0, 0, 3, 1, src, 0, 0, OP_NORMAL, 0);
  EXPECT_EQ(pixelsOf(dst), Px(9, 9));
  EXPECT_NE(readLog().find("DDERR_INVALIDRECT"), std::string::npos);
}

TEST_F(SpriteTest, NothingIsDrawnForEmptyOrNegativeSizes) {
  Sprite* src = surfaceSprite(2, 1, {5, 6});
  Sprite* empty = CreateSprite(0, 0, "");
  Sprite* dst = surfaceSprite(2, 1, {9, 9});
  dst->DrawScaled(0, 0, 2, 1, src, 0, 0, 0, 1, OP_NORMAL, 0);
  dst->DrawScaled(0, 0, -2, 1, src, 0, 0, 2, 1, OP_NORMAL, 0);
  dst->DrawPart(0, 0, 2, -1, src, 0, 0, OP_NORMAL, 0);
  dst->Draw(0, 0, empty, OP_NORMAL, 0);
  dst->Draw(0, 0, nullptr, OP_NORMAL, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{9, 9}));
}

TEST_F(SpriteTest, StrongDownScalingDoesNotOverflow) {
  // 2^30 source columns into 2 pixels, one of them clipped: the clipped source offset alone is
  // 2^29 columns, past the picture, so nothing may be drawn.
  Sprite* src = bufferSprite(2, 1, {5, 6});
  Sprite* dst = surfaceSprite(2, 1, {9, 9});
  dst->DrawScaled(-1, 0, 2, 1, src, 0, 0, 1 << 30, 1, OP_NORMAL, 0);
  EXPECT_EQ(pixelsOf(dst), (Px{9, 9}));
}
