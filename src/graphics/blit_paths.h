// SPDX-License-Identifier: MIT
// The software paths of the general blit, each in its own file (the vector ones share one). The
// caller has clipped the job to both the destination and the source frame, so the paths only walk
// it.
#pragma once
#include <cstddef>
#include <cstdint>

// Destination pixel (i, j) of the job, i < width and j < height, takes source column
// (colStart + i * xStep) >> 16 and row (rowStart + j * yStep) >> 16: 16.16 fixed point,
// nearest neighbour, relative to the source frame's origin.
struct BlitJob {
  uint16_t* dst = nullptr;         // the first destination pixel
  size_t dstStride = 0;            // in pixels
  const uint16_t* src = nullptr;   // the source frame's first pixel
  size_t srcStride = 0;            // in pixels
  const uint8_t* alpha = nullptr;  // the source frame's first opacity, or null
  size_t alphaStride = 0;
  int width = 0;
  int height = 0;
  int64_t colStart = 0;
  int64_t rowStart = 0;
  int64_t xStep = 0;
  int64_t yStep = 0;
};

// Opacity >= 240 copies, 16..239 blends, <= 15 leaves the destination.
void blitAlpha(const BlitJob& job);
// Source pixels of value 0 are skipped; others add channel by channel, saturating.
void blitAdd(const BlitJob& job);
// Every source pixel is copied.
void blitOpaque(const BlitJob& job);

// blitAlpha and blitAdd through the vector row kernels, with the same pixels as a result. The
// source must not overlap the destination.
struct PixelRowOps;
void blitAlphaRows(const BlitJob& job, const PixelRowOps& rows);
void blitAddRows(const BlitJob& job, const PixelRowOps& rows);
// The colour-keyed copy: source pixels of value 0 leave the destination.
void blitKeyedRows(const BlitJob& job, const PixelRowOps& rows);
