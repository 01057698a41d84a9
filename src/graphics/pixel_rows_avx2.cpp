// SPDX-License-Identifier: MIT
// The row kernels in AVX2: sixteen pixels a step. Only the functions carry the instruction set
// (a target attribute), not the file, so nothing here runs unless the processor was asked first.
#include "graphics/pixel_rows.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>

// The attribute enables AVX2 only for the functions marked with it, so the rest of the build stays
// at its base instruction set; rowsOf hands out this table only after processorHasAvx2 reports
// support.
#define PIXEL_SIMD_TARGET __attribute__((target("avx2")))
#include "graphics/pixel_rows_simd.h"

namespace {

// Supplies the lane interface that pixel_rows_simd.h's kernels are written against: sixteen 16-bit
// lanes in one 256-bit register.
struct Avx2 {
  using Reg = __m256i;
  static constexpr int LANES = 16;

  PIXEL_SIMD_TARGET static Reg load(const uint16_t* p) {
    return _mm256_loadu_si256(reinterpret_cast<const Reg*>(p));
  }
  PIXEL_SIMD_TARGET static void store(uint16_t* p, Reg v) {
    _mm256_storeu_si256(reinterpret_cast<Reg*>(p), v);
  }
  // Reads exactly 16 opacity bytes and zero-extends each into a lane, so eachBlock's scratch row
  // of LANES bytes is enough for a short row.
  PIXEL_SIMD_TARGET static Reg loadBytes(const uint8_t* p) {
    return _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
  }
  PIXEL_SIMD_TARGET static Reg splat(uint32_t v) {
    return _mm256_set1_epi16(static_cast<short>(static_cast<uint16_t>(v)));
  }
  PIXEL_SIMD_TARGET static Reg bitAnd(Reg a, Reg b) { return _mm256_and_si256(a, b); }
  PIXEL_SIMD_TARGET static Reg bitOr(Reg a, Reg b) { return _mm256_or_si256(a, b); }
  PIXEL_SIMD_TARGET static Reg add(Reg a, Reg b) { return _mm256_add_epi16(a, b); }
  PIXEL_SIMD_TARGET static Reg sub(Reg a, Reg b) { return _mm256_sub_epi16(a, b); }
  // Unsigned high half of the 32-bit product: mulHigh(o << 8, scale) is (o * scale) >> 8, e.g. o =
  // 200, scale = 128 gives 100.
  PIXEL_SIMD_TARGET static Reg mulHigh(Reg a, Reg b) { return _mm256_mulhi_epu16(a, b); }
  PIXEL_SIMD_TARGET static Reg mulLow(Reg a, Reg b) { return _mm256_mullo_epi16(a, b); }
  PIXEL_SIMD_TARGET static Reg shr8(Reg a) { return _mm256_srli_epi16(a, 8); }
  PIXEL_SIMD_TARGET static Reg shl8(Reg a) { return _mm256_slli_epi16(a, 8); }
  // Arithmetic, so a negative blend difference keeps its sign: v = -500 becomes -2, the floor of
  // -500 / 256, as the portable shift gives.
  PIXEL_SIMD_TARGET static Reg sar8(Reg a) { return _mm256_srai_epi16(a, 8); }
  using Shift = __m128i;
  // The count sits in the low bits of an SSE register, the form _mm256_srl_epi16 and
  // _mm256_sll_epi16 take; every lane shifts by the same count.
  PIXEL_SIMD_TARGET static Shift shiftOf(int bits) { return _mm_cvtsi32_si128(bits); }
  PIXEL_SIMD_TARGET static Reg shrBy(Reg a, Shift bits) { return _mm256_srl_epi16(a, bits); }
  PIXEL_SIMD_TARGET static Reg shlBy(Reg a, Shift bits) { return _mm256_sll_epi16(a, bits); }
  PIXEL_SIMD_TARGET static Reg equal(Reg a, Reg b) { return _mm256_cmpeq_epi16(a, b); }
  // Signed compare; scaled opacities and the thresholds built from BlendRule stay within 0..255,
  // where signed order matches unsigned.
  PIXEL_SIMD_TARGET static Reg greater(Reg a, Reg b) { return _mm256_cmpgt_epi16(a, b); }
  PIXEL_SIMD_TARGET static Reg addSat(Reg a, Reg b) { return _mm256_adds_epu16(a, b); }
  PIXEL_SIMD_TARGET static Reg subSat(Reg a, Reg b) { return _mm256_subs_epu16(a, b); }
  // blendv chooses per byte by each byte's top bit; the masks here are all ones or all zeros per
  // 16-bit lane, so both bytes of a lane move together. blendv takes the clear-bit value first,
  // hence the swapped order.
  PIXEL_SIMD_TARGET static Reg select(Reg mask, Reg ifSet, Reg ifClear) {
    return _mm256_blendv_epi8(ifClear, ifSet, mask);
  }
  // testz returns nonzero only when mask AND mask is zero, that is, when no lane is true.
  PIXEL_SIMD_TARGET static bool none(Reg mask) { return _mm256_testz_si256(mask, mask) != 0; }
  // movemask gathers the top bit of all 32 bytes; -1 means every lane is all ones.
  PIXEL_SIMD_TARGET static bool all(Reg mask) { return _mm256_movemask_epi8(mask) == -1; }
  // Rows of 8 to 15 pixels take SSE2's two overlapping blocks rather than scratch rows.
  static const PixelRowOps* narrower() { return sse2PixelRows(); }
};

}  // namespace

const PixelRowOps* avx2PixelRows() { return &ROW_KERNELS<Avx2>; }

#else

// Without an x86 target there is no AVX2 table, so rowsOf never selects this path.
const PixelRowOps* avx2PixelRows() { return nullptr; }

#endif
