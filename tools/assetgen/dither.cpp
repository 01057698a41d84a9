// SPDX-License-Identifier: MIT
// Ordered (Bayer 8x8) dither to the 5-6-5 levels of the game's display.
#include "dither.h"

#include <algorithm>
#include <cmath>

namespace {

// Thresholds are looked up by row and column, each taken & 7, so the 8 x 8 pattern tiles the
// picture.
constexpr int kBayer[8][8] = {{0, 32, 8, 40, 2, 34, 10, 42},  {48, 16, 56, 24, 50, 18, 58, 26},
                              {12, 44, 4, 36, 14, 46, 6, 38}, {60, 28, 52, 20, 62, 30, 54, 22},
                              {3, 35, 11, 43, 1, 33, 9, 41},  {51, 19, 59, 27, 49, 17, 57, 25},
                              {15, 47, 7, 39, 13, 45, 5, 37}, {63, 31, 55, 23, 61, 29, 53, 21}};

// One channel: `bits` of precision, the threshold t in [0, 1).
float quantise(float v, int bits, float t, Levels levels) {
  // top is the highest level: 31 for 5 bits, 63 for 6. Example at 5 bits: byte 128 gives 128 * 31
  // / 255 = 15.56, so q is 15 where t < 0.44 and 16 elsewhere.
  const int top = (1 << bits) - 1;
  const int byte = toByte(v);
  int q = std::min(top, static_cast<int>(std::floor(
                            static_cast<float>(byte) * static_cast<float>(top) / 255.0f + t)));
  // A channel the game would keep above zero stays above zero (keyed pictures rely on it).
  const int truncated = byte >> (8 - bits);
  // Example: byte 8 truncates to 1, but it floors to 0 where t < 0.03; q is raised to 1 there.
  if (truncated > 0) q = std::max(q, 1);
  const int shift = 8 - bits;
  // Exact widens q = 16 at 5 bits to 128 | 4 = 132. Centre sets only the half-step bit, so q = 15
  // stores 124 rather than 123.
  int stored = levels == Levels::Exact ? (q << shift) | (q >> (bits - shift))
                                       : (q << shift) | (1 << (shift - 1));
  // Centre would store 4 for q = 0; only a pure zero byte is kept at 0.
  if (levels == Levels::Centre && q == 0 && byte == 0) stored = 0;
  return static_cast<float>(stored) / 255.0f;
}

}  // namespace

Image ditherTo565(const Image& img, int frameHeight, Levels levels) {
  Image out = img;
  // The max keeps the modulo defined for a frameHeight of 0 or less. y % period restarts the
  // pattern at each frame's top, so with 24-row frames, row 24 takes table row 0 again.
  const int period = std::max(1, frameHeight);
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float t = (static_cast<float>(kBayer[(y % period) & 7][x & 7]) + 0.5f) / 64.0f;
      Rgba& c = out.at(x, y);
      c.r = quantise(c.r, 5, t, levels);
      c.g = quantise(c.g, 6, t, levels);
      c.b = quantise(c.b, 5, t, levels);
    }
  return out;
}

Image truncatedTo565(const Image& img) {
  Image out = img;
  auto cut = [](float v, int bits) {
    const int shift = 8 - bits;
    const int q = toByte(v) >> shift;
    return static_cast<float>((q << shift) | (q >> (bits - shift))) / 255.0f;
  };
  // There is no threshold here, and alpha is untouched. Bytes 128 to 135 all come back as 132 at 5
  // bits.
  for (Rgba& c : out.px) {
    c.r = cut(c.r, 5);
    c.g = cut(c.g, 6);
    c.b = cut(c.b, 5);
  }
  return out;
}
