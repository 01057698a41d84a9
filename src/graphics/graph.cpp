// SPDX-License-Identifier: MIT
// The display: window placement, the pixel format choice, the back buffer and presenting it.
#include "graphics/graph.h"

#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/platform.h"
#include "shell/failure_log.h"

namespace {

constexpr const char* LOG_SOURCE = "graph";

// Open between the first InitDisplay and ShutdownDisplay.
bool displayOpen = false;

// Asks for the requested depth first, then 32, 24, 16 and 8: DD_OK at the first the display
// accepts, DDERR_UNSUPPORTEDMODE when it takes none.
long setFirstAcceptedDepth(Platform& p, int bitsPerPixel) {
  const int depths[] = {bitsPerPixel, 32, 24, 16, 8};
  for (int depth : depths)
    if (p.setDisplayDepth(depth)) return DD_OK;
  return DDERR_UNSUPPORTEDMODE;
}

// Walks the format table and takes the first row that passes `accept` and gets a surface.
template <typename Accept>
void chooseFormatAndSurface(int width, int height, Accept accept) {
  for (const PixelFormat& row : PixelFormatTable) {
    if (row.bitCount == 0 || BackBuffer->lpSurface) break;
    if (!accept(row)) continue;
    currentPixelFormat = row;
    BackBuffer->lpSurface = CreateSpriteSurface(width, height);
  }
}

}  // namespace

PixelFormat currentPixelFormat = PixelFormatTable[0];
Sprite* BackBuffer = nullptr;
int appliedFullScreen = -1;
int WindowWidth = 0;
int WindowHeight = 0;
bool WindowMaximized = false;

void RememberWindowShape() {
  if (appliedFullScreen != 0 || !hasPlatform()) return;
  const WindowShape shape = platform().windowShape();
  if (shape.width <= 0 || shape.height <= 0) return;
  WindowWidth = shape.width;
  WindowHeight = shape.height;
  WindowMaximized = shape.maximised;
}

void PlaceWindow(int width, int height, int fullScreen) {
  Platform& p = platform();
  if (fullScreen) {
    RememberWindowShape();
    p.placeWindow(true, 0, 0, width, height);
    return;
  }
  if (WindowWidth > 0 && WindowHeight > 0) {
    width = WindowWidth;
    height = WindowHeight;
  }
  int x = 0;
  int y = 0;
  if (appliedFullScreen != 0) {
    // The first placement, or back from full screen: centre the client area on the desktop.
    int screenW = 0;
    int screenH = 0;
    p.desktopSize(screenW, screenH);
    x = (screenW - width) / 2;
    y = (screenH - height) / 2;
  } else {
    p.windowTopLeft(x, y);
  }
  p.placeWindow(false, x, y, width, height);
  if (WindowMaximized) p.maximizeWindow();
}

void InitDisplay(int dwScrX, int dwScrY, int bitsPerPixel, int fullScreen) {
  Platform& p = platform();
  ImageRegistry& registry = imageRegistry();
  if (!registry.created()) registry.create();
  if (!BackBuffer) BackBuffer = registry.add(std::make_unique<Sprite>());

  // Leaving full screen needs no mode restore here: the platform's windowed placement gives the
  // desktop back.
  PlaceWindow(dwScrX, dwScrY, fullScreen);

  // A full-screen window covers the desktop and shows the game scaled, so only a first window
  // is brought to its client size here; a maximised one has the size the desktop gives it.
  const int windowW = WindowWidth > 0 && WindowHeight > 0 ? WindowWidth : dwScrX;
  const int windowH = WindowWidth > 0 && WindowHeight > 0 ? WindowHeight : dwScrY;
  if (!fullScreen && !WindowMaximized &&
      (BackBuffer->width != dwScrX || BackBuffer->height != dwScrY)) {
    int clientW = 0;
    int clientH = 0;
    p.clientSize(clientW, clientH);
    if (clientW != windowW || clientH != windowH) {
      int x = 0;
      int y = 0;
      p.windowTopLeft(x, y);
      GCHECK(!p.placeWindow(false, x, y, windowW, windowH));
    }
  }

  displayOpen = true;

  // One record when no depth is accepted.
  if (fullScreen) GCHECK(setFirstAcceptedDepth(p, bitsPerPixel));

  if (!BackBuffer->lpSurface) {
    BackBuffer->width = dwScrX;
    BackBuffer->height = dwScrY;
    BackBuffer->clipLeft = 0;
    BackBuffer->clipTop = 0;
    BackBuffer->clipRight = dwScrX;
    BackBuffer->clipBottom = dwScrY;
    const int displayBits = p.desktopBitsPerPixel();
    const uint32_t displayGreen = p.desktopGreenMask();
    // A display of the requested depth gets its own channel layout; any other display gets
    // the first layout of the requested depth and the presenter converts.
    if (displayBits == bitsPerPixel)
      chooseFormatAndSurface(dwScrX, dwScrY,
                             [&](const PixelFormat& row) { return row.gMask == displayGreen; });
    chooseFormatAndSurface(dwScrX, dwScrY, [&](const PixelFormat& row) {
      return static_cast<int>(row.bitCount) == bitsPerPixel;
    });
    if (BackBuffer->lpSurface) BackBuffer->pitch = BackBuffer->lpSurface->pitch();
  }
  appliedFullScreen = fullScreen ? 1 : 0;
}

void PresentFrame() {
  if (BackBuffer) PresentFrame({BackBuffer->clipTop, BackBuffer->clipBottom});
}

void PresentFrame(RowBand changed) {
  if (!BackBuffer) return;
  Platform& p = platform();
  int clientW = 0;
  int clientH = 0;
  p.clientSize(clientW, clientH);
  // A minimised window (client width 0) is placed again every frame until it is restored. Any
  // other size is the player's choice: the picture is scaled into it.
  const bool misplaced = clientW == 0;
  if (misplaced) PlaceWindow(BackBuffer->width, BackBuffer->height, appliedFullScreen);
  if (BackBuffer->isLocked()) BackBuffer->Unlock();

  const uint16_t* pixels = nullptr;
  int pitch = 0;
  if (BackBuffer->lpSurface) {
    pixels = BackBuffer->lpSurface->data();
    pitch = BackBuffer->lpSurface->pitch();
  } else if (BackBuffer->pixelBuffer) {
    pixels = BackBuffer->pixelBuffer.get();
    pitch = BackBuffer->pitch;
  }
  if (!pixels) return;
  // The clip rectangle is the whole buffer: a 1:1 copy to the client area's origin.
  const int left = BackBuffer->clipLeft;
  const int top = BackBuffer->clipTop;
  const uint16_t* origin = pixels + static_cast<size_t>(top) * static_cast<size_t>(pitch / 2) +
                           static_cast<size_t>(left);
  const PixelLayout layout =
      currentPixelFormat.gMask == 0x03E0 ? PixelLayout::RGB555 : PixelLayout::RGB565;
  // The band counts the buffer's rows; the backend counts those of the clip rectangle.
  p.present(origin, BackBuffer->clipRight - left, BackBuffer->clipBottom - top, pitch, layout,
            {changed.top - top, changed.bottom - top});
}

void ShutdownDisplay() {
  if (displayOpen) imageRegistry().destroyAll();  // BackBuffer goes with the registry
  BackBuffer = nullptr;
  displayOpen = false;
  // A later InitDisplay opens the display afresh: window placed, format chosen again.
  appliedFullScreen = -1;
}

std::unique_ptr<Surface> CreateSpriteSurface(int width, int height) {
  // Every surface is keyed on pixel value 0 by construction (Surface::Blt's keySrc).
  return Surface::create(width, height);
}
