// The row kernels written once over a register of 16-bit lanes. Only pixel_rows_sse2.cpp and
// pixel_rows_avx2.cpp include this, each after defining PIXEL_SIMD_TARGET (the function attribute
// that enables its instruction set, or nothing) and its lane type V with:
//   Reg, LANES; load, store, loadBytes (LANES bytes widened to lanes), splat; bitAnd, bitOr, add,
//   sub, mulHigh (high half, unsigned), mulLow, shr8, shl8 (logical); equal, greater (signed,
//   all ones where true); addSat, subSat (unsigned, saturating); select(mask, ifSet, ifClear);
//   none(mask), all(mask); narrower(), the kernels a row shorter than LANES goes to instead
//   (null: the scratch rows below).
// Everything sits in an unnamed namespace, so each instruction set keeps its own copy.
//
// Exactness: the portable loops work on 32-bit products. Here a product x * y of a 16-bit x and an
// 8-bit y is split into floor(x * y / 256) = mulHigh(x, y << 8) and its low byte
// mulLow(x, y) & 0xFF; sums and differences of products are rebuilt from these parts with their
// carries, and only the low 16 bits of each channel's result are kept, which is all the portable
// code keeps after its masks and the final 16-bit cast.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "graphics/pixel_rows.h"

#ifndef PIXEL_SIMD_TARGET
#error "define PIXEL_SIMD_TARGET before including pixel_rows_simd.h"
#endif

namespace {

// Copies bytes < 64 bytes with two fixed-size copies that overlap, not a library call.
PIXEL_SIMD_TARGET inline void copyShort(void* to, const void* from, size_t bytes) {
  auto* t = static_cast<uint8_t*>(to);
  const auto* f = static_cast<const uint8_t*>(from);
  if (bytes >= 32) {
    std::memcpy(t, f, 32);
    std::memcpy(t + bytes - 32, f + bytes - 32, 32);
  } else if (bytes >= 16) {
    std::memcpy(t, f, 16);
    std::memcpy(t + bytes - 16, f + bytes - 16, 16);
  } else if (bytes >= 8) {
    std::memcpy(t, f, 8);
    std::memcpy(t + bytes - 8, f + bytes - 8, 8);
  } else if (bytes >= 4) {
    std::memcpy(t, f, 4);
    std::memcpy(t + bytes - 4, f + bytes - 4, 4);
  } else if (bytes >= 2) {
    std::memcpy(t, f, 2);
    std::memcpy(t + bytes - 2, f + bytes - 2, 2);
  } else if (bytes == 1) {
    *t = *f;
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
  copyShort(dPad, d, count * sizeof(uint16_t));
  if (s) copyShort(sPad, s, count * sizeof(uint16_t));
  if (a) copyShort(aPad, a, count);
  V::store(dPad, block(dPad, s ? sPad : nullptr, a ? aPad : nullptr));
  copyShort(d, dPad, count * sizeof(uint16_t));
}

// blendChannel on every lane: a is the opacity, a8 the opacity << 8.
template <class V>
PIXEL_SIMD_TARGET inline typename V::Reg blendLanes(typename V::Reg s, typename V::Reg d,
                                                    typename V::Reg a, typename V::Reg a8,
                                                    typename V::Reg mask) {
  using R = typename V::Reg;
  const R lowByte = V::splat(0xFF);
  const R sm = V::bitAnd(s, mask);
  const R dm = V::bitAnd(d, mask);
  // floor((sm * a - dm * a) / 256): the difference of the high parts, less one where the
  // low bytes borrow.
  const R high = V::sub(V::mulHigh(sm, a8), V::mulHigh(dm, a8));
  const R sLow = V::bitAnd(V::mulLow(sm, a), lowByte);
  const R dLow = V::bitAnd(V::mulLow(dm, a), lowByte);
  const R borrow = V::greater(dLow, sLow);  // -1 where it borrows
  return V::add(V::bitAnd(V::add(high, borrow), mask), dm);
}

template <class V>
struct BlendBlock {
  using R = typename V::Reg;
  R r, g, b, opaque, scale, copyBelow, blendBelow;

  PIXEL_SIMD_TARGET BlendBlock(const BlendRule& rule, const ChannelMasks& m)
      : r(V::splat(m.r)),
        g(V::splat(m.g)),
        b(V::splat(m.b)),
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
    const R o8 = V::shl8(o);
    const R mixed = V::bitOr(V::bitOr(blendLanes<V>(sv, dv, o, o8, r), blendLanes<V>(sv, dv, o, o8, g)),
                             blendLanes<V>(sv, dv, o, o8, b));
    return V::select(copied, sv, V::select(drawn, mixed, dv));
  }
};

template <class V>
PIXEL_SIMD_TARGET void blendRow(uint16_t* d, const uint16_t* s, const uint8_t* alpha, int n,
                                const BlendRule& rule, const ChannelMasks& m) {
  if (n < V::LANES && V::narrower()) return V::narrower()->blendRow(d, s, alpha, n, rule, m);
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
  if (n < V::LANES && V::narrower()) return V::narrower()->addRow(d, s, n, m);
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
  if (n < V::LANES && V::narrower()) return V::narrower()->keyedCopyRow(d, s, n);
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
  if (n < V::LANES && V::narrower()) return V::narrower()->darkenRow(d, n, keep, m);
  eachBlock<V>(d, nullptr, nullptr, n, DarkenBlock<V>(keep, m));
}

template <class V>
struct TintBlock {
  using R = typename V::Reg;
  struct Channel {
    R mask, addHigh, addLow;  // the addend as add >> 8 and add & 0xFF
  };
  Channel r, g, b;
  R keep, keep8;

  PIXEL_SIMD_TARGET static Channel channelOf(uint32_t mask, uint32_t add) {
    return Channel{V::splat(mask), V::splat(add >> 8), V::splat(add & 0xFF)};
  }

  PIXEL_SIMD_TARGET TintBlock(const TintRule& rule, const ChannelMasks& m)
      : r(channelOf(m.r, rule.addR)),
        g(channelOf(m.g, rule.addG)),
        b(channelOf(m.b, rule.addB)),
        keep(V::splat(rule.keep)),
        keep8(V::splat(rule.keep << 8)) {}

  // ((t * keep + add) >> 8) & mask, from the parts of t * keep and of add.
  PIXEL_SIMD_TARGET R channel(R p, const Channel& c) const {
    const R t = V::bitAnd(p, c.mask);
    const R low = V::bitAnd(V::mulLow(t, keep), V::splat(0xFF));
    const R carry = V::shr8(V::add(low, c.addLow));
    return V::bitAnd(V::add(V::add(V::mulHigh(t, keep8), c.addHigh), carry), c.mask);
  }

  PIXEL_SIMD_TARGET R operator()(const uint16_t* d, const uint16_t*, const uint8_t*) const {
    const R p = V::load(d);
    return V::bitOr(V::bitOr(channel(p, r), channel(p, g)), channel(p, b));
  }
};

template <class V>
PIXEL_SIMD_TARGET void tintRow(uint16_t* d, int n, const TintRule& rule, const ChannelMasks& m) {
  if (n < V::LANES && V::narrower()) return V::narrower()->tintRow(d, n, rule, m);
  eachBlock<V>(d, nullptr, nullptr, n, TintBlock<V>(rule, m));
}

template <class V>
const PixelRowOps ROW_KERNELS{&blendRow<V>, &addRow<V>, &keyedCopyRow<V>, &darkenRow<V>,
                              &tintRow<V>};

}  // namespace
