// SPDX-License-Identifier: MIT
// The row kernels in SSE2, which every x86-64 processor has: eight pixels a step.
#include "graphics/pixel_rows.h"

#if defined(__SSE2__)
#include <emmintrin.h>

#define PIXEL_SIMD_TARGET
#include "graphics/pixel_rows_simd.h"

namespace {

// The same lane interface with eight 16-bit lanes in a 128-bit register; no target attribute is
// needed because the build already enables SSE2 wherever __SSE2__ is defined.
struct Sse2 {
  using Reg = __m128i;
  static constexpr int LANES = 8;

  static Reg load(const uint16_t* p) { return _mm_loadu_si128(reinterpret_cast<const Reg*>(p)); }
  static void store(uint16_t* p, Reg v) { _mm_storeu_si128(reinterpret_cast<Reg*>(p), v); }
  // Loads only the low 8 bytes and interleaves them with zeros, widening each opacity to a 16-bit
  // lane without reading past the LANES bytes eachBlock supplies.
  static Reg loadBytes(const uint8_t* p) {
    return _mm_unpacklo_epi8(_mm_loadl_epi64(reinterpret_cast<const Reg*>(p)), _mm_setzero_si128());
  }
  static Reg splat(uint32_t v) {
    return _mm_set1_epi16(static_cast<short>(static_cast<uint16_t>(v)));
  }
  static Reg bitAnd(Reg a, Reg b) { return _mm_and_si128(a, b); }
  static Reg bitOr(Reg a, Reg b) { return _mm_or_si128(a, b); }
  static Reg add(Reg a, Reg b) { return _mm_add_epi16(a, b); }
  static Reg sub(Reg a, Reg b) { return _mm_sub_epi16(a, b); }
  static Reg mulHigh(Reg a, Reg b) { return _mm_mulhi_epu16(a, b); }
  static Reg mulLow(Reg a, Reg b) { return _mm_mullo_epi16(a, b); }
  static Reg shr8(Reg a) { return _mm_srli_epi16(a, 8); }
  static Reg shl8(Reg a) { return _mm_slli_epi16(a, 8); }
  static Reg sar8(Reg a) { return _mm_srai_epi16(a, 8); }
  using Shift = __m128i;
  static Shift shiftOf(int bits) { return _mm_cvtsi32_si128(bits); }
  static Reg shrBy(Reg a, Shift bits) { return _mm_srl_epi16(a, bits); }
  static Reg shlBy(Reg a, Shift bits) { return _mm_sll_epi16(a, bits); }
  static Reg equal(Reg a, Reg b) { return _mm_cmpeq_epi16(a, b); }
  static Reg greater(Reg a, Reg b) { return _mm_cmpgt_epi16(a, b); }
  static Reg addSat(Reg a, Reg b) { return _mm_adds_epu16(a, b); }
  static Reg subSat(Reg a, Reg b) { return _mm_subs_epu16(a, b); }
  // SSE2 has no byte blend, so the choice is built from AND, ANDNOT and OR; this needs each mask
  // lane to be all ones or all zeros, as equal and greater produce.
  static Reg select(Reg mask, Reg ifSet, Reg ifClear) {
    return _mm_or_si128(_mm_and_si128(mask, ifSet), _mm_andnot_si128(mask, ifClear));
  }
  // movemask takes the top bit of each of the 16 bytes: 0 means no lane is set, and 0xFFFF means
  // all eight lanes are.
  static bool none(Reg mask) { return _mm_movemask_epi8(mask) == 0; }
  static bool all(Reg mask) { return _mm_movemask_epi8(mask) == 0xFFFF; }
  // No narrower table, so rows under eight pixels go through eachBlock's zero-padded scratch rows.
  static const PixelRowOps* narrower() { return nullptr; }
};

}  // namespace

const PixelRowOps* sse2PixelRows() { return &ROW_KERNELS<Sse2>; }

#else

// A build without SSE2 has no table, so pixelPathAvailable refuses this path.
const PixelRowOps* sse2PixelRows() { return nullptr; }

#endif
