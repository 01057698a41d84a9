// SPDX-License-Identifier: MIT
// Row kernels of the software drawing paths in the processor's vector instructions: SSE2 on every
// x86-64, AVX2 where the processor has it (chosen at run time). Every kernel writes exactly the
// pixels the portable loops write, rounding quirks included; the portable loops stay the reference
// and the only path on other processors.
#pragma once
#include <cstdint>

#include "graphics/pixel_blend.h"

// How blendRow treats a source pixel of opacity o (255 for a row without opacities): o is first
// scaled to (o * scale) >> 8; from copyFrom up the source is copied, from blendFrom up it is
// blended (blendPixel), below that the destination stays.
struct BlendRule {
  uint32_t scale = 256;     // 1..256; 256 keeps the opacity
  uint32_t copyFrom = 240;  // 256: never copied
  uint32_t blendFrom = 16;  // 1..256
};

// The blended fill at alpha 1..254: each channel becomes
// (((d & mask) * (255 - alpha) + value * alpha) >> 8) & mask.
struct TintRule {
  uint32_t alpha = 0;
  uint32_t r = 0;  // the fill's channel values in place; each inside its mask
  uint32_t g = 0;
  uint32_t b = 0;
};

// Each kernel works on n >= 0 pixels of one row, any n. Source and destination never overlap.
struct PixelRowOps {
  // alpha may be null: every pixel then has opacity 255.
  void (*blendRow)(uint16_t* d, const uint16_t* s, const uint8_t* alpha, int n,
                   const BlendRule& rule, const ChannelMasks& m);
  // addPixel where the source is not 0.
  void (*addRow)(uint16_t* d, const uint16_t* s, int n, const ChannelMasks& m);
  // Source pixels of value 0 leave the destination, others are copied.
  void (*keyedCopyRow)(uint16_t* d, const uint16_t* s, int n);
  // Each channel becomes (((d & mask) * keep) >> 8) & mask; keep is 0..255.
  void (*darkenRow)(uint16_t* d, int n, uint32_t keep, const ChannelMasks& m);
  void (*tintRow)(uint16_t* d, int n, const TintRule& rule, const ChannelMasks& m);

  int lanes;  // pixels a step; a shorter row goes through scratch rows
  // The kernels of a narrower instruction set for rows shorter than lanes, or null.
  const PixelRowOps* (*narrower)();
};

// The kernels for rows of `width` pixels: the narrower ones when the rows are too short for
// these. Chosen once per drawing, not per row.
inline const PixelRowOps& rowsFor(const PixelRowOps& rows, int width) {
  const PixelRowOps* narrow = width < rows.lanes && rows.narrower ? rows.narrower() : nullptr;
  return narrow ? *narrow : rows;
}

enum class PixelPath { Portable, Sse2, Avx2 };

bool pixelPathAvailable(PixelPath path);
// Drawing takes this path from now on; a path this processor lacks is refused (false). At start
// the widest available path is chosen. Tests and benchmarks switch to compare paths.
bool selectPixelPath(PixelPath path);
PixelPath selectedPixelPath();
const char* pixelPathName(PixelPath path);  // "portable", "sse2", "avx2"

// The chosen path's kernels, or null when drawing takes the portable loops: on the portable path,
// and for channel layouts the kernels do not handle (each mask must be one run of 1 to 7 bits
// within the low 16).
const PixelRowOps* fastPixelRows(const ChannelMasks& m);
// The same for kernels that do not look at channels (keyedCopyRow).
const PixelRowOps* fastPixelRows();

// The kernel tables; null when the build has no such path (another processor).
const PixelRowOps* sse2PixelRows();
const PixelRowOps* avx2PixelRows();
