// SPDX-License-Identifier: MIT
// Rectangle fills, darkening and lines.
#include <algorithm>
#include <cstdlib>

#include "graphics/graph.h"
#include "graphics/pixel_blend.h"
#include "graphics/pixel_rows.h"
#include "graphics/sprite.h"
#include "graphics/sprite_internal.h"
#include "shell/failure_log.h"

namespace {

constexpr const char* LOG_SOURCE = "sprite";

// The sprite's clip rectangle applied to (left, top, right, bottom).
Rect clipToSprite(const Sprite& s, int left, int top, int right, int bottom) {
  // The result can be empty (left >= right or top >= bottom) when the rectangle misses the clip
  // area, so callers check it with rc.empty().
  const Rect area = drawableArea(s);
  return Rect{std::max(left, area.left), std::max(top, area.top), std::min(right, area.right),
              std::min(bottom, area.bottom)};
}

// An 8-bit channel narrowed to its field and put in place.
uint32_t channelField(uint32_t value8, uint8_t bits, uint8_t shift) {
  // The channel's low bits are dropped, with no rounding. For example, value 200 with 5 bits at
  // shift 11 gives 200 >> 3 = 25, then 25 << 11 = 0xC800.
  return (value8 >> (8 - bits)) << shift;
}

uint16_t pixelFromRgb(uint32_t r, uint32_t g, uint32_t b) {
  // Built from the current pixel format, so the same RGB gives different pixels under another
  // format.
  const PixelFormat& f = currentPixelFormat;
  return static_cast<uint16_t>(channelField(r, f.rBits, f.rShift) |
                               channelField(g, f.gBits, f.gShift) |
                               channelField(b, f.bBits, f.bShift));
}

// A solid fill of an already clipped, non-empty rectangle through the surface's fill.
void solidFill(Sprite& s, const Rect& rc, uint16_t value) {
  // A locked sprite is unlocked before the fill and stays unlocked afterwards.
  if (s.isLocked()) s.Unlock();
  if (s.lpSurface) {
    GCHECK_NAMED(s.lpSurface->ColorFill(rc, value), DirectDrawErrorName);
    return;
  }
  // With no surface, the fill writes straight into the pixel rows.
  if (!s.pixels) return;
  const size_t stride = pixelStride(s);
  for (int y = rc.top; y < rc.bottom; ++y)
    std::fill_n(s.pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(rc.left),
                rc.width(), value);
}

// The last line colour asked for; a negative colour keeps it. Starts black.
uint16_t linePen = 0;

}  // namespace

// colour is 0xAARRGGBB. Alpha 1..239 tints the area, while alpha 0 and 240..255 give a solid fill.
void Sprite::FillRect(int left, int top, int right, int bottom, uint32_t colour) {
  const Rect rc = clipToSprite(*this, left, top, right, bottom);
  const uint32_t alpha = colour >> 24;
  const PixelFormat& f = currentPixelFormat;
  const uint32_t qr = channelField((colour >> 16) & 0xFF, f.rBits, f.rShift);
  const uint32_t qg = channelField((colour >> 8) & 0xFF, f.gBits, f.gShift);
  const uint32_t qb = channelField(colour & 0xFF, f.bBits, f.bShift);
  if (alpha > 0 && alpha < 240) {
    if (rc.empty()) return;
    Lock();
    if (!pixels) return;
    const ChannelMasks m = currentMasks();
    const uint32_t keep = 255 - alpha;
    const size_t stride = pixelStride(*this);
    const PixelRowOps* rows = fastPixelRows(m);
    // The row kernels are used only when each narrowed channel fits inside its mask. Otherwise the
    // per-pixel loop below runs.
    if (rows && (qr & ~m.r) == 0 && (qg & ~m.g) == 0 && (qb & ~m.b) == 0) {
      const TintRule rule{alpha, qr, qg, qb};
      const PixelRowOps& fitting = rowsFor(*rows, rc.width());
      for (int y = rc.top; y < rc.bottom; ++y)
        fitting.tintRow(pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(rc.left),
                        rc.width(), rule, m);
      return;
    }
    auto part = [&](uint32_t d, uint32_t q, uint32_t mask) {
      // Each channel is (d * keep + q * alpha) >> 8, kept in place by the mask. For example, with
      // mask 0x1F, d 20, q 31 and alpha 128, keep is 127, and (2540 + 3968) >> 8 = 25.
      return (((d & mask) * keep + q * alpha) >> 8) & mask;
    };
    for (int y = rc.top; y < rc.bottom; ++y) {
      uint16_t* d = pixels + static_cast<size_t>(y) * stride;
      for (int x = rc.left; x < rc.right; ++x)
        d[x] =
            static_cast<uint16_t>(part(d[x], qr, m.r) | part(d[x], qg, m.g) | part(d[x], qb, m.b));
    }
    return;
  }
  // Alpha 0 fills solid too: callers pass 0x00RRGGBB for plain colours.
  if (rc.empty()) return;
  solidFill(*this, rc, static_cast<uint16_t>(qr | qg | qb));
}

void Sprite::Darken(int left, int top, int right, int bottom, int amount) {
  // Amounts below 16 change nothing. Amounts of 240 and up turn the area black through the solid
  // fill.
  if (amount < 16) return;
  const Rect rc = clipToSprite(*this, left, top, right, bottom);
  if (rc.empty()) return;
  if (amount >= 240) {
    solidFill(*this, rc, 0);
    return;
  }
  Lock();
  if (!pixels) return;
  const ChannelMasks m = currentMasks();
  // Each channel is scaled by keep / 256. For example, amount 128 gives keep 127, so a 5-bit
  // channel of 31 becomes 3937 >> 8 = 15.
  const uint32_t keep = static_cast<uint32_t>(255 - amount);
  const size_t stride = pixelStride(*this);
  if (const PixelRowOps* rows = fastPixelRows(m)) {
    const PixelRowOps& fitting = rowsFor(*rows, rc.width());
    for (int y = rc.top; y < rc.bottom; ++y)
      fitting.darkenRow(pixels + static_cast<size_t>(y) * stride + static_cast<size_t>(rc.left),
                        rc.width(), keep, m);
    return;
  }
  for (int y = rc.top; y < rc.bottom; ++y) {
    uint16_t* d = pixels + static_cast<size_t>(y) * stride;
    for (int x = rc.left; x < rc.right; ++x) {
      const uint32_t p = d[x];
      d[x] =
          static_cast<uint16_t>((((p & m.r) * keep) >> 8 & m.r) | (((p & m.g) * keep) >> 8 & m.g) |
                                (((p & m.b) * keep) >> 8 & m.b));
    }
  }
}

void Sprite::DrawLine(int x1, int y1, int x2, int y2, int32_t colour) {
  // colour uses 0x00BBGGRR byte order, the reverse of FillRect's. A negative colour draws with the
  // pen left from the last call.
  if (colour >= 0) {
    const uint32_t c = static_cast<uint32_t>(colour);  // 0x00BBGGRR
    linePen = pixelFromRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }
  Lock();
  if (!pixels) return;
  const Rect area = drawableArea(*this);
  // A line that misses the sprite entirely, or is absurdly long, is not walked.
  constexpr int64_t LONGEST_LINE = 1 << 16;
  // The line is skipped when both ends lie past the same edge of the clip area, or when it spans
  // more than 65536 pixels on either axis.
  if ((x1 < area.left && x2 < area.left) || (x1 >= area.right && x2 >= area.right) ||
      (y1 < area.top && y2 < area.top) || (y1 >= area.bottom && y2 >= area.bottom) ||
      std::llabs(static_cast<int64_t>(x2) - x1) > LONGEST_LINE ||
      std::llabs(static_cast<int64_t>(y2) - y1) > LONGEST_LINE)
    return;
  const size_t stride = pixelStride(*this);
  // Bresenham from the first point towards the second; the end point itself is not drawn.
  int64_t x = x1, y = y1;
  const int64_t dx = std::llabs(static_cast<int64_t>(x2) - x1);
  const int64_t dy = -std::llabs(static_cast<int64_t>(y2) - y1);
  const int sx = x1 < x2 ? 1 : -1;
  const int sy = y1 < y2 ? 1 : -1;
  int64_t err = dx + dy;
  // The walk stops on reaching (x2, y2) without drawing it, so equal endpoints draw nothing.
  // Points outside the clip area are stepped over but not drawn.
  while (x != x2 || y != y2) {
    if (x >= area.left && x < area.right && y >= area.top && y < area.bottom)
      pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = linePen;
    const int64_t e2 = 2 * err;
    // For a line from (0,0) to (3,1): dx is 3, dy is -1 and err starts at 2. The pixels drawn are
    // (0,0), (1,0) and (2,1), and then the walk ends at (3,1).
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}
