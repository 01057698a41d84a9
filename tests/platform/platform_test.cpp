// SPDX-License-Identifier: MIT
#include "platform/messages.h"

#include <gtest/gtest.h>

TEST(Messages, MousePositionPacksSignedCoordinates) {
  // The cases include a negative x and a negative y, and each must come back from the packed value
  // with its sign.
  const struct { int x, y; } cases[] = {{0, 0}, {799, 599}, {-3, 12}, {5, -1}};
  for (auto c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    uint32_t lp = packMousePos(c.x, c.y);
    EXPECT_EQ(mouseX(lp), c.x);
    EXPECT_EQ(mouseY(lp), c.y);
  }
}
