// SPDX-License-Identifier: MIT
// The alpha, additive and colour-keyed paths through the vector row kernels. A scaled job first
// picks its source pixels (and opacities) column by column into a scratch row, which a row kernel
// then draws; while the source row repeats (scaling up), the picked row is drawn again as it is.
#include <algorithm>
#include <bit>
#include <cstring>

#include "graphics/blit_paths.h"
#include "graphics/pixel_blend.h"
#include "graphics/pixel_rows.h"

namespace {

// Scratch pixels for one row of a scaled job; a wider row is picked and drawn in pieces.
constexpr int SCRATCH_PIXELS = 1024;

// Picks the source pixels (and opacities, where a is not null) of n destination pixels from
// column position colAcc on, in 16.16 steps. On little-endian machines four pixels are put
// together and stored at once: the picking is bound by stores, not loads.
void pickColumns(uint16_t* picked, uint8_t* pickedAlpha, const uint16_t* s, const uint8_t* a,
                 int64_t colAcc, int64_t xStep, int n) {
  int i = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 4 <= n; i += 4, colAcc += 4 * xStep) {
      const size_t c0 = static_cast<size_t>(colAcc >> 16);
      const size_t c1 = static_cast<size_t>((colAcc + xStep) >> 16);
      const size_t c2 = static_cast<size_t>((colAcc + 2 * xStep) >> 16);
      const size_t c3 = static_cast<size_t>((colAcc + 3 * xStep) >> 16);
      const uint64_t pixels =
          s[c0] | uint64_t{s[c1]} << 16 | uint64_t{s[c2]} << 32 | uint64_t{s[c3]} << 48;
      std::memcpy(picked + i, &pixels, sizeof pixels);
      if (a) {
        const uint32_t opacities =
            a[c0] | uint32_t{a[c1]} << 8 | uint32_t{a[c2]} << 16 | uint32_t{a[c3]} << 24;
        std::memcpy(pickedAlpha + i, &opacities, sizeof opacities);
      }
    }
  }
  for (; i < n; ++i, colAcc += xStep) {
    const size_t col = static_cast<size_t>(colAcc >> 16);
    picked[i] = s[col];
    if (a) pickedAlpha[i] = a[col];
  }
}

// Calls draw(d, s, a, n) for runs of destination pixels with their source pixels and opacities
// (a is null when the job has none) laid side by side.
template <typename Draw>
void eachSourceRun(const BlitJob& job, Draw draw) {
  if (job.xStep == 0x10000) {  // unscaled: columns follow one another
    const size_t first = static_cast<size_t>(job.colStart >> 16);
    int64_t rowAcc = job.rowStart;
    for (int j = 0; j < job.height; ++j, rowAcc += job.yStep) {
      const size_t row = static_cast<size_t>(rowAcc >> 16);
      draw(job.dst + static_cast<size_t>(j) * job.dstStride, job.src + row * job.srcStride + first,
           job.alpha ? job.alpha + row * job.alphaStride + first : nullptr, job.width);
    }
    return;
  }
  uint16_t picked[SCRATCH_PIXELS];
  uint8_t pickedAlpha[SCRATCH_PIXELS];
  const bool oneRun = job.width <= SCRATCH_PIXELS;
  size_t pickedRow = SIZE_MAX;  // the source row in the scratch when oneRun
  int64_t rowAcc = job.rowStart;
  for (int j = 0; j < job.height; ++j, rowAcc += job.yStep) {
    const size_t row = static_cast<size_t>(rowAcc >> 16);
    const uint16_t* s = job.src + row * job.srcStride;
    const uint8_t* a = job.alpha ? job.alpha + row * job.alphaStride : nullptr;
    uint16_t* d = job.dst + static_cast<size_t>(j) * job.dstStride;
    for (int done = 0; done < job.width; done += SCRATCH_PIXELS) {
      const int n = std::min(SCRATCH_PIXELS, job.width - done);
      if (!oneRun || row != pickedRow) {
        pickColumns(picked, pickedAlpha, s, a, job.colStart + done * job.xStep, job.xStep, n);
        pickedRow = row;
      }
      draw(d + done, picked, a ? pickedAlpha : nullptr, n);
    }
  }
}

}  // namespace

void blitAlphaRows(const BlitJob& job, const PixelRowOps& wideRows) {
  const PixelRowOps& rows = rowsFor(wideRows, job.width);
  const ChannelMasks masks = currentMasks();
  const BlendRule rule;  // copies from 240, blends from 16
  eachSourceRun(job, [&](uint16_t* d, const uint16_t* s, const uint8_t* a, int n) {
    rows.blendRow(d, s, a, n, rule, masks);
  });
}

void blitAddRows(const BlitJob& job, const PixelRowOps& wideRows) {
  const PixelRowOps& rows = rowsFor(wideRows, job.width);
  const ChannelMasks masks = currentMasks();
  BlitJob withoutAlpha = job;  // the additive path has no use for opacities
  withoutAlpha.alpha = nullptr;
  eachSourceRun(withoutAlpha, [&](uint16_t* d, const uint16_t* s, const uint8_t*, int n) {
    rows.addRow(d, s, n, masks);
  });
}

void blitKeyedRows(const BlitJob& job, const PixelRowOps& wideRows) {
  const PixelRowOps& rows = rowsFor(wideRows, job.width);
  eachSourceRun(job, [&](uint16_t* d, const uint16_t* s, const uint8_t*, int n) {
    rows.keyedCopyRow(d, s, n);
  });
}
