// SPDX-License-Identifier: MIT
// The game screen's flow around a level: the wand, the wait at the end of a level, the next level
// and the end of the quest, the puzzle's reset and its stuck message.
#include <gtest/gtest.h>

#include "board_fixture.h"
#include "game_fixture.h"
#include "menus/checkbox_control.h"
#include "menus/high_scores_menu.h"
#include "menus/menu_manager.h"

namespace {

class GameFlow : public GameScreenTest {
 protected:
  void click(int cell) {
    // x goes in the low 16 bits and y in the high 16; for x 100 and y 50 the value is 50 << 16 |
    // 100 = 3276900.
    const uint32_t at = static_cast<uint32_t>(screen->board.centreX(cell)) |
                        static_cast<uint32_t>(screen->board.centreY(cell)) << 16;
    screen->mouseMove(0, at);
    screen->keyDown(1, at);
    screen->keyUp(1, at);
  }
};

TEST_F(GameFlow, AnArmedWandStrikesOnceAndIsReleased) {
  screen->startQuest(1);
  enterLevel(*screen);
  auto* magic = dynamic_cast<CheckboxControl*>(screen->findChild("magic"));
  ASSERT_NE(magic, nullptr);
  // The box is checked and then sent to onCommand, as a click on it would do.
  magic->checked = true;
  screen->onCommand(magic);
  ASSERT_TRUE(screen->wandArmed());
  // Waits at most 200 steps of 20 ms (4 s) for the board to settle before a cell is picked.
  for (int s = 0; s < 200 && !screen->board.lastStepStill; ++s) screen->update(20);
  int target = 0;
  while (!screen->board.isMovable(target)) ++target;
  const int combo = screen->board.comboLevel;
  click(target);
  // One strike spends one wand, disarms it, unchecks the box, lowers the combo by one and queues a
  // removal.
  EXPECT_EQ(screen->wands, START_WANDS - 1);
  EXPECT_FALSE(screen->wandArmed());
  EXPECT_FALSE(magic->checked);
  EXPECT_EQ(screen->board.comboLevel, combo - 1);
  EXPECT_TRUE(screen->board.removalPending);
  // With no wand left the button cannot be armed.
  screen->setWands(0);
  magic->checked = true;
  screen->onCommand(magic);
  EXPECT_FALSE(screen->wandArmed());
  EXPECT_FALSE(magic->checked);
}

TEST_F(GameFlow, AWonLevelWaitsForTheEffectsAndTheComboText) {
  screen->startQuest(1);
  enterLevel(*screen);
  // The combo text is started so the end of the level has to wait for it.
  screen->comboText.show(0);
  screen->board.levelFinished = true;
  int steps = 0;
  // 500 steps of 20 ms bound the wait at 10 s.
  while (screen->board.levelFinished && steps < 500) {
    screen->update(20);
    ++steps;
  }
  // The combo text stands for 2000 ms and its sparks live a little longer: the result menu
  // opens only when both are over.
  EXPECT_GE(steps, COMBO_TEXT_MS / 20);
  EXPECT_LT(steps, 500);
  EXPECT_FALSE(screen->comboText.showing());
  // Update(0) returning false shows that no effect is left alive.
  EXPECT_FALSE(effectManager()->Update(0));
}

TEST_F(GameFlow, NextLevelLoadsTheFollowingQuestLevelFresh) {
  screen->startQuest(1);
  enterLevel(*screen);
  screen->levelScore = 700;
  screen->bigGroups = 2;
  screen->levelNumber = 2;  // as the result screen raises it
  screen->nextLevel();
  EXPECT_NE(screen->board.levelPath.find("level2"), std::string::npos);
  EXPECT_EQ(screen->levelScore, 0);
  EXPECT_EQ(screen->bigGroups, 0);
  // The clock starts FADE_MS below zero, so a fade-in runs before play, and levelSaved stays false
  // until the new start is saved.
  EXPECT_EQ(screen->screenClock, -FADE_MS);
  EXPECT_TRUE(screen->freshStart);
  EXPECT_FALSE(screen->levelSaved);
  EXPECT_EQ(screen->board.timeLeft, screen->board.timeTotal);
}

TEST_F(GameFlow, TheWonQuestEntersTheHighScoreAndAMissingPuzzleEndsThePuzzles) {
  createMenuManager(nullptr);
  // The sink is a lambda with no captures, so it can only reach static variables.
  static std::string enteredName;
  static int enteredScore = -1;
  setHighScoreSink([](std::string_view name, int points) {
    enteredName = name;
    enteredScore = points;
  });
  screen->startQuest(1);
  screen->score = 123456;
  // One past the last quest level, so nextLevel ends the quest instead of loading a level.
  screen->levelNumber = QUEST_LEVELS + 1;
  screen->nextLevel();
  EXPECT_EQ(enteredName, "Ann");
  EXPECT_EQ(enteredScore, 123456);
  EXPECT_EQ(std::string(menuManager().currentMenu()->name.c_str()), "winquest");

  screen->startPuzzle();
  // No puzzle file exists with this number, so the puzzles end.
  screen->levelNumber = 9999;
  screen->nextLevel();
  EXPECT_EQ(std::string(menuManager().currentMenu()->name.c_str()), "winpuzzle");
  // The real sink is restored before the menu manager goes, so later tests enter scores as the
  // game does.
  setHighScoreSink(enterHighScore);
  destroyMenuManager();
}

TEST_F(GameFlow, ActionAndCubeLevelsAreWonByFillingTheBar) {
  for (BoardMode mode : {MODE_ACTION, MODE_CUBE}) {
    SCOPED_TRACE(mode);
    screen = makeScreen();
    if (mode == MODE_ACTION) screen->startAction();
    else screen->startCube();
    enterLevel(*screen);
    // Level 1 of both modes has a target of 900, as the rule table lists.
    EXPECT_EQ(screen->progressTarget, 900);
    // One point short, so the first scoring move carries the bar past the target.
    screen->progress = 899.0f;  // a few points short
    for (int n = 0; n < 5 && !screen->board.levelFinished; ++n) {
      const int m = screen->board.findMove();
      ASSERT_NE(m, 0);
      playMove(*screen, m / 1000, m % 1000);
      // Scored points arrive through pendingProgress over several updates, so the loop waits up to
      // 300 steps for them to drain into progress.
      for (int s = 0; s < 300 && screen->pendingProgress > 0.0f && !screen->board.levelFinished;
           ++s)
        screen->update(20);
    }
    EXPECT_TRUE(screen->board.levelFinished);
    EXPECT_GT(screen->progress, 900.0f);
  }
}

TEST_F(GameFlow, ResetRestartsAPuzzleWithoutFadeOrIntro) {
  screen->startPuzzle();
  enterLevel(*screen);
  const std::string start = boardKinds(screen->board);
  const int m = screen->board.findMove();
  ASSERT_NE(m, 0);
  playMove(*screen, m / 1000, m % 1000);
  ASSERT_NE(boardKinds(screen->board), start);
  screen->onCommand(screen->findChild("reset"));
  EXPECT_EQ(boardKinds(screen->board), start);
  // A clock of 0 and levelSaved already true show that the reset skipped the fade and the intro.
  EXPECT_EQ(screen->screenClock, 0);
  EXPECT_TRUE(screen->levelSaved);
}

TEST_F(GameFlow, AStuckPuzzleShowsItsMessageOverTheBoardUntilUndo) {
  createMenuManager(nullptr);
  screen->startPuzzle();
  enterLevel(*screen);
  // Eight different kinds in two rows of four leave no move.
  screen->board.applyLevelMap(mapFromText({"0123", "4567"}), "stuck");
  screen->board.mode = MODE_PUZZLE;
  // An undo entry is pushed so the undo command below has a state to return to.
  screen->board.pushUndo();
  for (int s = 0; s < 3; ++s) screen->update(20);
  ASSERT_TRUE(screen->board.noMovesShown);
  Menu* message = menuManager().findMenu("nomovespuzzle");
  ASSERT_NE(message, nullptr);
  EXPECT_NE(menuManager().currentMenu(), message);  // drawn over the board, never current
  click(0);
  // While the message is shown, a click on the board selects nothing, so selected stays -1.
  EXPECT_EQ(screen->board.selected, -1);
  screen->onCommand(screen->findChild("undo"));
  EXPECT_FALSE(screen->board.noMovesShown);
  destroyMenuManager();
}

}  // namespace
