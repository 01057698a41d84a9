// SPDX-License-Identifier: MIT
#include "shell/frame_clock.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameClock, StepsAndRemainder) {
  const struct {
    float residual, elapsed;
    int steps;
    float left;
  } cases[] = {
      {0, 45, 2, 5},                        // two steps, 5 ms carried
      {5, 15, 1, 0},                        // the carried 5 completes a step
      {0, 1000, 5, 0},                      // a stall counts 100 ms at most
      {15, 1000, 5, 15},                    // the cap applies to the new time only
      {0, 19.5f, 0, 19.5f}, {3, -7, 0, 3},  // a clock that went back adds nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.residual << " + " << c.elapsed);
    float residual = c.residual;
    EXPECT_EQ(takeSteps(residual, c.elapsed), c.steps);
    EXPECT_FLOAT_EQ(residual, c.left);
  }
}

TEST(FrameClock, WaitUntilTheNextStep) {
  EXPECT_EQ(msUntilNextStep(0), 20);
  EXPECT_EQ(msUntilNextStep(19.5f), 1);
  EXPECT_EQ(msUntilNextStep(5), 15);
}

}  // namespace
