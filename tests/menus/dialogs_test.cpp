// SPDX-License-Identifier: MIT
// The high-score table, the help pages and the confirmation's fade.
#include <array>

#include "graphics/sprite.h"
#include "menus/confirm_dialog.h"
#include "menus/help_menu.h"
#include "menus/high_scores_menu.h"
#include "menus/main_menu.h"
#include "menus/options_menu.h"
#include "screen_fixture.h"

namespace {

using DialogsTest = ScreenTest;

// Copies the score column of the global HighScores table into an array, so a whole table can be
// compared in one expectation.
std::array<int, HIGH_SCORE_COUNT> scores() {
  std::array<int, HIGH_SCORE_COUNT> out{};
  for (int i = 0; i < HIGH_SCORE_COUNT; ++i)
    out[static_cast<size_t>(i)] = HighScores[static_cast<size_t>(i)].score;
  return out;
}

TEST_F(DialogsTest, AHighScoreGoesAboveTheScoresItEquals) {
  // Scores run 900, 800, …, 0 by index, with names old0 to old9.
  for (int i = 0; i < HIGH_SCORE_COUNT; ++i) {
    HighScores[static_cast<size_t>(i)].score = 900 - 100 * i;
    HighScores[static_cast<size_t>(i)].name.assign("old" + std::to_string(i));
  }
  // 800 ties old1's score; the new entry lands at index 1, above it, and every lower entry moves
  // down one place, so old9 with 0 falls off the end.
  enterHighScore("Ann", 800);
  EXPECT_EQ(scores(), (std::array<int, 10>{900, 800, 800, 700, 600, 500, 400, 300, 200, 100}));
  EXPECT_STREQ(HighScores[1].name.c_str(), "Ann");
  EXPECT_STREQ(HighScores[2].name.c_str(), "old1");
  EXPECT_STREQ(HighScores[9].name.c_str(), "old8");  // the 0 is lost

  // 50 is under the lowest score still kept (100), so the table stays as it is.
  enterHighScore("Bob", 50);  // below all ten
  EXPECT_EQ(HighScores[9].score, 100);

  HighScores = {};
  enterHighScore("A very long player name", 0);  // an empty table takes it at the top
  // Names are cut to 15 characters: "A very long pla".
  EXPECT_STREQ(HighScores[0].name.c_str(), "A very long pla");
  EXPECT_TRUE(HighScores[1].name.empty());
}

TEST_F(DialogsTest, HelpPagesShowTheirButtonsOnlyWhereAPageFollows) {
  putMenu("helpmenu", "0=prev\r\n1=next\r\n2=ok\r\n",
          section("prev", "button", 100, 500) + section("next", "button", 200, 500) +
              section("ok", "button", 300, 500));
  for (int i : {0, 1, 2}) putMenu("help" + std::to_string(i), "x=10\r\n", "");
  // help3 is missing, so counting stops at help2 and the help menu has three pages.
  putMenu("help4", "", "");  // after a gap: not a page
  showRecording("under");
  auto* help = dynamic_cast<HelpMenu*>(manager->openDialog("helpmenu"));
  ASSERT_NE(help, nullptr);
  EXPECT_EQ(help->pageCount(), 3);
  Sprite* target = CreateSprite(800, 600, "");
  struct Visible {
    bool prev, next;
  };
  const Visible expected[] = {{false, true}, {true, true}, {true, false}};
  // A step is 20 ms, as the confirm's age of 200 after ten steps below shows.
  steps(21);
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    help->draw(0, 0, target);
    EXPECT_EQ(help->page, page);
    EXPECT_EQ(help->findChild("prev")->visible, expected[page].prev);
    EXPECT_EQ(help->findChild("next")->visible, expected[page].next);
    // Next is clicked only on pages 0 and 1; the click after the loop tests the hidden button.
    if (page < 2) clickOn("next");
  }
  clickOn("next");  // hidden on the last page: nothing happens
  EXPECT_EQ(help->page, 2);
  clickOn("prev");
  EXPECT_EQ(help->page, 1);
  // Turning to a page from outside, as the game screen does for the mode being played.
  help->setPage(2);
  help->draw(0, 0, target);
  EXPECT_FALSE(help->findChild("next")->visible);
  DestroyImage(target);
}

TEST_F(DialogsTest, TheConfirmationFadesOutAndIgnoresCancelOnTheWay) {
  putMenu("confirm_dlg", "0=ok\r\n1=cancel\r\n",
          section("ok", "button", 300, 300) + section("cancel", "button", 400, 300));
  putMenu("mainmenu", "", "");
  PlayerName.assign("Ann");
  showRecording("game");
  auto* pause = dynamic_cast<OptionsMenu*>(manager->openDialog("resumemenu"));
  ASSERT_NE(pause, nullptr);
  steps(21);
  auto* confirm = dynamic_cast<ConfirmDialog*>(manager->openDialog("confirm_dlg"));
  ASSERT_NE(confirm, nullptr);

  // cancel before ok returns to the pause menu in place.
  clickOn("cancel");
  // Cancel before ok closes the confirmation at once and leaves the pause menu unmoved.
  EXPECT_EQ(current(), pause);
  EXPECT_EQ(pause->slide.position, 0.0f);
  manager->openDialog("confirm_dlg");

  clickOn("ok");
  EXPECT_TRUE(confirm->confirmed);
  // Ten 20 ms steps bring the fade's age to 200, and cancel is ignored while it runs.
  steps(10);
  clickOn("cancel");
  EXPECT_EQ(current(), confirm);
  EXPECT_EQ(confirm->age, 200);
  // Fourteen more steps reach 480 ms, still short of the switch.
  steps(14);
  EXPECT_EQ(current(), confirm);
  steps(1);  // 500 ms
  ASSERT_EQ(currentName(), "mainmenu");
  // The main menu begins at -MAIN_MENU_FADE_MS, ahead of its own fade-in.
  EXPECT_EQ(current()->age, -MAIN_MENU_FADE_MS);
}

}  // namespace
