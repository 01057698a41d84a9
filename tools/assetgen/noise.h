// SPDX-License-Identifier: MIT
// Deterministic random numbers and value noise for procedural art (same output on every run).
#pragma once
#include <cstdint>

class Rng {
 public:
  explicit Rng(uint32_t seed) : state_(seed * 2654435761u + 1u) {}
  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  // Uniform in [0, 1).
  float uniform() { return static_cast<float>(next() >> 8) / 16777216.0f; }
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }

 private:
  uint32_t state_;
};

// Smooth value noise in [0, 1] on an integer lattice, with a per-use seed.
float valueNoise(float x, float y, uint32_t seed);
// Fractal sum of octaves of value noise, normalised to about [0, 1].
float fbm(float x, float y, uint32_t seed, int octaves = 5);
// 3-D value noise in [0, 1].
float valueNoise3(float x, float y, float z, uint32_t seed);
