// SPDX-License-Identifier: MIT
// The shared rounding and the generator's step, against values worked out by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "shell/game_random.h"
#include "shell/rounding.h"

// The table fixes ties to the even neighbour (2.5 gives 2, -1.5 gives -2), clamps anything past
// the int32 range, infinity included, to the nearest bound, and maps NaN to 0.
TEST(Numbers, RoundToIntHalvesToEvenAndHoldsToTheIntRange) {
  const struct {
    float in;
    int32_t out;
  } cases[] = {
      {0.5f, 0},           {1.5f, 2},
      {2.5f, 2},           {-0.5f, 0},
      {-1.5f, -2},         {2.4999f, 2},
      {-2.6f, -3},         {1e10f, INT32_MAX},
      {-1e10f, INT32_MIN}, {std::numeric_limits<float>::infinity(), INT32_MAX},
      {std::nanf(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(roundToInt(c.in), c.out) << c.in;
}

TEST(Numbers, AStateOfOnesOwnDrawsAsTheSharedGeneratorDoes) {
  // 1 * 214013 + 2531011 = 2745024 = 0x0029E2C0, whose bits 16..30 are 0x29.
  EXPECT_EQ(randStep(1u), 2745024u);
  EXPECT_EQ(draw15(randStep(1u)), 41);
  // RandSeed is global, so it is saved and restored; with bounds 1, 8, 15 up to 344, the
  // state-taking randBelow must match the global draws and leave its state equal to RandSeed.
  const uint32_t saved = RandSeed;
  for (uint32_t seed : {0u, 1u, 125423u, 0xFFFFFFFFu}) {
    RandSeed = seed;
    uint32_t own = seed;
    for (int n = 0; n < 50; ++n) {
      const int32_t bound = 1 + n * 7;
      ASSERT_EQ(randBelow(own, bound), randBelow(bound)) << seed << " draw " << n;
    }
    EXPECT_EQ(own, RandSeed);
  }
  RandSeed = saved;
}
