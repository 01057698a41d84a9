// SPDX-License-Identifier: MIT
#include "platform/headless/headless_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

TEST(Headless, CapturesFramesAndWritesAReadablePng) {
  HeadlessPlatform p;
  std::vector<uint16_t> pixels(800 * 600, 0);
  pixels[0] = 0xF800;  // red
  p.present(pixels.data(), 800, 600, 1600, PixelLayout::RGB565, RowBand::whole(600));
  uint64_t first = p.lastFrameHash();
  pixels[1] = 0x07E0;
  p.present(pixels.data(), 800, 600, 1600, PixelLayout::RGB565, {0, 1});
  EXPECT_EQ(p.frameCount(), 2);
  EXPECT_NE(p.lastFrameHash(), first);
  EXPECT_EQ(p.lastFrame()[1], 0x07E0);
  EXPECT_EQ(p.bandBreaks(), 0);
  // A change outside the band the frame came with is a broken promise (the screen would keep the
  // old row); the frame is still taken whole.
  pixels[800 * 5] = 0x001F;
  p.present(pixels.data(), 800, 600, 1600, PixelLayout::RGB565, {0, 1});
  EXPECT_EQ(p.bandBreaks(), 1);
  EXPECT_EQ(p.lastFrame()[800 * 5], 0x001F);
  pixels[800 * 5] = 0;  // back as it was
  p.present(pixels.data(), 800, 600, 1600, PixelLayout::RGB565, RowBand::whole(600));

  ASSERT_TRUE(p.writeFramePng("frame.png"));
  std::ifstream in("frame.png", std::ios::binary);
  std::vector<uint8_t> png{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(png.size(), 800u * 600 * 3);
  EXPECT_EQ(png[1], 'P');
  // IHDR: 800 x 600, 8-bit RGB; the first pixel of the stored data is red.
  EXPECT_EQ((png[16] << 8) | png[17], 0);
  EXPECT_EQ((png[18] << 8) | png[19], 800);
  EXPECT_EQ(png[24], 8);
  EXPECT_EQ(png[25], 2);
  size_t idat = 33 + 8;               // after the IHDR chunk and the IDAT length and type
  EXPECT_EQ(png[idat + 2 + 5], 0);    // filter byte of row 0
  EXPECT_EQ(png[idat + 2 + 6], 255);  // red
  EXPECT_EQ(png[idat + 2 + 7], 0);
}

TEST(Headless, InputMovesTheCursorAndWaitsPassSimulatedTime) {
  HeadlessPlatform p;
  int x = 0, y = 0;
  EXPECT_FALSE(p.cursorPosition(x, y));
  p.injectDrag(100, 100, 160, 100, 3);
  EXPECT_TRUE(p.cursorPosition(x, y));
  EXPECT_EQ(x, 160);
  std::vector<uint32_t> kinds;
  for (Message m; p.peekMessage(m);) kinds.push_back(m.msg);
  EXPECT_EQ(kinds, (std::vector<uint32_t>{MSG_MOUSEMOVE, MSG_LBUTTONDOWN, MSG_MOUSEMOVE,
                                          MSG_MOUSEMOVE, MSG_MOUSEMOVE, MSG_LBUTTONUP}));
  p.waitMessage(15);
  EXPECT_EQ(p.clockMs(), 15);
  p.waitMessage(-1);  // nothing will ever come: the run is closed instead of hanging
  Message m;
  ASSERT_TRUE(p.peekMessage(m));
  EXPECT_EQ(m.msg, MSG_CLOSE);
  EXPECT_EQ(p.stallCount(), 1);
}

void fillPattern(void* user, int16_t* out, int frames) {
  ++*static_cast<int*>(user);
  for (int i = 0; i < frames * 2; ++i) out[i] = static_cast<int16_t>(i);
}

TEST(Headless, AudioIsPulledByTheTest) {
  HeadlessPlatform p;
  int calls = 0;
  int16_t buffer[8] = {};
  ASSERT_TRUE(p.openAudio(fillPattern, &calls));
  p.pullAudio(buffer, 4);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(buffer[7], 7);
  p.closeAudio();
  p.pullAudio(buffer, 4);
  EXPECT_EQ(buffer[7], 0);
  p.setAudioAvailable(false);
  EXPECT_FALSE(p.openAudio(fillPattern, &calls));
}

}  // namespace
