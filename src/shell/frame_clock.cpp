// SPDX-License-Identifier: MIT
#include "shell/frame_clock.h"

#include <cmath>

// The elapsed time is capped before it joins the residue: a residue of 15 ms plus a 30 ms frame
// makes 45, so two steps run and 5 ms carry over.
int takeSteps(float& residualMs, float elapsedMs) {
  if (elapsedMs > MAX_ELAPSED) elapsedMs = MAX_ELAPSED;
  if (!(elapsedMs > 0)) elapsedMs = 0;  // a clock that went back (or NaN) adds nothing
  residualMs += elapsedMs;
  int steps = 0;
  while (residualMs >= static_cast<float>(PERIOD_STEP)) {
    residualMs -= static_cast<float>(PERIOD_STEP);
    ++steps;
  }
  return steps;
}

int msUntilNextStep(float residualMs) {
  float left = static_cast<float>(PERIOD_STEP) - residualMs;
  int ms = static_cast<int>(std::ceil(left));
  // The wait is rounded up, so 14.5 ms left waits 15; the result is held to 1..PERIOD_STEP ms.
  return ms < 1 ? 1 : (ms > PERIOD_STEP ? PERIOD_STEP : ms);
}
