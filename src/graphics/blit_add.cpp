// SPDX-License-Identifier: MIT
// The additive path: glows and sparks brighten what is under them.
#include "graphics/blit_paths.h"
#include "graphics/pixel_blend.h"

void blitAdd(const BlitJob& job) {
  const ChannelMasks masks = currentMasks();
  int64_t rowAcc = job.rowStart;
  for (int j = 0; j < job.height; ++j, rowAcc += job.yStep) {
    const uint16_t* s = job.src + static_cast<size_t>(rowAcc >> 16) * job.srcStride;
    uint16_t* d = job.dst + static_cast<size_t>(j) * job.dstStride;
    if (job.xStep == 0x10000) {  // unscaled: columns follow one another
      s += static_cast<size_t>(job.colStart >> 16);
      // Written as a select so the loop vectorises; black still leaves the destination.
      for (int i = 0; i < job.width; ++i) d[i] = s[i] != 0 ? addPixel(s[i], d[i], masks) : d[i];
      continue;
    }
    int64_t colAcc = job.colStart;
    for (int i = 0; i < job.width; ++i, colAcc += job.xStep) {
      const uint16_t p = s[colAcc >> 16];
      if (p != 0) d[i] = addPixel(p, d[i], masks);
    }
  }
}
