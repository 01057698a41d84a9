#include <gtest/gtest.h>

#include "board_fixture.h"

TEST(BoardSmoke, SwapMakesLineAndScores) {
  TestBoard t({"0010", "2301", "3424"});
  t.click(2);
  t.click(3);  // 0 0 0 1 after the swap? no: 0 0 1 0 -> swapping 2 and 3 gives 0 0 0 1
  t.settle();
  ASSERT_EQ(t.screen.waves.size(), 1u);
}
