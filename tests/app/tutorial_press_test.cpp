// SPDX-License-Identifier: MIT
// The tutorial's first page over a new quest game, through the real game on the headless
// platform: the press that closes the page is also the start of the move, so a drag of the
// pointed plok onto its neighbour, or two clicks, swap at once, as they do without the page.
#include <string>

#include "game/game_screen.h"
#include "platform/messages.h"
#include "support/game_harness.h"

namespace {

enum class Gesture { Drag, TwoClicks };

class TutorialPress : public GameHarness, public ::testing::WithParamInterface<Gesture> {
 protected:
  void SetUp() override {
    GameHarness::SetUp();
    useBuiltGameData();
    put("data/profiles/.keep", "");
  }
  // A new quest game at level 1, its intro closed, until the first page points at a move.
  GameScreen* untilTheFirstPage() {
    startMode(MODE_QUEST);
    if (!waitFor("readyintro", 100)) return nullptr;
    currentMenu()->closeDialog();  // no tip either: the page is what this is about
    GameScreen* g = gameScreen();
    for (int s = 0; s < 600 && g && !g->tutorialShown; ++s) runSteps(1);
    return g && g->tutorialShown ? g : nullptr;
  }
};

TEST_P(TutorialPress, TheMoveThatClosesThePageIsPlayed) {
  ASSERT_TRUE(startGame());
  PlayerName.assign("Bo");
  GameScreen* g = untilTheFirstPage();
  ASSERT_NE(g, nullptr);
  runSteps(10);  // the page has faded in
  Board& b = g->board;
  const int move = b.findMove();
  ASSERT_NE(move, 0);
  const int from = move / 1000, to = move % 1000;
  const int x0 = b.centreX(from), y0 = b.centreY(from), x1 = b.centreX(to), y1 = b.centreY(to);
  ASSERT_EQ(g->score, 0);
  if (GetParam() == Gesture::Drag) {
    fake().injectDrag(x0, y0, x1, y1);
  } else {
    fake().injectClick(x0, y0);
    fake().injectClick(x1, y1);
  }
  runSteps(1);
  EXPECT_TRUE(b.moving) << "the ploks did not start to move";
  // The move plays out; later pages (a peeled layer) go with a key.
  for (int s = 0; s < 300 && g->score == 0; ++s) {
    if (g->tutorialShown) fake().injectKey(VK_SPACE);
    runSteps(1);
  }
  EXPECT_GT(g->score, 0) << "the move made no line";
}

INSTANTIATE_TEST_SUITE_P(Gestures, TutorialPress,
                         ::testing::Values(Gesture::Drag, Gesture::TwoClicks),
                         [](const ::testing::TestParamInfo<Gesture>& g) {
                           return std::string(g.param == Gesture::Drag ? "Drag" : "TwoClicks");
                         });

}  // namespace
