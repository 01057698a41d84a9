// SPDX-License-Identifier: MIT
// The display: the window's placement for windowed and full-screen play, the one 16-bit pixel
// format every image is stored in, and the back buffer every frame is drawn into and presented
// from. Failure-log records of this layer carry the source name "graph". Main thread only.
#pragma once
#include <cstdint>
#include <memory>

#include "graphics/surface.h"
#include "platform/row_band.h"

class Sprite;

// Channel layout of a pixel.
struct PixelFormat {
  uint8_t rBits, gBits, bBits, aBits;
  uint8_t rShift, gShift, bShift, aShift;
  uint32_t rMask, gMask, bMask, aMask;
  uint32_t bitCount;  // bits per pixel; 0 ends PixelFormatTable
};

// The layouts the display can choose from, in the order they are tried; the last row ends it.
inline constexpr PixelFormat PixelFormatTable[] = {
    {5, 6, 5, 0, 11, 5, 0, 0, 0xF800, 0x07E0, 0x001F, 0, 16},
    {5, 5, 5, 0, 10, 5, 0, 0, 0x7C00, 0x03E0, 0x001F, 0, 16},
    {8, 8, 8, 0, 16, 8, 0, 0, 0xFF0000, 0xFF00, 0xFF, 0, 32},
    {8, 8, 8, 8, 16, 8, 0, 24, 0xFF0000, 0xFF00, 0xFF, 0xFF000000, 32},
    {8, 8, 8, 0, 16, 8, 0, 0, 0xFF0000, 0xFF00, 0xFF, 0, 24},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

// The format of every surface, chosen at the first InitDisplay and kept for the run. Until
// then it is 5-6-5 (first row), so tools and tests can make sprites without a display.
extern PixelFormat currentPixelFormat;
// The frame being drawn: dwScrX x dwScrY pixels, registered in the image registry. Null until
// the first InitDisplay and after ShutdownDisplay.
extern Sprite* BackBuffer;
// The full-screen flag the last InitDisplay applied: -1 before the first, then 0 or 1.
extern int appliedFullScreen;
// The player's window (game.ini [main] WindowWidth, WindowHeight, Maximized): its client size
// when neither maximised nor full screen (0: none yet) and whether it is maximised. Start-up
// reads them and writes them back at exit.
extern int WindowWidth;
extern int WindowHeight;
extern bool WindowMaximized;

// Opens the display (first call) or switches between windowed and full screen (later calls).
// The back buffer and the pixel format are made once and kept across switches.
void InitDisplay(int dwScrX, int dwScrY, int bitsPerPixel, int fullScreen);
// Shows the back buffer 1:1 in the window's client area. `changed` holds every row that differs
// from the frame presented before (RowBand::whole when the caller does not know).
void PresentFrame(RowBand changed);
void PresentFrame();
// Destroys every image (last registered first) and closes the display.
void ShutdownDisplay();
// Full screen, or a window centred on the desktop when it comes from full screen or is placed
// the first time: of the player's size (WindowWidth x WindowHeight, maximised when it was),
// width x height when there is none.
void PlaceWindow(int width, int height, int fullScreen);
// Takes the player's window size and maximised state from the window while it is one, so that
// full screen and the next start give it back.
void RememberWindowShape();
// An off-screen surface in currentPixelFormat, zero-filled; null when it cannot be made.
std::unique_ptr<Surface> CreateSpriteSurface(int width, int height);
// The symbolic name of a display result code; "not found" for an unknown code.
const char* DirectDrawErrorName(long result);

// Display result codes: the values a failed display call gives and its failure-log record
// carries; DirectDrawErrorName names them.
inline constexpr long DD_OK = 0;
inline constexpr long ddResult(long code) { return static_cast<long>(0x88760000u) + code; }
inline constexpr long DDERR_INVALIDPARAMS = static_cast<long>(0x80070057u);
inline constexpr long DDERR_OUTOFMEMORY = static_cast<long>(0x8007000Eu);
inline constexpr long DDERR_GENERIC = static_cast<long>(0x80004005u);
inline constexpr long DDERR_UNSUPPORTED = static_cast<long>(0x80004001u);
inline constexpr long DDERR_NOTINITIALIZED = static_cast<long>(0x800401F0u);
inline constexpr long DDERR_INVALIDRECT = ddResult(150);
inline constexpr long DDERR_SURFACEBUSY = ddResult(430);
inline constexpr long DDERR_NOTLOCKED = ddResult(584);
inline constexpr long DDERR_UNSUPPORTEDMODE = ddResult(590);
