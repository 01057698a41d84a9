// SPDX-License-Identifier: MIT
// Per-pixel arithmetic shared by the software drawing paths. Channels stay in place inside the
// 16-bit pixel: every operation works on the masked bits without shifting channels down.
#pragma once
#include <algorithm>
#include <cstdint>

#include "graphics/graph.h"

struct ChannelMasks {
  uint32_t r;
  uint32_t g;
  uint32_t b;
};

inline ChannelMasks currentMasks() {
  return {currentPixelFormat.rMask, currentPixelFormat.gMask, currentPixelFormat.bMask};
}

// One channel of the blend: the difference scaled by a / 256 (arithmetic shift), masked, then
// added to the destination's channel. A darker source leaves a carry in the bit just above the
// channel, which the OR of the parts keeps: the blend has always looked this way.
inline uint32_t blendChannel(uint32_t s, uint32_t d, int32_t a, uint32_t mask) {
  const int32_t sm = static_cast<int32_t>(s & mask);
  const int32_t dm = static_cast<int32_t>(d & mask);
  return (static_cast<uint32_t>(((sm - dm) * a) >> 8) & mask) + static_cast<uint32_t>(dm);
}

// Source s over destination d at opacity a (0..255).
inline uint16_t blendPixel(uint32_t s, uint32_t d, int32_t a, const ChannelMasks& m) {
  return static_cast<uint16_t>(blendChannel(s, d, a, m.r) | blendChannel(s, d, a, m.g) |
                               blendChannel(s, d, a, m.b));
}

// Each channel the sum of both, held at the channel's maximum.
inline uint16_t addPixel(uint32_t s, uint32_t d, const ChannelMasks& m) {
  auto part = [&](uint32_t mask) { return std::min((s & mask) + (d & mask), mask); };
  return static_cast<uint16_t>(part(m.r) | part(m.g) | part(m.b));
}
