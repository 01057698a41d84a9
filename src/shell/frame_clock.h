// SPDX-License-Identifier: MIT
// The fixed-step clock: game logic advances in steps of exactly PERIOD_STEP milliseconds,
// whatever the frame rate.
#pragma once
#include <cstdint>

inline constexpr int PERIOD_STEP = 20;     // ms per update step: 50 steps per second
inline constexpr float MAX_ELAPSED = 100;  // ms counted at most per frame, after a stall or pause

// Adds elapsedMs (capped at MAX_ELAPSED) to the residue and takes whole steps out of it.
// Returns the number of steps to run now; the remainder below PERIOD_STEP stays in residualMs.
int takeSteps(float& residualMs, float elapsedMs);

// Milliseconds until the next step is due, at least 1 (for waiting between steps).
int msUntilNextStep(float residualMs);
