// SPDX-License-Identifier: MIT
// The opaque software path: a plain nearest-neighbour copy, for sprites without a surface.
#include <algorithm>

#include "graphics/blit_paths.h"

void blitOpaque(const BlitJob& job) {
  int64_t rowAcc = job.rowStart;
  for (int j = 0; j < job.height; ++j, rowAcc += job.yStep) {
    const uint16_t* s = job.src + static_cast<size_t>(rowAcc >> 16) * job.srcStride;
    uint16_t* d = job.dst + static_cast<size_t>(j) * job.dstStride;
    if (job.xStep == 0x10000) {  // unscaled: a straight row copy
      std::copy_n(s + (job.colStart >> 16), job.width, d);
      continue;
    }
    int64_t colAcc = job.colStart;
    for (int i = 0; i < job.width; ++i, colAcc += job.xStep) d[i] = s[colAcc >> 16];
  }
}
