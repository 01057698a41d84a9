// SPDX-License-Identifier: MIT
// The result screens over the game screen: the quest bonus counted and flown into the score, the
// way on (next level, quest map, main menu), the lost level and the lost run, the solved puzzle
// and the won campaigns.
#include <gtest/gtest.h>

#include <vector>

#include "game/progress_file.h"
#include "result_fixture.h"

namespace {

// The cases pin the format: whole minutes, then seconds padded to two digits, and a negative time
// shows as zero, so 65 seconds gives "1 : 05".
TEST(ResultTime, MinutesAndTwoDigitSeconds) {
  const struct {
    int seconds;
    const char* text;
  } cases[] = {{65, "1 : 05"}, {130, "2 : 10"}, {0, "0 : 00"}, {9, "0 : 09"}, {-3, "0 : 00"}};
  for (const auto& c : cases) {
    // Sixteen bytes hold the longest text these cases produce, such as "2 : 10" with its
    // terminator.
    char text[16];
    formatResultTime(text, sizeof text, c.seconds);
    EXPECT_STREQ(text, c.text);
  }
}

TEST(ControlSlide, ComesDownFastAndSlowsNearItsPlace) {
  float offset = -1000.0f;
  offset = slideControlsDown(offset, 20);
  // On the first 20 ms step the speed is capped at 35, so the offset moves by 20 x 35 x 0.05 = 35,
  // from -1000 to -965.
  EXPECT_FLOAT_EQ(offset, -1000.0f + 20 * 35 * 0.05f);  // the speed is capped at 35
  int steps = 1;
  // The step limit of 1000 makes a slide that never arrives fail on the step count instead of
  // looping forever.
  while (offset < 0.0f && steps < 1000) {
    offset = slideControlsDown(offset, 20);
    ++steps;
  }
  EXPECT_LT(steps, 100);
  EXPECT_LT(offset, 1.0f);  // a small overshoot at most
}

TEST_F(ResultScreenTest, AQuestBonusIsInTheScoreAtOnceThenCountedAndFlown) {
  game->startQuest(1);
  game->score = 2000;
  // Adding zero leaves the score at 2000; the test later expects the score caption to read 2000
  // until the bonus lands.
  game->addScore(0);
  game->levelScore = 640;
  game->bigGroups = 3;
  game->board.timeLeft = 12300;  // 12.3 seconds left: 12300 x 50 / 1000 + 500 points
  auto* lc = openOverGame<LevelCompleteScreen>("levelcomplete");
  ASSERT_NE(lc, nullptr);
  // The bonus is 12300 x 50 / 1000 = 615, plus 500, giving 1115. It reaches the score as soon as
  // the screen opens (2000 + 1115 = 3115), and the level score shows 640 + 1115 = 1755.
  EXPECT_EQ(lc->bonus, 1115);
  EXPECT_EQ(game->score, 3115);
  EXPECT_EQ(caption(lc, "levelscore"), "1755");
  EXPECT_EQ(caption(lc, "ploks"), "3");
  EXPECT_EQ(caption(lc, "name"), "Ann");
  // Opening the screen already moves on to level 2 and saves that level to the profile, and it
  // leaves no quest map file behind.
  EXPECT_EQ(game->levelNumber, 2);
  EXPECT_EQ(game->highestQuestLevel, 2);
  EXPECT_EQ(readProfileProgress(ProfileFiles("Ann")).quest.level, 2);
  EXPECT_FALSE(exists("data/profiles/Annquest.map"));
  // The title pops in and out first; then the count.
  stepUntil([&] { return lc->stage != LevelCompleteScreen::Stage::Banner; });
  ASSERT_EQ(lc->stage, LevelCompleteScreen::Stage::Counting);
  EXPECT_EQ(lc->counted, BONUS_COUNT_FROM);
  std::vector<int> counts;
  stepUntil([&] {
    // Only changed values are recorded, so the vector lists each number the count shows, whatever
    // the number of steps between them.
    if (counts.empty() || counts.back() != lc->counted) counts.push_back(lc->counted);
    return lc->stage != LevelCompleteScreen::Stage::Counting;
  });
  // The count climbs by 250 and stops exactly at the bonus, so the last jump, from 1000 to 1115,
  // is only 115.
  EXPECT_EQ(counts, (std::vector<int>{500, 750, 1000, 1115}));
  ASSERT_EQ(lc->stage, LevelCompleteScreen::Stage::Flying);
  EXPECT_EQ(caption(game, "score"), "2000");  // not landed yet
  stepUntil([&] { return lc->stage != LevelCompleteScreen::Stage::Flying; });
  EXPECT_EQ(lc->stage, LevelCompleteScreen::Stage::Controls);
  EXPECT_EQ(caption(game, "score"), "3115");
  // Landing only updates the caption; the score already held the bonus, so it is not added a
  // second time.
  EXPECT_EQ(game->score, 3115);  // counted once
  stepUntil([&] { return lc->slideOffset == 0.0f; }, 200);
  EXPECT_EQ(lc->slideOffset, 0.0f);
}

TEST_F(ResultScreenTest, AnEndlessLevelHasNoBonusAndItsPanelComesAtOnce) {
  // In action and cube mode there is no bonus to count, so the Banner stage is followed straight
  // away by Controls.
  for (const BoardMode mode : {MODE_ACTION, MODE_CUBE}) {
    SCOPED_TRACE(mode);
    if (mode == MODE_ACTION) game->startAction();
    else game->startCube();
    game->score = 900;
    game->levelScore = 450;
    // A clock of 65000 ms is 65 seconds, which the time caption shows as "1 : 05".
    game->board.clock = 65000;
    auto* lc = openOverGame<LevelCompleteScreen>("levelcomplete");
    ASSERT_NE(lc, nullptr);
    EXPECT_EQ(lc->bonus, 0);
    EXPECT_EQ(game->score, 900);
    EXPECT_EQ(caption(lc, "levelscore"), "450");
    EXPECT_EQ(caption(lc, "time"), "1 : 05");
    stepUntil([&] { return lc->stage != LevelCompleteScreen::Stage::Banner; });
    EXPECT_EQ(lc->stage, LevelCompleteScreen::Stage::Controls);
    EXPECT_LT(lc->slideOffset, 0.0f);  // sliding in
    EXPECT_FALSE(
        exists(mode == MODE_ACTION ? "data/profiles/Annaction.map" : "data/profiles/Anncube.map"));
    // The dialog is closed so that the next mode opens a new result screen over the game.
    lc->closeDialog();
  }
}

TEST_F(ResultScreenTest, NextAfterTheLastLevelOfAnEpisodeOpensTheQuestMap) {
  const struct {
    int won;
    int episode;  // 0: the next level loads directly
  } cases[] = {{5, 2}, {11, 3}, {32, 6}, {10, 0}, {12, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.won);
    game->newQuestGame(c.won);
    auto* lc = openOverGame<LevelCompleteScreen>("levelcomplete");
    ASSERT_NE(lc, nullptr);
    // Buttons do nothing before the panel is in.
    lc->onCommand(lc->findChild("next"));
    EXPECT_EQ(lc->choice, LevelCompleteScreen::Choice::None);
    stepUntil([&] { return lc->stage == LevelCompleteScreen::Stage::Controls; });
    lc->onCommand(lc->findChild("next"));
    stepUntil([&] { return currentName() != "levelcomplete"; });
    auto* map = dynamic_cast<RecordingQuestMap*>(menuManager().findMenu("questmap"));
    if (c.episode != 0) {
      EXPECT_EQ(currentName(), "questmap");
      ASSERT_NE(map, nullptr);
      EXPECT_EQ(map->revealed, c.episode);
      EXPECT_TRUE(map->ready);
      // Resetting revealed lets a later direct-load case check that nothing was revealed.
      map->revealed = 0;
    } else {
      EXPECT_EQ(currentName(), "game");
      EXPECT_EQ(game->levelNumber, c.won + 1);
      // A screen clock of -FADE_MS starts the new level's fade-in.
      EXPECT_EQ(game->screenClock, -FADE_MS);  // the next level fades in
      EXPECT_TRUE(map == nullptr || map->revealed == 0);
    }
  }
}

TEST_F(ResultScreenTest, AfterTheFortiethLevelOnlyNextRemains) {
  for (const int won : {39, 40}) {
    SCOPED_TRACE(won);
    game->newQuestGame(won);
    auto* lc = openOverGame<LevelCompleteScreen>("levelcomplete");
    ASSERT_NE(lc, nullptr);
    ASSERT_NE(lc->findChild("mainmenu"), nullptr);
    // The main menu button is hidden only when the level won is QUEST_LEVELS; the next button
    // stays visible in both cases.
    EXPECT_EQ(lc->findChild("mainmenu")->visible, won != QUEST_LEVELS);
    EXPECT_TRUE(lc->findChild("next") && lc->findChild("next")->visible);
    lc->closeDialog();
  }
}

TEST_F(ResultScreenTest, MainMenuFadesOutAndLeavesTheGame) {
  game->startQuest(3);
  auto* lc = openOverGame<LevelCompleteScreen>("levelcomplete");
  ASSERT_NE(lc, nullptr);
  stepUntil([&] { return lc->stage == LevelCompleteScreen::Stage::Controls; });
  lc->onCommand(lc->findChild("mainmenu"));
  const int steps = stepUntil([&] { return currentName() != "levelcomplete"; });
  // Each step is 20 ms, so the fade-out lasts exactly RESULT_LEAVE_MS / 20 steps before the main
  // menu is shown.
  EXPECT_EQ(steps, RESULT_LEAVE_MS / 20);
  EXPECT_EQ(currentName(), "mainmenu");
}

TEST_F(ResultScreenTest, TimeUpCostsALifeAndOffersTheLevelAgain) {
  game->startQuest(4);
  game->score = 777;
  game->lives = 3;
  // The stale quest map file must be gone once the time-up screen opens.
  put("data/profiles/Annquest.map", "stale");
  auto* tu = openOverGame<TimeUpScreen>("timeup");
  ASSERT_NE(tu, nullptr);
  EXPECT_EQ(game->lives, 2);
  EXPECT_EQ(game->score, 777);
  EXPECT_EQ(readProfileProgress(ProfileFiles("Ann")).quest.lives, 2);
  EXPECT_FALSE(exists("data/profiles/Annquest.map"));
  // The title grows, stands 2.3 s, then the panel slides in; only then do the buttons act.
  tu->onCommand(tu->findChild("yes"));
  // A press before the controls are shown leaves choice at 0.
  EXPECT_EQ(tu->choice, 0);
  const int steps = stepUntil([&] { return tu->controlsShown; });
  // Growing the title and holding it for 2.3 s takes more than 2300 / 20 = 115 steps of 20 ms
  // each.
  EXPECT_GT(steps * 20, 2300);
  tu->onCommand(tu->findChild("yes"));
  stepUntil([&] { return currentName() != "timeup"; });
  EXPECT_EQ(currentName(), "game");
  EXPECT_EQ(game->levelNumber, 4);
  EXPECT_EQ(game->screenClock, -FADE_MS);
}

// The sink lambda captures nothing, so it writes into this vector at namespace scope.
std::vector<std::pair<std::string, int>> enteredScores;

TEST_F(ResultScreenTest, GameOverEntersTheScoreThenStartsTheRunAgain) {
  enteredScores.clear();
  setHighScoreSink([](std::string_view name, int score) {
    enteredScores.emplace_back(std::string(name), score);
  });
  game->startQuest(7);
  game->score = 4321;
  game->lives = 0;
  game->wands = 1;
  auto* go = openOverGame<TimeUpScreen>("gameover");
  // The score is entered while the screen opens, so the sink can be removed at once, before other
  // tests run.
  setHighScoreSink(nullptr);
  ASSERT_NE(go, nullptr);
  EXPECT_EQ(enteredScores, (std::vector<std::pair<std::string, int>>{{"Ann", 4321}}));
  // Game over resets score, lives and wands to their start values but keeps level 7, both in the
  // game and in the saved progress.
  EXPECT_EQ(game->score, 0);
  EXPECT_EQ(game->lives, START_LIVES);
  EXPECT_EQ(game->wands, START_WANDS);
  EXPECT_EQ(game->levelNumber, 7);
  const ProgressRecord saved = readProfileProgress(ProfileFiles("Ann"));
  EXPECT_EQ(saved.quest.score, 0);
  EXPECT_EQ(saved.quest.lives, START_LIVES);
  EXPECT_EQ(saved.quest.level, 7);
  stepUntil([&] { return go->controlsShown; });
  go->onCommand(go->findChild("no"));
  stepUntil([&] { return currentName() != "gameover"; });
  EXPECT_EQ(currentName(), "mainmenu");
}

TEST_F(ResultScreenTest, ASolvedPuzzleWaitsForAKeyThenStartsTheNextPuzzle) {
  game->startPuzzle();
  ASSERT_EQ(game->levelNumber, 1);
  auto* ps = openOverGame<PuzzleSolvedScreen>("puzzlesolved");
  ASSERT_NE(ps, nullptr);
  EXPECT_EQ(game->levelNumber, 2);
  EXPECT_EQ(readProfileProgress(ProfileFiles("Ann")).puzzleLevel, 2);
  // The screen refuses keys until keysAccepted is set, and the test expects that to be after an
  // age of more than 1500 ms.
  EXPECT_FALSE(menuManager().keyDown(1, 0));  // too early: the title has its moment
  stepUntil([&] { return ps->keysAccepted; });
  EXPECT_GT(ps->age, 1500);
  EXPECT_TRUE(menuManager().currentMenu()->keyDown('X', 0));
  stepUntil([&] { return currentName() != "puzzlesolved"; });
  EXPECT_EQ(currentName(), "game");
  // The puzzle that loads is the second one, whose level path contains "puzzle2".
  EXPECT_NE(game->board.levelPath.find("puzzle2"), std::string::npos);
}

// The scores-after-win hook sets this to the main menu it is given, so a null value means the hook
// was never called.
Menu* shownMainMenu = nullptr;

TEST_F(ResultScreenTest, AWonCampaignThrowsConfettiAndAnyKeyFadesIntoTheMainMenu) {
  setScoresAfterWinHook([](Menu& mainMenu) { shownMainMenu = &mainMenu; });
  for (const char* screenName : {"winpuzzle", "winquest"}) {
    SCOPED_TRACE(screenName);
    shownMainMenu = nullptr;
    effectManager()->Clear();
    Menu* win = menuManager().showMenu(screenName, true);
    ASSERT_NE(win, nullptr);
    // Update returns true while the confetti effect is still running.
    EXPECT_TRUE(effectManager()->Update(20));  // the confetti is falling
    win->keyDown(1, 0);
    EXPECT_EQ(currentName(), "mainmenu");
    // An age of -500 means the main menu is still fading in.
    EXPECT_EQ(menuManager().currentMenu()->age, -500);
    // Only the won quest opens the high-score table on the main menu.
    EXPECT_EQ(shownMainMenu != nullptr, std::string(screenName) == "winquest");
  }
  // The default hook is put back so that later tests get the normal high-score behaviour.
  setScoresAfterWinHook(openScoresAfterFadeIn);
}

}  // namespace
