// SPDX-License-Identifier: MIT
#include "shell/game_random.h"

#include <cmath>
#include <numbers>

uint32_t RandSeed = 125423u;
float SinTable[256];
float CosTable[256];

// The values are computed in double precision and stored as float. Index 64 is a quarter turn.
void fillAngleTables() {
  for (int k = 0; k < 256; ++k) {
    double a = k * 2.0 * std::numbers::pi / 256.0;
    SinTable[k] = static_cast<float>(std::sin(a));
    CosTable[k] = static_cast<float>(std::cos(a));
  }
}
