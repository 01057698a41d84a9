// SPDX-License-Identifier: MIT
// The game's one rounding from a float position or size to whole pixels and steps.
#pragma once
#include <cmath>
#include <cstdint>
#include <limits>

// Nearest whole number, halves to even, held to the int32 range; NaN gives 0.
inline int32_t roundToInt(float v) {
  if (std::isnan(v)) return 0;
  const float r = std::nearbyint(v);
  if (r >= 2147483648.0f) return std::numeric_limits<int32_t>::max();
  if (r <= -2147483648.0f) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(r);
}
