// SPDX-License-Identifier: MIT
// Off-screen pixel surfaces: allocation, locking, the stretched keyed copy and the solid fill.
#include "graphics/surface.h"

#include <new>

#include "graphics/blit_paths.h"
#include "graphics/graph.h"
#include "graphics/pixel_rows.h"

// The size check comes first, so the pixel count below is never taken from a zero or negative
// side. The count is worked out in size_t, so a large width times height does not overflow int.
std::unique_ptr<Surface> Surface::create(int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // Zero-filled: 5-5-5 keeps bit 15 from what was there, and pictures that convert nothing
  // leave the surface as it was made.
  std::unique_ptr<uint16_t[]> pixels(new (std::nothrow) uint16_t[count]());
  if (!pixels) return nullptr;
  return std::unique_ptr<Surface>(new Surface(width, height, std::move(pixels)));
}

Surface::Surface(int width, int height, std::unique_ptr<uint16_t[]> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {}

// This never fails, and a second Lock is not refused. Unlock reports DDERR_NOTLOCKED only when no
// Lock came before it.
long Surface::Lock(uint16_t*& pixels, int& pitchBytes) {
  pixels = pixels_.get();
  pitchBytes = pitch();
  locked_ = true;
  return DD_OK;
}

long Surface::Unlock() {
  if (!locked_) return DDERR_NOTLOCKED;
  locked_ = false;
  return DD_OK;
}

// An empty rectangle is refused, so the 16.16 steps in Blt never divide by a zero width or height.
bool Surface::contains(const Rect& r) const {
  return !r.empty() && r.left >= 0 && r.top >= 0 && r.right <= width_ && r.bottom <= height_;
}

long Surface::Blt(const Rect& dstRect, const Surface& src, const Rect& srcRect, bool keySrc) {
  if (!contains(dstRect) || !src.contains(srcRect)) return DDERR_INVALIDRECT;
  const int dw = dstRect.width();
  const int dh = dstRect.height();
  // In 16.16 fixed point, 32 source columns drawn into 64 give (32 << 16) / 64 = 0x8000, half a
  // source pixel per destination pixel. Destination column i reads source column (i * xStep) >>
  // 16.
  const int64_t xStep = (static_cast<int64_t>(srcRect.width()) << 16) / dw;
  const int64_t yStep = (static_cast<int64_t>(srcRect.height()) << 16) / dh;
  const uint16_t* srcBase = src.pixels_.get();
  // A surface copied onto itself keeps the pixel-by-pixel order of the loops below.
  const PixelRowOps* rows = keySrc && &src != this ? fastPixelRows() : nullptr;
  if (rows) {
    BlitJob job;
    job.dstStride = static_cast<size_t>(width_);
    job.dst = pixels_.get() + static_cast<size_t>(dstRect.top) * job.dstStride +
              static_cast<size_t>(dstRect.left);
    job.srcStride = static_cast<size_t>(src.width_);
    job.src = srcBase;
    job.width = dw;
    job.height = dh;
    job.colStart = static_cast<int64_t>(srcRect.left) << 16;
    job.rowStart = static_cast<int64_t>(srcRect.top) << 16;
    job.xStep = xStep;
    job.yStep = yStep;
    blitKeyedRows(job, *rows);
    return DD_OK;
  }
  // Only the width decides this. Rows still advance by yStep, so a copy stretched only vertically
  // still takes the fast per-row copy.
  const bool unscaled = xStep == 0x10000;
  int64_t rowAcc = 0;
  for (int j = 0; j < dh; ++j, rowAcc += yStep) {
    // Because yStep is rounded down, the last row read, ((dh - 1) * yStep) >> 16, stays below the
    // source height.
    const uint16_t* s =
        srcBase +
        static_cast<size_t>(srcRect.top + (rowAcc >> 16)) * static_cast<size_t>(src.width_) +
        srcRect.left;
    uint16_t* d = pixels_.get() +
                  static_cast<size_t>(dstRect.top + j) * static_cast<size_t>(width_) + dstRect.left;
    if (unscaled) {
      if (keySrc) {
        for (int i = 0; i < dw; ++i) d[i] = s[i] != 0 ? s[i] : d[i];  // a select vectorises
      } else {
        for (int i = 0; i < dw; ++i) d[i] = s[i];
      }
      continue;
    }
    int64_t colAcc = 0;
    for (int i = 0; i < dw; ++i, colAcc += xStep) {
      uint16_t p = s[colAcc >> 16];
      if (!keySrc || p != 0) d[i] = p;
    }
  }
  return DD_OK;
}

long Surface::ColorFill(const Rect& rect, uint16_t value) {
  if (!contains(rect)) return DDERR_INVALIDRECT;
  for (int y = rect.top; y < rect.bottom; ++y) {
    // Rows are width_ pixels apart, which matches the pitch of width * 2 bytes.
    uint16_t* d = pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(width_);
    for (int x = rect.left; x < rect.right; ++x) d[x] = value;
  }
  return DD_OK;
}
