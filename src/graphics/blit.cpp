// SPDX-License-Identifier: MIT
// The general blit behind Draw, DrawPart and DrawScaled: 16.16 stepping, clipping against the
// destination and the source frame, and the choice between the alpha, additive, rectangle-copy
// and opaque paths.
#include <algorithm>

#include "graphics/blit_paths.h"
#include "graphics/graph.h"
#include "graphics/pixel_rows.h"
#include "graphics/sprite.h"
#include "graphics/sprite_internal.h"
#include "shell/failure_log.h"

namespace {

constexpr const char* LOG_SOURCE = "sprite";

constexpr uint32_t ALPHA_PATH_FLAGS = OP_ALPHA | OP_NORMAL | OP_MASK;  // 0x81008000

// The run [first, last) of i in [0, n) whose source index (start + i * step) >> 16 lies in
// [0, limit). The index never decreases with i, so the run is contiguous.
void sourceRun(__int128 start, __int128 step, int64_t n, int64_t limit, int64_t& first,
               int64_t& last) {
  const __int128 lo = 0;
  const __int128 hi = static_cast<__int128>(limit) << 16;  // first start value past the end
  __int128 f = 0;
  __int128 l = n;
  if (step == 0) {
    if (start < lo || start >= hi) l = 0;
  } else {
    if (start < lo) f = ceilDiv(lo - start, step);
    l = start >= hi ? 0 : ceilDiv(hi - start, step);
  }
  f = std::clamp<__int128>(f, 0, n);
  l = std::clamp<__int128>(l, f, n);
  first = static_cast<int64_t>(f);
  last = static_cast<int64_t>(l);
}

}  // namespace

void Sprite::Draw(int x, int y, Sprite* source, uint32_t flags, int time) {
  if (!source) return;
  Blit(x, y, source->width, source->height, source, 0, 0, source->width, source->height, time,
       flags);
}

void Sprite::DrawPart(int x, int y, int w, int h, Sprite* source, int sx, int sy, uint32_t flags,
                      int time) {
  Blit(x, y, w, h, source, sx, sy, w, h, time, flags);
}

void Sprite::DrawScaled(int x, int y, int w, int h, Sprite* source, int sx, int sy, int sw, int sh,
                        uint32_t flags, int time) {
  Blit(x, y, w, h, source, sx, sy, sw, sh, time, flags);
}

void Sprite::Blit(int x, int y, int w, int h, Sprite* source, int sx, int sy, int sw, int sh,
                  int time, uint32_t flags) {
  if (!source || w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return;
  if (source->width <= 0 || source->height <= 0 || width <= 0 || height <= 0) return;
  const int64_t xStep = (static_cast<int64_t>(sw) << 16) / w;
  const int64_t yStep = (static_cast<int64_t>(sh) << 16) / h;

  // Clip the destination and move each matching source side by the clipped distance.
  const Rect clip = drawableArea(*this);
  int64_t dl = x, dt = y, dr = static_cast<int64_t>(x) + w, db = static_cast<int64_t>(y) + h;
  __int128 sl = sx, st = sy, sr = static_cast<int64_t>(sx) + sw, sb = static_cast<int64_t>(sy) + sh;
  if (dl < clip.left) {
    sl += (static_cast<__int128>(clip.left - dl) * xStep) >> 16;
    dl = clip.left;
  }
  if (dt < clip.top) {
    st += (static_cast<__int128>(clip.top - dt) * yStep) >> 16;
    dt = clip.top;
  }
  if (dr > clip.right) {
    sr += (static_cast<__int128>(clip.right - dr) * xStep) >> 16;
    dr = clip.right;
  }
  if (db > clip.bottom) {
    sb += (static_cast<__int128>(clip.bottom - db) * yStep) >> 16;
    db = clip.bottom;
  }
  if (dl >= dr || dt >= db) return;

  const int frameRow = source->FrameRowOffset(time);
  const bool alphaPath = (flags & ALPHA_PATH_FLAGS) != 0 && source->alphaPlane;
  const bool addPath = !alphaPath && (flags & OP_ADD) != 0;

  if (!alphaPath && !addPath && lpSurface && source->lpSurface) {
    // The rectangle copy between two surfaces: colour 0 is transparent when the source's
    // bMask is set, whatever the flags say. A source rectangle outside the source surface is
    // refused, as the display's copy refuses it.
    if (isLocked()) Unlock();
    if (source->isLocked()) source->Unlock();
    const Rect rDst{static_cast<int>(dl), static_cast<int>(dt), static_cast<int>(dr),
                    static_cast<int>(db)};
    const __int128 srcRows = static_cast<__int128>(source->height) * source->frames;
    auto bltInsideSource = [&]() -> long {
      if (sl < 0 || st + frameRow < 0 || sr > source->width || sb + frameRow > srcRows ||
          sl >= sr || st >= sb)
        return DDERR_INVALIDRECT;
      const Rect rSrc{static_cast<int>(sl), static_cast<int>(st + frameRow), static_cast<int>(sr),
                      static_cast<int>(sb + frameRow)};
      return lpSurface->Blt(rDst, *source->lpSurface, rSrc, source->bMask);
    };
    GCHECK_NAMED(bltInsideSource(), DirectDrawErrorName);
    return;
  }

  // Software paths: walk only the destination pixels whose source lies inside the frame.
  int64_t firstCol = 0, lastCol = 0, firstRow = 0, lastRow = 0;
  sourceRun(sl << 16, xStep, dr - dl, source->width, firstCol, lastCol);
  sourceRun(st << 16, yStep, db - dt, source->height, firstRow, lastRow);
  if (firstCol >= lastCol || firstRow >= lastRow) return;

  Lock();
  source->Lock();
  if (!pixels || !source->pixels) return;

  BlitJob job;
  job.dstStride = pixelStride(*this);
  job.dst = pixels + static_cast<size_t>(dt + firstRow) * job.dstStride +
            static_cast<size_t>(dl + firstCol);
  job.srcStride = pixelStride(*source);
  job.src = source->pixels + static_cast<size_t>(frameRow) * job.srcStride;
  if (source->alphaPlane) {
    job.alphaStride = static_cast<size_t>(source->width);
    job.alpha = source->alphaPlane.get() + static_cast<size_t>(frameRow) * job.alphaStride;
  }
  job.width = static_cast<int>(lastCol - firstCol);
  job.height = static_cast<int>(lastRow - firstRow);
  job.xStep = xStep;
  job.yStep = yStep;
  job.colStart = static_cast<int64_t>((sl << 16) + static_cast<__int128>(firstCol) * xStep);
  job.rowStart = static_cast<int64_t>((st << 16) + static_cast<__int128>(firstRow) * yStep);

  // A sprite drawn onto itself keeps the pixel-by-pixel order of the portable loops.
  const PixelRowOps* rows = source != this ? fastPixelRows(currentMasks()) : nullptr;
  if (alphaPath) rows ? blitAlphaRows(job, *rows) : blitAlpha(job);
  else if (addPath) rows ? blitAddRows(job, *rows) : blitAdd(job);
  else blitOpaque(job);
}
