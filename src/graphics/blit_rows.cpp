// The alpha, additive and colour-keyed paths through the vector row kernels. A scaled job first picks its
// source pixels (and opacities) column by column into a scratch row, which a row kernel then
// draws; while the source row repeats (scaling up), the picked row is drawn again as it is.
#include <algorithm>

#include "graphics/blit_paths.h"
#include "graphics/pixel_blend.h"
#include "graphics/pixel_rows.h"

namespace {

// Scratch pixels for one row of a scaled job; a wider row is picked and drawn in pieces.
constexpr int SCRATCH_PIXELS = 1024;

// The source columns of n destination pixels from colAcc on, in 16.16 steps.
void sourceColumns(uint32_t* columns, int64_t colAcc, int64_t xStep, int n) {
  for (int i = 0; i < n; ++i, colAcc += xStep) columns[i] = static_cast<uint32_t>(colAcc >> 16);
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
  uint32_t columns[SCRATCH_PIXELS];
  uint16_t picked[SCRATCH_PIXELS];
  uint8_t pickedAlpha[SCRATCH_PIXELS];
  const bool oneRun = job.width <= SCRATCH_PIXELS;
  if (oneRun) sourceColumns(columns, job.colStart, job.xStep, job.width);
  size_t pickedRow = SIZE_MAX;  // the source row in the scratch when oneRun
  int64_t rowAcc = job.rowStart;
  for (int j = 0; j < job.height; ++j, rowAcc += job.yStep) {
    const size_t row = static_cast<size_t>(rowAcc >> 16);
    const uint16_t* s = job.src + row * job.srcStride;
    const uint8_t* a = job.alpha ? job.alpha + row * job.alphaStride : nullptr;
    uint16_t* d = job.dst + static_cast<size_t>(j) * job.dstStride;
    for (int done = 0; done < job.width; done += SCRATCH_PIXELS) {
      const int n = std::min(SCRATCH_PIXELS, job.width - done);
      if (!oneRun) sourceColumns(columns, job.colStart + done * job.xStep, job.xStep, n);
      if (!oneRun || row != pickedRow) {
        for (int i = 0; i < n; ++i) picked[i] = s[columns[i]];
        if (a)
          for (int i = 0; i < n; ++i) pickedAlpha[i] = a[columns[i]];
        pickedRow = row;
      }
      draw(d + done, picked, a ? pickedAlpha : nullptr, n);
    }
  }
}

}  // namespace

void blitAlphaRows(const BlitJob& job, const PixelRowOps& rows) {
  const ChannelMasks masks = currentMasks();
  const BlendRule rule;  // copies from 240, blends from 16
  eachSourceRun(job, [&](uint16_t* d, const uint16_t* s, const uint8_t* a, int n) {
    rows.blendRow(d, s, a, n, rule, masks);
  });
}

void blitAddRows(const BlitJob& job, const PixelRowOps& rows) {
  const ChannelMasks masks = currentMasks();
  BlitJob withoutAlpha = job;  // the additive path has no use for opacities
  withoutAlpha.alpha = nullptr;
  eachSourceRun(withoutAlpha, [&](uint16_t* d, const uint16_t* s, const uint8_t*, int n) {
    rows.addRow(d, s, n, masks);
  });
}

void blitKeyedRows(const BlitJob& job, const PixelRowOps& rows) {
  eachSourceRun(job, [&](uint16_t* d, const uint16_t* s, const uint8_t*, int n) {
    rows.keyedCopyRow(d, s, n);
  });
}
