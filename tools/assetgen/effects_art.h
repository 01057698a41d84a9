// SPDX-License-Identifier: MIT
// Particle art: sparks, the splash, glows, lock chunks, flying cell plates, confetti, the
// diamond collector and the time-bar flash.
#pragma once
#include "output.h"

inline constexpr int TIMEBAR_W = 352;
inline constexpr int TIMEBAR_H = 24;

void makeEffectArt(Output& out);
