// SPDX-License-Identifier: MIT
// A cube game whose board has only teleport or raduga moves, played through the game screen: the
// hint shows the move after ten idle seconds, the level is not handed out as won, and the move the
// hint shows scores when the player makes it.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game_fixture.h"

namespace {

class DeadBoard : public GameScreenTest {
 protected:
  void click(int cell) {
    const uint32_t at = static_cast<uint32_t>(screen->board.centreX(cell)) |
                        static_cast<uint32_t>(screen->board.centreY(cell)) << 16;
    screen->mouseMove(0, at);
    screen->keyDown(1, at);
    screen->keyUp(1, at);
  }
};

TEST_F(DeadBoard, OnlySpecialMovesLeftGetAHintAndTheCubeLevelGoesOn) {
  const std::vector<std::string> boards[] = {
      {"0012", "0321", "123a"},  // a teleport plok of kind 0 completes the square
      {"0012", "0R21", "1232"},  // the raduga plok takes the 0 above it
  };
  for (const std::vector<std::string>& rows : boards) {
    SCOPED_TRACE(testing::PrintToString(rows));
    screen = makeScreen();
    screen->startCube();
    enterLevel(*screen);
    Board& b = screen->board;
    b.applyLevelMap(mapFromText(rows), "only specials");
    b.mode = MODE_CUBE;
    b.applyLocks();
    b.plokAllowed = {1, 1, 1, 1, 0, 0, 0, 0, 0, 0};
    const int m = b.findMove();
    ASSERT_NE(m, 0);
    const int picked = m / 1000, target = m % 1000;

    for (int s = 0; s < 520; ++s) screen->update(20);  // ten idle seconds and a little more
    EXPECT_FALSE(b.levelFinished);
    EXPECT_LT(screen->progress, static_cast<float>(screen->progressTarget));
    EXPECT_NE(b.plokAt(target)->hintState, 0);

    const int scoreBefore = screen->score;
    click(picked);
    click(target);
    for (int s = 0; s < 300; ++s) {
      screen->update(20);
      if (b.lastStepStill || b.levelFinished) break;
    }
    EXPECT_GT(screen->score, scoreBefore);
  }
}

}  // namespace
