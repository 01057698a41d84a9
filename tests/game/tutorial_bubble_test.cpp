// SPDX-License-Identifier: MIT
// The tutorial's bubble on the board of every level the game ships (quest, puzzle, action and
// cube): for a page at any cell, and for the time page, it stands on screen, beside the cells and
// clear of the time bar, and its ring goes round the cell (or the bar) it talks about.
#include <string>
#include <vector>

#include "game/bubble_place.h"
#include "game/game_layout.h"
#include "game/tutorial_box.h"
#include "game_fixture.h"

namespace {

struct Levels {
  BoardMode mode;
  int first, last;
};
constexpr Levels SHIPPED[] = {
    {MODE_QUEST, 1, 40}, {MODE_PUZZLE, 1, 43}, {MODE_ACTION, 1, 1}, {MODE_CUBE, 1, 1}};

std::string describe(const ControlBox& b) {
  return "(" + std::to_string(b.left) + "," + std::to_string(b.top) + ")-(" +
         std::to_string(b.right) + "," + std::to_string(b.bottom) + ")";
}

class TutorialBubble : public GameScreenTest {};

TEST_F(TutorialBubble, StandsBesideTheCellsAndClearOfTheTimeBarOnEveryLevel) {
  GameScreen& g = *screen;
  const Control* barControl = g.findChild("timebar");
  ASSERT_NE(barControl, nullptr);
  const ControlBox bar = barControl->focusBox();
  ASSERT_GT(bar.right, bar.left);
  GameTutorialBox box(g);
  int levels = 0;
  for (const Levels& set : SHIPPED) {
    for (int n = set.first; n <= set.last; ++n) {
      SCOPED_TRACE("mode " + std::to_string(static_cast<int>(set.mode)) + " level " +
                   std::to_string(n));
      g.board.mode = set.mode;
      g.levelNumber = n;
      ASSERT_TRUE(g.loadLevelByNumber());
      ++levels;
      std::vector<ControlBox> cells;
      for (int i = 0; i < g.board.count; ++i) {
        const Cell& c = g.board.cells[static_cast<size_t>(i)];
        if (c.exists) cells.push_back({c.x, c.y, c.x + CELL_SIZE, c.y + CELL_SIZE});
      }
      ASSERT_FALSE(cells.empty());
      // The page at (px, py) and what its ring must go round.
      auto page = [&](int px, int py, TutorialStep step, const ControlBox& subject) {
        box.shown(step) = false;
        ASSERT_TRUE(box.event(px, py, step));
        const ControlBox& b = box.bubble;
        const std::string where =
            describe(b) + " for the point " + std::to_string(px) + "," + std::to_string(py);
        EXPECT_TRUE(b.left >= 0 && b.top >= 0 && b.right <= 800 && b.bottom <= 600) << where;
        EXPECT_FALSE(boxesMeet(b, bar)) << where << " covers the time bar";
        int covered = 0;
        for (const ControlBox& c : cells) covered += boxesMeet(b, c) ? 1 : 0;
        EXPECT_EQ(covered, 0) << where << " covers cells";
        EXPECT_EQ(describe(box.marked), describe(subject)) << where;
      };
      for (const ControlBox& c : cells) {
        const int cx = (c.left + c.right) / 2, cy = (c.top + c.bottom) / 2;
        ASSERT_NO_FATAL_FAILURE(page(cx, cy, TutorialStep::Move, c));
        ASSERT_NO_FATAL_FAILURE(page(cx, cy, TutorialStep::Layer, c));
      }
      ASSERT_NO_FATAL_FAILURE(
          page(layout::TIME_TUTORIAL_X, layout::TIME_TUTORIAL_Y, TutorialStep::Time, bar));
    }
  }
  EXPECT_EQ(levels, 85);
}

}  // namespace
