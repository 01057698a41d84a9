// SPDX-License-Identifier: MIT
// Choosing the row kernels: the widest instruction set the processor runs, unless a test or a
// benchmark asks for another.
#include "graphics/pixel_rows.h"

#include <bit>

namespace {

bool processorHasAvx2() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2") != 0;
#else
  return false;
#endif
}

const PixelRowOps* rowsOf(PixelPath path) {
  switch (path) {
    case PixelPath::Portable: return nullptr;
    case PixelPath::Sse2: return sse2PixelRows();
    case PixelPath::Avx2: return processorHasAvx2() ? avx2PixelRows() : nullptr;
  }
  return nullptr;
}

PixelPath widestPath() {
  if (rowsOf(PixelPath::Avx2)) return PixelPath::Avx2;
  if (rowsOf(PixelPath::Sse2)) return PixelPath::Sse2;
  return PixelPath::Portable;
}

struct Choice {
  PixelPath path;
  const PixelRowOps* rows;
};

// Made on first use, so no other start-up code can see it unset.
Choice& choice() {
  static Choice chosen{widestPath(), rowsOf(widestPath())};
  return chosen;
}

}  // namespace

bool pixelPathAvailable(PixelPath path) {
  return path == PixelPath::Portable || rowsOf(path) != nullptr;
}

bool selectPixelPath(PixelPath path) {
  if (!pixelPathAvailable(path)) return false;
  choice() = Choice{path, rowsOf(path)};
  return true;
}

PixelPath selectedPixelPath() { return choice().path; }

const char* pixelPathName(PixelPath path) {
  switch (path) {
    case PixelPath::Portable: return "portable";
    case PixelPath::Sse2: return "sse2";
    case PixelPath::Avx2: return "avx2";
  }
  return "?";
}

namespace {

// One run of 1 to 7 set bits within the low 16.
bool isNarrowField(uint32_t mask) {
  if (mask == 0 || mask > 0xFFFF) return false;
  const uint32_t field = mask >> std::countr_zero(mask);
  return (field & (field + 1)) == 0 && field < 0x80;
}

}  // namespace

const PixelRowOps* fastPixelRows(const ChannelMasks& m) {
  if (!isNarrowField(m.r) || !isNarrowField(m.g) || !isNarrowField(m.b)) return nullptr;
  return choice().rows;
}

const PixelRowOps* fastPixelRows() { return choice().rows; }
