// SPDX-License-Identifier: MIT
// Value noise: hashed lattice values blended with a quintic fade.
#include "noise.h"

#include <cmath>

namespace {

// Mixes the three lattice coordinates and the seed into one 32-bit value with wrapping unsigned
// multiplications, then xor-shifts so the high bits also reach the low bits that lattice keeps;
// negative coordinates convert modulo 2^32 and hash like any other.
uint32_t hash(int x, int y, int z, uint32_t seed) {
  uint32_t h = seed * 374761393u + static_cast<uint32_t>(x) * 668265263u +
               static_cast<uint32_t>(y) * 2246822519u + static_cast<uint32_t>(z) * 3266489917u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

// Keeps the low 16 bits and divides by 65535, so each corner value lies in [0, 1] with both ends
// reachable.
float lattice(int x, int y, int z, uint32_t seed) {
  return static_cast<float>(hash(x, y, z, seed) & 0xFFFF) / 65535.0f;
}

// Quintic fade: fade(0) = 0, fade(0.5) = 0.5, fade(1) = 1, with zero slope and curvature at both
// ends, so cells join without creases.
float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace

float valueNoise(float x, float y, uint32_t seed) { return valueNoise3(x, y, 0.0f, seed); }

float valueNoise3(float x, float y, float z, uint32_t seed) {
  // std::floor rather than truncation keeps negatives in the right cell: x = -0.3 gives ix = -1
  // and a fraction of 0.7.
  const float fx = std::floor(x), fy = std::floor(y), fz = std::floor(z);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy), iz = static_cast<int>(fz);
  const float tx = fade(x - fx), ty = fade(y - fy), tz = fade(z - fz);
  float v[2];
  for (int k = 0; k < 2; ++k) {
    const float a = lerp(lattice(ix, iy, iz + k, seed), lattice(ix + 1, iy, iz + k, seed), tx);
    const float b =
        lerp(lattice(ix, iy + 1, iz + k, seed), lattice(ix + 1, iy + 1, iz + k, seed), tx);
    v[k] = lerp(a, b, ty);
  }
  return lerp(v[0], v[1], tz);
}

// Each octave halves the weight, scales the coordinates by 2.03 and moves the seed by 101;
// dividing by the summed weights (0.9375 for four octaves) brings the total back into [0, 1].
float fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += valueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
    norm += amp;
    amp *= 0.5f;
    x *= 2.03f;
    y *= 2.03f;
  }
  return sum / norm;
}
