// SPDX-License-Identifier: MIT
// The alpha path: the source's opacity plane decides per pixel between skip, blend and copy.
#include "graphics/blit_paths.h"
#include "graphics/pixel_blend.h"

// Each destination row j reads source row rowAcc >> 16, and that same row index also picks the
// opacity row, so alpha must have the same rows as src. For example, rowStart 0x8000 with yStep
// 0x8000 reads rows 0, 1, 1, 2 and so on.
void blitAlpha(const BlitJob& job) {
  const ChannelMasks masks = currentMasks();
  int64_t rowAcc = job.rowStart;
  for (int j = 0; j < job.height; ++j, rowAcc += job.yStep) {
    const size_t row = static_cast<size_t>(rowAcc >> 16);
    const uint16_t* s = job.src + row * job.srcStride;
    const uint8_t* a = job.alpha + row * job.alphaStride;
    uint16_t* d = job.dst + static_cast<size_t>(j) * job.dstStride;
    // Both pointers move once by the first column, so one index i reads each pixel and its
    // opacity.
    if (job.xStep == 0x10000) {  // unscaled: columns follow one another
      const size_t first = static_cast<size_t>(job.colStart >> 16);
      s += first;
      a += first;
      for (int i = 0; i < job.width; ++i) {
        const int32_t opacity = a[i];
        if (opacity >= 240) d[i] = s[i];
        else if (opacity >= 16) d[i] = blendPixel(s[i], d[i], opacity, masks);
      }
      continue;
    }
    int64_t colAcc = job.colStart;
    for (int i = 0; i < job.width; ++i, colAcc += job.xStep) {
      // With colStart 0 and xStep 0x8000, the columns read are 0, 0, 1, 1, so each source pixel
      // fills two destination pixels.
      const size_t col = static_cast<size_t>(colAcc >> 16);
      const int32_t opacity = a[col];
      if (opacity >= 240) d[i] = s[col];
      else if (opacity >= 16) d[i] = blendPixel(s[col], d[i], opacity, masks);
    }
  }
}
