// SPDX-License-Identifier: MIT
// The row kernels written once over a register of 16-bit lanes. Only pixel_rows_sse2.cpp and
// pixel_rows_avx2.cpp include this, each after defining PIXEL_SIMD_TARGET (the function attribute
// that enables its instruction set, or nothing) and its lane type V with:
//   Reg, LANES; load, store, loadBytes (LANES bytes widened to lanes), splat; bitAnd, bitOr, add,
//   sub, mulHigh (high half, unsigned), mulLow, shr8, shl8 (logical), sar8 (arithmetic),
//   Shift, shiftOf(bits), shrBy, shlBy (by a Shift, logical); equal, greater (signed,
//   all ones where true); addSat, subSat (unsigned, saturating); select(mask, ifSet, ifClear);
//   none(mask), all(mask); narrower, the table's narrower (see PixelRowOps).
// Everything sits in an unnamed namespace, so each instruction set keeps its own copy.
//
// Exactness: the portable loops work on 32-bit products with the channels in place. Darkening
// splits its product x * keep of a 16-bit x and an 8-bit keep as floor(x * keep / 256) =
// mulHigh(x, keep << 8), which is all it keeps. The blend and the blended fill shift each channel
// down to its field value f (at most 7 bits: fastPixelRows sends other layouts to the portable
// loops); there every product of a field and an opacity fits a 16-bit lane, and the bits the
// portable code keeps after its shifts, masks and final 16-bit cast are exactly the field-level
// result shifted back up (see each kernel).
#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/pixel_rows.h"

#ifndef PIXEL_SIMD_TARGET
#error "define PIXEL_SIMD_TARGET before including pixel_rows_simd.h"
#endif

namespace {

// Copies bytes < 2 * CHUNK bytes with two fixed-size copies that overlap, not a library call.
template <size_t CHUNK>
PIXEL_SIMD_TARGET inline void copyShort(void* to, const void* from, size_t bytes) {
  auto* t = static_cast<uint8_t*>(to);
  const auto* f = static_cast<const uint8_t*>(from);
  if constexpr (CHUNK == 1) {
    if (bytes == 1) *t = *f;
  } else if (bytes >= CHUNK) {
    std::memcpy(t, f, CHUNK);
    std::memcpy(t + bytes - CHUNK, f + bytes - CHUNK, CHUNK);
  } else {
    copyShort<CHUNK / 2>(to, from, bytes);
  }
}

// Writes block(d, s, a), the new value of LANES destination pixels, over a row of n pixels (s
// and a may be null). A row of LANES or more ends with a block that overlaps the one before it:
// it is worked out first, from the untouched destination, and stored last, so its pixels get the
// values the earlier block gave them. A shorter row goes through scratch rows of full width.
// Nothing outside the row is read or written.
template <class V, class Block>
PIXEL_SIMD_TARGET inline void eachBlock(uint16_t* d, const uint16_t* s, const uint8_t* a, int n,
                                        const Block& block) {
  using R = typename V::Reg;
  if (n >= V::LANES) {
    const int last = n - V::LANES;
    const R lastBlock = block(d + last, s ? s + last : nullptr, a ? a + last : nullptr);
    for (int i = 0; i < last; i += V::LANES)
      V::store(d + i, block(d + i, s ? s + i : nullptr, a ? a + i : nullptr));
    V::store(d + last, lastBlock);
    return;
  }
  if (n <= 0) return;
  const size_t count = static_cast<size_t>(n);
  uint16_t dPad[V::LANES] = {};
  uint16_t sPad[V::LANES] = {};
  uint8_t aPad[V::LANES] = {};
  constexpr size_t CHUNK = V::LANES;  // a row of under LANES pixels has under 2 * LANES bytes
  copyShort<CHUNK>(dPad, d, count * sizeof(uint16_t));
  if (s) copyShort<CHUNK>(sPad, s, count * sizeof(uint16_t));
  if (a) copyShort<CHUNK>(aPad, a, count);
  V::store(dPad, block(dPad, s ? sPad : nullptr, a ? aPad : nullptr));
  copyShort<CHUNK>(d, dPad, count * sizeof(uint16_t));
}

// A channel as its field: shift = the mask's lowest bit, max = mask >> shift (all ones).
template <class V>
struct Field {
  typename V::Reg max;
  typename V::Shift shift;

  PIXEL_SIMD_TARGET explicit Field(uint32_t mask)
      : max(V::splat(mask >> std::countr_zero(mask))), shift(V::shiftOf(std::countr_zero(mask))) {}

  PIXEL_SIMD_TARGET typename V::Reg of(typename V::Reg p) const {
    return V::bitAnd(V::shrBy(p, shift), max);
  }
};

// blendChannel on every lane, at opacity a. With sm = x << k and dm = y << k (field values x and
// y), (sm - dm) * a is v << k for v = (x - y) * a, |v| < 2^15; the portable code keeps bits
// k.. of (v << k) >> 8, which are bits 8.. of v, then adds dm: ((v >> 8) & max) + y, shifted up.
// A carry out of the field lands in the next channel's lowest bit, as it does there.
template <class V>
PIXEL_SIMD_TARGET inline typename V::Reg blendLanes(typename V::Reg s, typename V::Reg d,
                                                    typename V::Reg a, const Field<V>& f) {
  const typename V::Reg y = f.of(d);
  const typename V::Reg v = V::mulLow(V::sub(f.of(s), y), a);
  return V::shlBy(V::add(V::bitAnd(V::sar8(v), f.max), y), f.shift);
}

template <class V>
struct BlendBlock {
  using R = typename V::Reg;
  Field<V> r, g, b;
  R opaque, scale, copyBelow, blendBelow;

  PIXEL_SIMD_TARGET BlendBlock(const BlendRule& rule, const ChannelMasks& m)
      : r(m.r),
        g(m.g),
        b(m.b),
        opaque(V::splat(255)),
        scale(V::splat(rule.scale)),
        copyBelow(V::splat(rule.copyFrom - 1)),
        blendBelow(V::splat(rule.blendFrom - 1)) {}

  PIXEL_SIMD_TARGET R operator()(const uint16_t* d, const uint16_t* s, const uint8_t* a) const {
    R o = a ? V::loadBytes(a) : opaque;
    o = V::mulHigh(V::shl8(o), scale);  // (o * scale) >> 8
    const R drawn = V::greater(o, blendBelow);
    const R dv = V::load(d);
    if (V::none(drawn)) return dv;
    const R sv = V::load(s);
    const R copied = V::greater(o, copyBelow);
    if (V::all(copied)) return sv;
    const R mixed = V::bitOr(V::bitOr(blendLanes<V>(sv, dv, o, r), blendLanes<V>(sv, dv, o, g)),
                             blendLanes<V>(sv, dv, o, b));
    return V::select(copied, sv, V::select(drawn, mixed, dv));
  }
};

template <class V>
PIXEL_SIMD_TARGET void blendRow(uint16_t* d, const uint16_t* s, const uint8_t* alpha, int n,
                                const BlendRule& rule, const ChannelMasks& m) {
  eachBlock<V>(d, s, alpha, n, BlendBlock<V>(rule, m));
}

template <class V>
struct AddBlock {
  using R = typename V::Reg;
  R r, g, b;

  PIXEL_SIMD_TARGET explicit AddBlock(const ChannelMasks& m)
      : r(V::splat(m.r)), g(V::splat(m.g)), b(V::splat(m.b)) {}

  // min(sm + dm, mask): a sum past 16 bits saturates, which is past the mask as well.
  PIXEL_SIMD_TARGET static R sumLanes(R s, R d, R mask) {
    const R sum = V::addSat(V::bitAnd(s, mask), V::bitAnd(d, mask));
    return V::sub(sum, V::subSat(sum, mask));
  }

  PIXEL_SIMD_TARGET R operator()(const uint16_t* d, const uint16_t* s, const uint8_t*) const {
    const R sv = V::load(s);
    const R dv = V::load(d);
    const R sum = V::bitOr(V::bitOr(sumLanes(sv, dv, r), sumLanes(sv, dv, g)), sumLanes(sv, dv, b));
    return V::select(V::equal(sv, V::splat(0)), dv, sum);
  }
};

template <class V>
PIXEL_SIMD_TARGET void addRow(uint16_t* d, const uint16_t* s, int n, const ChannelMasks& m) {
  eachBlock<V>(d, s, nullptr, n, AddBlock<V>(m));
}

template <class V>
struct KeyedCopyBlock {
  PIXEL_SIMD_TARGET typename V::Reg operator()(const uint16_t* d, const uint16_t* s,
                                               const uint8_t*) const {
    const typename V::Reg sv = V::load(s);
    return V::bitOr(sv, V::bitAnd(V::equal(sv, V::splat(0)), V::load(d)));
  }
};

template <class V>
PIXEL_SIMD_TARGET void keyedCopyRow(uint16_t* d, const uint16_t* s, int n) {
  eachBlock<V>(d, s, nullptr, n, KeyedCopyBlock<V>());
}

template <class V>
struct DarkenBlock {
  using R = typename V::Reg;
  R r, g, b, keep8;

  PIXEL_SIMD_TARGET DarkenBlock(uint32_t keep, const ChannelMasks& m)
      : r(V::splat(m.r)), g(V::splat(m.g)), b(V::splat(m.b)), keep8(V::splat(keep << 8)) {}

  PIXEL_SIMD_TARGET R channel(R p, R mask) const {
    return V::bitAnd(V::mulHigh(V::bitAnd(p, mask), keep8), mask);
  }

  PIXEL_SIMD_TARGET R operator()(const uint16_t* d, const uint16_t*, const uint8_t*) const {
    const R p = V::load(d);
    return V::bitOr(V::bitOr(channel(p, r), channel(p, g)), channel(p, b));
  }
};

template <class V>
PIXEL_SIMD_TARGET void darkenRow(uint16_t* d, int n, uint32_t keep, const ChannelMasks& m) {
  eachBlock<V>(d, nullptr, nullptr, n, DarkenBlock<V>(keep, m));
}

// The blended fill. With d's field value x and the fill's y (q = y << k), the portable sum
// (x << k) * keep + q * alpha is w << k for w = x * keep + y * alpha < 255 * 128; it keeps bits
// k.. of (w << k) >> 8, which are w >> 8 (never above max), shifted up.
template <class V>
struct TintBlock {
  using R = typename V::Reg;
  struct Channel {
    Field<V> field;
    R add;  // y * alpha
  };
  Channel r, g, b;
  R keep;

  PIXEL_SIMD_TARGET static Channel channelOf(uint32_t mask, uint32_t value, uint32_t alpha) {
    return Channel{Field<V>(mask), V::splat((value >> std::countr_zero(mask)) * alpha)};
  }

  PIXEL_SIMD_TARGET TintBlock(const TintRule& rule, const ChannelMasks& m)
      : r(channelOf(m.r, rule.r, rule.alpha)),
        g(channelOf(m.g, rule.g, rule.alpha)),
        b(channelOf(m.b, rule.b, rule.alpha)),
        keep(V::splat(255 - rule.alpha)) {}

  PIXEL_SIMD_TARGET R channel(R p, const Channel& c) const {
    const R w = V::add(V::mulLow(c.field.of(p), keep), c.add);
    return V::shlBy(V::shr8(w), c.field.shift);
  }

  PIXEL_SIMD_TARGET R operator()(const uint16_t* d, const uint16_t*, const uint8_t*) const {
    const R p = V::load(d);
    return V::bitOr(V::bitOr(channel(p, r), channel(p, g)), channel(p, b));
  }
};

template <class V>
PIXEL_SIMD_TARGET void tintRow(uint16_t* d, int n, const TintRule& rule, const ChannelMasks& m) {
  eachBlock<V>(d, nullptr, nullptr, n, TintBlock<V>(rule, m));
}

template <class V>
const PixelRowOps ROW_KERNELS{&blendRow<V>, &addRow<V>, &keyedCopyRow<V>, &darkenRow<V>,
                              &tintRow<V>,  V::LANES,   V::narrower};

}  // namespace
