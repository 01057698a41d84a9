// SPDX-License-Identifier: MIT
// The game's shared random generator and angle tables. The sequence of draws is part of the
// game's behaviour: boards, refills and effects replay exactly for a given seed.
#pragma once
#include <cstdint>

// The generator state. Starts at 125423; the entry point reseeds it from the tick count.
extern uint32_t RandSeed;

// One step of the generator. Every random sequence of the game advances by this rule: RandSeed
// below, and the sound catalogue's own pick state.
inline constexpr uint32_t randStep(uint32_t state) { return state * 214013u + 2531011u; }
// The 15-bit draw a state gives: bits 16..30, 0..32767.
inline constexpr int32_t draw15(uint32_t state) {
  return static_cast<int32_t>((state >> 16) & 0x7FFF);
}
// A 15-bit draw scaled below n: (draw * n) >> 15.
inline constexpr int32_t scaleBelow(int32_t draw, int32_t n) {
  return static_cast<int32_t>((static_cast<int64_t>(draw) * n) >> 15);
}

// Advances the state and returns the new state shifted right by 16 (signed, arithmetic).
inline int32_t randNext() {
  RandSeed = randStep(RandSeed);
  return static_cast<int32_t>(RandSeed) >> 16;
}
// A draw kept to its low 15 bits: 0..32767.
inline int32_t rand15() { return randNext() & 0x7FFF; }
// A draw below n: (15-bit draw * n) >> 15.
inline int32_t randBelow(int32_t n) { return scaleBelow(rand15(), n); }
// The same draw from a generator state of the caller's own, which it advances.
inline int32_t randBelow(uint32_t& state, int32_t n) {
  state = randStep(state);
  return scaleBelow(draw15(state), n);
}

// Sine and cosine of k * 2pi / 256: angles are indices in 256ths of a turn.
extern float SinTable[256];
extern float CosTable[256];
void fillAngleTables();
