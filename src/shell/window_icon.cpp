// SPDX-License-Identifier: MIT
#include "shell/window_icon.h"

#include <cmath>
#include <cstdint>

namespace {

// Draws the window icon in code as a square ARGB image. makeWindowIcon maps each pixel onto a 128
// x 128 design space, takes 4 x 4 sub-samples per pixel, and asks sample for the colour at each
// one. sample tests the shapes in a fixed order, so a later shape paints over an earlier one, and
// then lightens the highlight ellipses. A pixel's alpha is the share of its sub-samples that fall
// inside the tile, and its colour is the mean of only those samples.
struct Colour {
  float r, g, b;
};

// Shapes in the 128 x 128 design space of dist/ploks.svg; true when (x, y) is inside.
bool inRoundedRect(float x, float y, float left, float top, float size, float radius) {
  // Clamps the point into the rectangle shrunk by the radius, so only corner points can lie
  // farther than the radius from it; (5, 5) with left = top = 4 and radius 22 clamps to (26, 26),
  // about 29.7 away, so it is outside.
  float cx = std::fmin(std::fmax(x, left + radius), left + size - radius);
  float cy = std::fmin(std::fmax(y, top + radius), top + size - radius);
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius && x >= left && y >= top &&
         x <= left + size && y <= top + size;
}
bool inCircle(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
bool inEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  return ((x - cx) * (x - cx)) / (rx * rx) + ((y - cy) * (y - cy)) / (ry * ry) <= 1;
}
bool inDiamond(float x, float y, float cx, float cy, float r) {
  return std::fabs(x - cx) + std::fabs(y - cy) <= r;
}
bool inTriangle(float x, float y) {  // apex (88, 66), base from (67, 104) to (109, 104)
  if (y < 66 || y > 104) return false;
  // The half-width grows linearly from 0 at the apex to 21 at the base, which spans 67..109; at y
  // = 85 it is 10.5.
  float half = (y - 66) * 21.0f / 38.0f;
  return std::fabs(x - 88) <= half;
}

// The colour and coverage of one sample; alpha 0 outside the tile.
bool sample(float x, float y, Colour& out) {
  // Anything outside the outer tile is transparent; inside it, each later match overwrites the
  // colour, which sets the stacking order.
  if (!inRoundedRect(x, y, 4, 4, 120, 22)) return false;
  out = {0x1d / 255.f, 0x25 / 255.f, 0x40 / 255.f};
  if (inRoundedRect(x, y, 10, 10, 108, 17)) out = {0x2b / 255.f, 0x37 / 255.f, 0x60 / 255.f};
  if (inCircle(x, y, 40, 40, 22)) out = {0xe8 / 255.f, 0x44 / 255.f, 0x3a / 255.f};
  if (inDiamond(x, y, 88, 40, 22)) out = {0x3f / 255.f, 0xb8 / 255.f, 0xef / 255.f};
  if (inRoundedRect(x, y, 20, 68, 40, 9)) out = {0x53 / 255.f, 0xc9 / 255.f, 0x6b / 255.f};
  if (inTriangle(x, y)) out = {0xf2 / 255.f, 0xc1 / 255.f, 0x3a / 255.f};
  // The shine of each piece.
  if (inEllipse(x, y, 33, 32, 9, 6) || inEllipse(x, y, 82, 33, 7, 4.5f) ||
      inEllipse(x, y, 32, 78, 9, 5) || inEllipse(x, y, 84, 86, 6, 4))
    out = {out.r * 0.45f + 0.55f, out.g * 0.45f + 0.55f, out.b * 0.45f + 0.55f};
  return true;
}

}  // namespace

CursorImage makeWindowIcon(int size) {
  CursorImage icon;
  icon.width = icon.height = size;
  icon.argb.assign(static_cast<size_t>(size) * static_cast<size_t>(size), 0);
  constexpr int GRID = 4;  // 4 x 4 samples per pixel smooth the edges
  // For size 64 the scale is 2, so pixel 10 covers design units 20..22.
  const float scale = 128.0f / static_cast<float>(size);
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      float r = 0, g = 0, b = 0;
      int covered = 0;
      for (int sy = 0; sy < GRID; ++sy)
        for (int sx = 0; sx < GRID; ++sx) {
          Colour c{};
          // Sub-samples sit at 0.125, 0.375, 0.625 and 0.875 of a pixel.
          float x = (static_cast<float>(px) + (static_cast<float>(sx) + 0.5f) / GRID) * scale;
          float y = (static_cast<float>(py) + (static_cast<float>(sy) + 0.5f) / GRID) * scale;
          if (!sample(x, y, c)) continue;
          r += c.r;
          g += c.g;
          b += c.b;
          ++covered;
        }
      // A pixel with no covered sub-sample keeps the value 0, which is fully transparent.
      if (covered == 0) continue;
      // Dividing by the covered count rather than 16 keeps edge colours undarkened; the coverage
      // is carried by alpha alone, not premultiplied into the colour.
      auto channel = [&](float sum) {
        return static_cast<uint32_t>(std::lround(sum / static_cast<float>(covered) * 255.0f));
      };
      // Integer division truncates, so 8 of 16 covered sub-samples gives an alpha of 127.
      uint32_t alpha = static_cast<uint32_t>(covered * 255 / (GRID * GRID));
      icon.argb[static_cast<size_t>(py) * static_cast<size_t>(size) + static_cast<size_t>(px)] =
          (alpha << 24) | (channel(r) << 16) | (channel(g) << 8) | channel(b);
    }
  }
  return icon;
}
