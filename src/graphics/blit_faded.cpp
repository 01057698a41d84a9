// SPDX-License-Identifier: MIT
// Faded drawing and the draws that also carry opacity into a work image's alpha plane.
#include <algorithm>
#include <cstring>

#include "graphics/pixel_blend.h"
#include "graphics/pixel_rows.h"
#include "graphics/sprite.h"
#include "graphics/sprite_internal.h"

namespace {

// Copies a w x h block of opacities from (sx, sy) of src's plane to (x, y) of dst's plane,
// keeping to both planes: rows and columns that fall outside either are left out.
void copyAlphaBlock(Sprite& dst, int x, int y, const Sprite& src, int sx, int sy, int w, int h) {
  if (!dst.alphaPlane || !src.alphaPlane || w <= 0 || h <= 0) return;
  // Shrink the block to the source picture's first frame and the destination's first frame.
  int64_t left = 0, top = 0, right = w, bottom = h;  // block-relative
  left = std::max<int64_t>({left, -static_cast<int64_t>(sx), -static_cast<int64_t>(x)});
  top = std::max<int64_t>({top, -static_cast<int64_t>(sy), -static_cast<int64_t>(y)});
  right = std::min<int64_t>(
      {right, static_cast<int64_t>(src.width) - sx, static_cast<int64_t>(dst.width) - x});
  bottom = std::min<int64_t>(
      {bottom, static_cast<int64_t>(src.height) - sy, static_cast<int64_t>(dst.height) - y});
  if (left >= right || top >= bottom) return;
  const size_t run = static_cast<size_t>(right - left);
  for (int64_t j = top; j < bottom; ++j) {
    const uint8_t* from = src.alphaPlane.get() +
                          static_cast<size_t>(sy + j) * static_cast<size_t>(src.width) +
                          static_cast<size_t>(sx + left);
    uint8_t* to = dst.alphaPlane.get() +
                  static_cast<size_t>(y + j) * static_cast<size_t>(dst.width) +
                  static_cast<size_t>(x + left);
    std::memmove(to, from, run);
  }
}

}  // namespace

void Sprite::DrawFaded(int x, int y, Sprite* source, int opacity, int time) {
  if (!source || opacity < 16) return;
  if (opacity >= 240) {
    Draw(x, y, source, OP_NORMAL, 0);
    return;
  }
  if (source->width <= 0 || source->height <= 0) return;
  // The source's frame placed at (x, y), kept inside this sprite.
  const Rect area = drawableArea(*this);
  const int64_t left = std::max<int64_t>(x, area.left);
  const int64_t top = std::max<int64_t>(y, area.top);
  const int64_t right = std::min<int64_t>(static_cast<int64_t>(x) + source->width, area.right);
  const int64_t bottom = std::min<int64_t>(static_cast<int64_t>(y) + source->height, area.bottom);
  if (left >= right || top >= bottom) return;
  Lock();
  source->Lock();
  if (!pixels || !source->pixels) return;

  const ChannelMasks masks = currentMasks();
  const int frameRow = source->FrameRowOffset(time);
  const size_t dstStride = pixelStride(*this);
  const size_t srcStride = pixelStride(*source);
  const size_t alphaStride = static_cast<size_t>(source->width);
  // A sprite drawn onto itself keeps the pixel-by-pixel order of the portable loop.
  const PixelRowOps* rows = source != this ? fastPixelRows(masks) : nullptr;
  if (rows) rows = &rowsFor(*rows, static_cast<int>(right - left));
  const BlendRule rule{static_cast<uint32_t>(opacity), 256, 16};  // never copies
  for (int64_t dy = top; dy < bottom; ++dy) {
    const size_t row = static_cast<size_t>(dy - y + frameRow);
    const uint16_t* s = source->pixels + row * srcStride;
    // A source without an alpha plane counts as fully opaque.
    const uint8_t* a = source->alphaPlane ? source->alphaPlane.get() + row * alphaStride : nullptr;
    uint16_t* d = pixels + static_cast<size_t>(dy) * dstStride;
    if (rows) {
      const size_t first = static_cast<size_t>(left - x);
      rows->blendRow(d + left, s + first, a ? a + first : nullptr, static_cast<int>(right - left),
                     rule, masks);
      continue;
    }
    for (int64_t dx = left; dx < right; ++dx) {
      const size_t col = static_cast<size_t>(dx - x);
      const int32_t sourceOpacity = a ? a[col] : 255;
      const int32_t combined = (sourceOpacity * opacity) >> 8;
      if (combined > 15) d[dx] = blendPixel(s[col], d[dx], combined, masks);
    }
  }
}

void Sprite::DrawWithAlpha(int x, int y, Sprite* source) {
  if (!source) return;
  Draw(x, y, source, OP_NORMAL, 0);
  copyAlphaBlock(*this, x, y, *source, 0, 0, source->width, source->height);
}

void Sprite::DrawPartWithAlpha(int x, int y, Sprite* source, int sx, int sy, int w, int h) {
  if (!source) return;
  DrawScaled(x, y, w, h, source, sx, sy, w, h, OP_NORMAL, 0);
  copyAlphaBlock(*this, x, y, *source, sx, sy, w, h);
}
