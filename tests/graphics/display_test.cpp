// SPDX-License-Identifier: MIT
// Opening the display, window placement, the pixel format choice and presenting frames, on the
// headless backend.
#include <fstream>
#include <iterator>
#include <string>

#include "sprite_fixture.h"

TEST_F(SpriteTest, PixelFormatFollowsA16BitDesktopElseTakes565) {
  const struct {
    int bpp;
    uint32_t green;
    uint32_t expectedGreen;
    PixelLayout layout;
  } cases[] = {
      {16, 0x03E0, 0x03E0, PixelLayout::RGB555},  // a 5-5-5 desktop keeps its layout
      {16, 0x07E0, 0x07E0, PixelLayout::RGB565},
      {32, 0xFF00, 0x07E0, PixelLayout::RGB565},  // any other desktop: the first 16-bit row
      {24, 0xFF00, 0x07E0, PixelLayout::RGB565},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.bpp);
    headless->setDesktop(1920, 1080, c.bpp, c.green);
    InitDisplay(800, 600, 16, 0);
    EXPECT_EQ(currentPixelFormat.gMask, c.expectedGreen);
    EXPECT_EQ(currentPixelFormat.bitCount, 16u);
    BackBuffer->FillRect(0, 0, 800, 600, 0xFFFFFFFF);
    PresentFrame();
    EXPECT_EQ(headless->frameLayout(), c.layout);
    EXPECT_EQ(headless->lastFrame()[0], c.expectedGreen == 0x03E0 ? 0x7FFF : 0xFFFF);
    ShutdownDisplay();
    EXPECT_EQ(BackBuffer, nullptr);
  }
}

TEST_F(SpriteTest, WindowIsCentredFirstAndAfterFullScreen) {
  headless->setDesktop(1920, 1080, 32, 0xFF00);
  InitDisplay(800, 600, 16, 0);
  int x = 0, y = 0, w = 0, h = 0;
  headless->windowTopLeft(x, y);
  headless->clientSize(w, h);
  EXPECT_EQ(x, 560);
  EXPECT_EQ(y, 240);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(BackBuffer->width, 800);
  EXPECT_EQ(BackBuffer->clipBottom, 600);
  Sprite* backBuffer = BackBuffer;

  headless->placeWindow(false, 100, 50, 800, 600);  // the player moved it
  InitDisplay(800, 600, 16, 0);                     // windowed again: stays where it is
  headless->windowTopLeft(x, y);
  EXPECT_EQ(x, 100);

  InitDisplay(800, 600, 16, 1);  // Alt+Enter
  EXPECT_TRUE(headless->isFullScreen());
  EXPECT_EQ(appliedFullScreen, 1);
  InitDisplay(800, 600, 16, 0);  // and back: centred, same back buffer and format
  headless->windowTopLeft(x, y);
  EXPECT_FALSE(headless->isFullScreen());
  EXPECT_EQ(x, 560);
  EXPECT_EQ(y, 240);
  EXPECT_EQ(BackBuffer, backBuffer);
  EXPECT_EQ(currentPixelFormat.gMask, 0x07E0u);
}

TEST_F(SpriteTest, FullScreenTriesTheDepthsInOrder) {
  headless->setAcceptedDepths({24});
  InitDisplay(800, 600, 16, 1);
  EXPECT_EQ(headless->triedDepths(), (std::vector<int>{16, 32, 24}));
  EXPECT_EQ(currentPixelFormat.bitCount, 16u);  // the back buffer stays 16-bit
  ShutdownDisplay();

  headless->setAcceptedDepths({12});  // nothing the game asks for
  InitDisplay(800, 600, 16, 1);
  EXPECT_EQ(headless->triedDepths(), (std::vector<int>{16, 32, 24, 16, 32, 24, 16, 8}));
  failureLogClose();
  std::ifstream in("gerr.log");
  std::string log((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(
      log.find("setFirstAcceptedDepth(p, bitsPerPixel) = " + std::to_string(DDERR_UNSUPPORTEDMODE)),
      std::string::npos);
  ASSERT_NE(BackBuffer, nullptr);  // the game still draws and presents
  PresentFrame();
  EXPECT_EQ(headless->frameWidth(), 800);
}

TEST_F(SpriteTest, MinimisedWindowIsPlacedAgainAtPresent) {
  InitDisplay(800, 600, 16, 0);
  headless->placeWindow(false, 100, 50, 640, 480);  // the client no longer fits the game
  headless->injectMinimise();                       // and the window is minimised (width 0)
  PresentFrame();
  EXPECT_TRUE(headless->isMinimised());  // placing never restores it
  headless->injectRestore();
  int x = 0, y = 0, w = 0, h = 0;
  headless->clientSize(w, h);
  headless->windowTopLeft(x, y);
  EXPECT_EQ(w, 800);
  EXPECT_EQ(h, 600);
  EXPECT_EQ(x, 100);  // placed where it was
}

TEST_F(SpriteTest, PlayersWindowSizeStaysAndReturnsAfterFullScreen) {
  headless->setDesktop(1920, 1080, 32, 0xFF00);
  InitDisplay(800, 600, 16, 0);
  headless->injectResize(1031, 677);  // the player drags the edge
  PresentFrame();
  int w = 0, h = 0;
  headless->clientSize(w, h);
  EXPECT_EQ(w, 1031);  // kept: the picture is scaled into it
  EXPECT_EQ(h, 677);
  EXPECT_EQ(headless->frameWidth(), 800);

  InitDisplay(800, 600, 16, 1);  // full screen and back: the player's size, centred
  EXPECT_EQ(WindowWidth, 1031);
  EXPECT_EQ(WindowHeight, 677);
  InitDisplay(800, 600, 16, 0);
  int x = 0, y = 0;
  headless->clientSize(w, h);
  headless->windowTopLeft(x, y);
  EXPECT_EQ(w, 1031);
  EXPECT_EQ(h, 677);
  EXPECT_EQ(x, (1920 - 1031) / 2);

  headless->maximizeWindow();    // maximised, then full screen and back: maximised again,
  InitDisplay(800, 600, 16, 1);  // and its size under the maximised one is still there
  InitDisplay(800, 600, 16, 0);
  EXPECT_TRUE(headless->isMaximised());
  EXPECT_EQ(headless->windowShape().width, 1031);
  PresentFrame();
  headless->clientSize(w, h);
  EXPECT_EQ(w, 1920);
  RememberWindowShape();
  EXPECT_TRUE(WindowMaximized);
  EXPECT_EQ(WindowWidth, 1031);
}

TEST(DisplayErrors, NamesOfResultCodes) {
  const struct {
    long code;
    const char* name;
  } cases[] = {
      {0, "DD_OK"},
      {0x80070057L, "DDERR_INVALIDPARAMS"},
      {-2147024809L, "DDERR_INVALIDPARAMS"},  // the same code sign-extended
      {0x8007000EL, "DDERR_OUTOFMEMORY"},
      {0x80004001L, "DDERR_UNSUPPORTED"},
      {0x80004005L, "DDERR_GENERIC"},
      {0x800401F0L, "DDERR_NOTINITIALIZED"},
      {0x88760096L, "DDERR_INVALIDRECT"},
      {0x887601C2L, "DDERR_SURFACELOST"},
      {0x887600FFL, "DDERR_NOTFOUND"},
      {0x887602BBL, "DDERR_DEVICEDOESNTOWNSURFACE"},
      {1, "not found"},
      {0x88760001L, "not found"},
  };
  for (const auto& c : cases) EXPECT_STREQ(DirectDrawErrorName(c.code), c.name) << c.code;
}
