// SPDX-License-Identifier: MIT
// Helpers shared by the sprite's source files; not for other layers.
#pragma once
#include <algorithm>
#include <cstdint>

#include "graphics/sprite.h"

// The area of the sprite drawing may touch: its clip rectangle within its stored rows.
inline Rect drawableArea(const Sprite& s) {
  Rect r{std::max(s.clipLeft, 0), std::max(s.clipTop, 0), std::min(s.clipRight, s.width),
         std::min(s.clipBottom, s.height * s.frames)};
  return r;
}

// Pixels per row of a locked sprite.
inline size_t pixelStride(const Sprite& s) { return static_cast<size_t>(s.pitch) / 2; }

// Floor of a / b for b > 0, on 128-bit values so no product can overflow.
inline __int128 floorDiv(__int128 a, __int128 b) {
  __int128 q = a / b;
  if ((a % b != 0) && (a < 0)) --q;
  return q;
}
inline __int128 ceilDiv(__int128 a, __int128 b) { return -floorDiv(-a, b); }

// n / divisor for 0 <= n < 2^32 by one multiplication: with magic = ceil(2^64 / divisor),
// floor(n * magic / 2^64) is the exact quotient for every such n and every divisor below 2^32.
class QuickDivider {
 public:
  explicit QuickDivider(uint32_t divisor)
      : magic_(divisor > 1 ? UINT64_MAX / divisor + 1 : 0) {}  // 1 would need 2^64
  uint32_t operator()(uint32_t n) const {
    if (magic_ == 0) return n;
    return static_cast<uint32_t>((static_cast<unsigned __int128>(magic_) * n) >> 64);
  }

 private:
  uint64_t magic_;
};
