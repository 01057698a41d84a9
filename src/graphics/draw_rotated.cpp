// SPDX-License-Identifier: MIT
// Rotated drawing: two affine-textured triangles, set up in single precision once per triangle
// and filled with 10-bit fixed-point texture steps.
#include "graphics/draw_rotated.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "graphics/pixel_blend.h"
#include "graphics/pixel_rows.h"
#include "graphics/sprite.h"
#include "graphics/sprite_internal.h"
#include "shell/game_random.h"
#include "shell/rounding.h"

namespace {

constexpr float RADIANS_TO_INDEX = 40.743698f;  // 256 / 2pi
constexpr float MIN_AREA = 0.00001f;

// Truncated toward zero, held to the int range; NaN gives 0.
int32_t truncateSaturated(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

struct Vertex {
  int64_t x;
  int64_t y;
};

// x step per row, in 1/1024 pixels, of the edge from a to b; 0 for a flat edge.
int64_t edgeStep(const Vertex& a, const Vertex& b) {
  const int64_t dy = b.y - a.y;
  return dy == 0 ? 0 : ((b.x - a.x) * 1024) / dy;
}

// What one span of a triangle reads: the texture of the frame, its opacities and the steps.
struct SpanTexture {
  uint32_t mode;
  const uint16_t* texels;
  const uint8_t* opacity;  // null: opaque
  size_t stride;           // texels per row
  int64_t width;
  int64_t rowSpan;  // width * height: (v >> 10) past the last row
  int64_t uStepX;
  int64_t vStepX;
  QuickDivider byWidth;
  ChannelMasks masks;
};

// count pixels of a row from x on in direction dir, with texture positions u and vv. QUICK finds
// the texel row by multiplication (rowSpan must be below 2^32) and stores without a branch; the
// other form is the reference loop.
template <bool QUICK>
void drawSpan(const SpanTexture& t, uint16_t* row, int64_t x, int64_t count, int64_t dir, int64_t u,
              int64_t vv) {
  for (int64_t n = 0; n < count; ++n, x += dir, u += dir * t.uStepX, vv += dir * t.vStepX) {
    const int64_t col = u >> 10;
    const int64_t rowOffset = vv >> 10;
    if (col < 0 || col >= t.width || rowOffset < 0 || rowOffset >= t.rowSpan) continue;
    const int64_t texRow =
        QUICK ? t.byWidth(static_cast<uint32_t>(rowOffset)) : rowOffset / t.width;
    const uint16_t texel =
        t.texels[static_cast<size_t>(texRow) * t.stride + static_cast<size_t>(col)];
    if (t.mode == OP_NORMAL) {
      if (QUICK) {  // a mask of all ones for texel 0 keeps the destination pixel
        const uint16_t keep = static_cast<uint16_t>(texel == 0 ? 0xFFFF : 0);
        row[x] = static_cast<uint16_t>((row[x] & keep) | texel);
      } else if (texel != 0) {
        row[x] = texel;
      }
      continue;
    }
    const int32_t a =
        t.opacity ? t.opacity[static_cast<size_t>(texRow * t.width + col)] : 255;  // none: opaque
    if (a >= 248) row[x] = texel;
    else if (a > 7) row[x] = blendPixel(texel, row[x], a, t.masks);
  }
}

}  // namespace

void DrawRotated(Sprite* destination, int cx, int cy, Sprite* source, float angle) {
  if (!destination || !source) return;
  const int k = truncateSaturated(angle * RADIANS_TO_INDEX) & 255;
  const float c = CosTable[k];
  const float s = SinTable[k];
  const float hw = static_cast<float>(source->width / 2);
  const float hh = static_cast<float>(source->height / 2);
  auto corner = [&](float fx, float fy, int& outX, int& outY) {
    outX = roundToInt(fx) + cx;
    outY = roundToInt(fy) + cy;
  };
  int x0, y0, x1, y1, x2, y2, x3, y3;
  corner(-hw * c + hh * s, -hw * s - hh * c, x0, y0);  // top-left
  corner(hw * c + hh * s, hw * s - hh * c, x1, y1);    // top-right
  corner(hw * c - hh * s, hw * s + hh * c, x2, y2);    // bottom-right
  corner(-hw * c - hh * s, -hw * s + hh * c, x3, y3);  // bottom-left
  DrawTriangle(destination, OP_NORMAL, source, x0, y0, x1, y1, x2, y2, 0, 0, 1, 0, 1, 1, 0);
  DrawTriangle(destination, OP_NORMAL, source, x0, y0, x2, y2, x3, y3, 0, 0, 1, 1, 0, 1, 0);
}

void DrawTriangle(Sprite* destination, uint32_t mode, Sprite* source, int x0, int y0, int x1,
                  int y1, int x2, int y2, float u0, float v0, float u1, float v1, float u2,
                  float v2, int time) {
  if (!destination || !source || (mode != OP_NORMAL && mode != OP_ALPHA)) return;
  const int w = source->width;
  const int h = source->height;
  if (w <= 0 || h <= 0) return;
  destination->Lock();
  source->Lock();
  if (!destination->pixels || !source->pixels) return;
  const int frameRow = source->FrameRowOffset(time);

  // Orientation: only one winding is drawn.
  const float fx0 = static_cast<float>(x0), fy0 = static_cast<float>(y0);
  const float fx1 = static_cast<float>(x1), fy1 = static_cast<float>(y1);
  const float fx2 = static_cast<float>(x2), fy2 = static_cast<float>(y2);
  float d = (fx0 - fx2) * (fy0 - fy1) - (fy0 - fy2) * (fx0 - fx1);
  if (d > MIN_AREA) return;
  if (std::fabs(d) < MIN_AREA) d = MIN_AREA;
  float e = -d;
  if (std::fabs(e) < MIN_AREA) e = MIN_AREA;

  // Texture gradients across the screen and the texture position at the origin.
  const float dudx = ((u0 - u2) * (fy0 - fy1) - (u0 - u1) * (fy0 - fy2)) / d;
  const float dudy = ((u0 - u2) * (fx0 - fx1) - (u0 - u1) * (fx0 - fx2)) / e;
  const float uOrigin = u0 - dudx * fx0 - dudy * fy0;
  const float dvdx = ((v0 - v2) * (fy0 - fy1) - (v0 - v1) * (fy0 - fy2)) / d;
  const float dvdy = ((v0 - v2) * (fx0 - fx1) - (v0 - v1) * (fx0 - fx2)) / e;
  const float vOrigin = v0 - dvdx * fx0 - dvdy * fy0;

  // Fixed point: u in texels * 1024, v in texel rows * width * 1024.
  const float uScale = static_cast<float>(w * 1024);
  const float vScale = static_cast<float>(static_cast<int64_t>(h) * w * 1024);
  const int64_t uStepX = roundToInt(dudx * uScale);
  const int64_t uStepY = roundToInt(dudy * uScale);
  const int64_t uZero = roundToInt(uOrigin * uScale);
  const int64_t vStepX = roundToInt(dvdx * vScale);
  const int64_t vStepY = roundToInt(dvdy * vScale);
  const int64_t vZero = roundToInt(vOrigin * vScale);

  // Sort the corners by y into top, middle and bottom.
  Vertex v[3] = {{x0, y0}, {x1, y1}, {x2, y2}};
  if (v[1].y < v[0].y) std::swap(v[0], v[1]);
  if (v[2].y < v[1].y) std::swap(v[1], v[2]);
  if (v[1].y < v[0].y) std::swap(v[0], v[1]);
  const Vertex& top = v[0];
  const Vertex& mid = v[1];
  const Vertex& bottom = v[2];
  const bool middleOnRight =
      (mid.x - top.x) * (bottom.y - top.y) - (bottom.x - top.x) * (mid.y - top.y) > 0;
  const int64_t longStep = edgeStep(top, bottom);
  const int64_t upperStep = edgeStep(top, mid);
  const int64_t lowerStep = edgeStep(mid, bottom);

  const Rect area = drawableArea(*destination);
  const int64_t firstRow = std::max<int64_t>(top.y, area.top);
  const int64_t endRow = std::min<int64_t>(bottom.y, area.bottom);
  if (firstRow >= endRow) return;

  const size_t dstStride = pixelStride(*destination);
  const size_t srcStride = pixelStride(*source);
  const SpanTexture texture{
      mode,
      source->pixels + static_cast<size_t>(frameRow) * srcStride,
      source->alphaPlane
          ? source->alphaPlane.get() + static_cast<size_t>(frameRow) * static_cast<size_t>(w)
          : nullptr,
      srcStride,
      w,
      static_cast<int64_t>(w) * h,
      uStepX,
      vStepX,
      QuickDivider(static_cast<uint32_t>(w)),
      currentMasks()};
  // The portable path keeps the reference loop.
  const bool quick = selectedPixelPath() != PixelPath::Portable && texture.rowSpan <= UINT32_MAX;

  int64_t longX = top.x * 1024 + longStep * (firstRow - top.y);
  int64_t rowU = uStepY * firstRow + uZero + 512;
  int64_t rowV = vStepY * firstRow + vZero + static_cast<int64_t>(w) * 512;
  for (int64_t y = firstRow; y < endRow; ++y) {
    const int64_t shortX =
        y < mid.y ? top.x * 1024 + upperStep * (y - top.y) : mid.x * 1024 + lowerStep * (y - mid.y);
    int64_t x, count, dir;
    if (middleOnRight) {
      x = std::max<int64_t>(longX >> 10, area.left);
      const int64_t end = std::min<int64_t>(shortX >> 10, area.right - 1);
      count = end - x;  // up to, not including, the short edge
      dir = 1;
    } else {
      x = std::min<int64_t>(longX >> 10, area.right - 1);
      const int64_t end = std::max<int64_t>(shortX >> 10, area.left);
      count = x - end + 1;  // down to and including the short edge
      dir = -1;
    }
    uint16_t* row = destination->pixels + static_cast<size_t>(y) * dstStride;
    const int64_t u = uStepX * x + rowU;
    const int64_t vv = vStepX * x + rowV;
    if (quick) drawSpan<true>(texture, row, x, count, dir, u, vv);
    else drawSpan<false>(texture, row, x, count, dir, u, vv);
    longX += longStep;
    rowU += uStepY;
    rowV += vStepY;
  }
}
