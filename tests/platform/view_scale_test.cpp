// SPDX-License-Identifier: MIT
// The game picture in windows of odd sizes: where it lies, whether it is drawn in whole steps,
// and that a click lands on the game pixel (or at least the board cell) drawn under it.
#include "platform/sdl2/view_scale.h"

#include <gtest/gtest.h>

namespace {

struct ViewCase {
  int windowW, windowH;
  bool fullScreen;
  GameViewport expected;
  bool whole;
};

const ViewCase CASES[] = {
    {800, 600, false, {0, 0, 800, 600}, true},
    {801, 601, false, {0, 0, 800, 600}, true},        // a pixel spare: no step up
    {1599, 1199, false, {399, 299, 800, 600}, true},  // one short of 2x
    {1600, 1200, false, {0, 0, 1600, 1200}, true},
    {1920, 1080, false, {560, 240, 800, 600}, true},  // a maximised window: 2x is too tall
    {2401, 1999, false, {0, 99, 2400, 1800}, true},
    {3200, 1201, false, {800, 0, 1600, 1200}, true},  // wide: the height decides
    {799, 599, false, {0, 0, 798, 599}, false},       // smaller than the picture: smooth
    {640, 480, false, {0, 0, 640, 480}, false},
    {333, 777, false, {0, 264, 333, 249}, false},
    {1021, 321, false, {296, 0, 428, 321}, false},
    {1920, 1080, true, {240, 0, 1440, 1080}, false},  // full screen fills the height
    {1366, 768, true, {171, 0, 1024, 768}, false},
    {1600, 1200, true, {0, 0, 1600, 1200}, true},
};

TEST(ViewScale, PictureIsPlacedInWholeStepsWhileOneFitsAndSmoothlyBelow) {
  for (const ViewCase& c : CASES) {
    SCOPED_TRACE(testing::Message()
                 << c.windowW << "x" << c.windowH << (c.fullScreen ? " full" : ""));
    GameViewport v = gameView(c.windowW, c.windowH, c.fullScreen);
    EXPECT_EQ(v.x, c.expected.x);
    EXPECT_EQ(v.y, c.expected.y);
    EXPECT_EQ(v.w, c.expected.w);
    EXPECT_EQ(v.h, c.expected.h);
    EXPECT_EQ(v.wholeStep(), c.whole);
    EXPECT_LE(v.x + v.w, c.windowW);
    EXPECT_LE(v.y + v.h, c.windowH);
  }
  GameViewport none = gameView(0, 0, false);  // minimised
  int gx = 0, gy = 0;
  EXPECT_FALSE(none.toGame(0, 0, gx, gy));
}

// The first window pixel of game pixel g along an axis drawn over `size` window pixels.
int windowPixel(int g, int gameSize, int size) {
  return static_cast<int>((static_cast<int64_t>(g) * size + gameSize - 1) / gameSize);
}

TEST(ViewScale, ClicksLandOnThePixelAndCellDrawnUnderThem) {
  constexpr int CELL = 48;  // a board cell
  for (const ViewCase& c : CASES) {
    SCOPED_TRACE(testing::Message()
                 << c.windowW << "x" << c.windowH << (c.fullScreen ? " full" : ""));
    GameViewport v = gameView(c.windowW, c.windowH, c.fullScreen);
    int gx = -1, gy = -1;
    // The picture's corners, and nothing in the bars.
    ASSERT_TRUE(v.toGame(v.x, v.y, gx, gy));
    EXPECT_EQ(gx, 0);
    EXPECT_EQ(gy, 0);
    ASSERT_TRUE(v.toGame(v.x + v.w - 1, v.y + v.h - 1, gx, gy));
    EXPECT_EQ(gx, v.w >= 800 ? 799 : 799 - 800 / v.w);  // shrunk: the pixel holds the last two
    EXPECT_EQ(gy, v.h >= 600 ? 599 : 599 - 600 / v.h);
    EXPECT_FALSE(v.toGame(v.x - 1, v.y, gx, gy));
    EXPECT_FALSE(v.toGame(v.x, v.y + v.h, gx, gy));
    EXPECT_FALSE(v.toGame(v.x + v.w, v.y + v.h - 1, gx, gy));
    // A picture at least its own size: every game pixel is hit where it is drawn.
    if (v.w >= 800) {
      for (int g = 0; g < 800; ++g) {
        ASSERT_TRUE(v.toGame(v.x + windowPixel(g, 800, v.w), v.y, gx, gy));
        ASSERT_EQ(gx, g);
      }
      for (int g = 0; g < 600; ++g) {
        ASSERT_TRUE(v.toGame(v.x, v.y + windowPixel(g, 600, v.h), gx, gy));
        ASSERT_EQ(gy, g);
      }
    }
    // Any size: a click anywhere inside a cell's drawn square lands in that cell.
    for (int cellX = 0; cellX + CELL <= 800; cellX += CELL) {
      const int from = v.x + windowPixel(cellX, 800, v.w);
      const int to = v.x + windowPixel(cellX + CELL, 800, v.w);  // the next cell's first pixel
      for (int wx = from; wx < to; ++wx) {
        ASSERT_TRUE(v.toGame(wx, v.y, gx, gy));
        ASSERT_EQ(gx / CELL, cellX / CELL) << "window x " << wx;
      }
    }
  }
}

}  // namespace
