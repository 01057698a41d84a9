// The game's shared random generator and angle tables. The sequence of draws is part of the
// game's behaviour: boards, refills and effects replay exactly for a given seed.
#pragma once
#include <cstdint>

// The generator state. Starts at 125423; the entry point reseeds it from the tick count.
extern uint32_t RandSeed;

// Advances the state and returns the new state shifted right by 16 (signed, arithmetic).
inline int32_t randNext() {
  RandSeed = RandSeed * 214013u + 2531011u;
  return static_cast<int32_t>(RandSeed) >> 16;
}
// A draw kept to its low 15 bits: 0..32767.
inline int32_t rand15() { return randNext() & 0x7FFF; }
// A draw below n: (15-bit draw * n) >> 15.
inline int32_t randBelow(int32_t n) {
  return static_cast<int32_t>((static_cast<int64_t>(rand15()) * n) >> 15);
}

// Sine and cosine of k * 2pi / 256: angles are indices in 256ths of a turn.
extern float SinTable[256];
extern float CosTable[256];
void fillAngleTables();
