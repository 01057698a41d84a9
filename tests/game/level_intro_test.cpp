// SPDX-License-Identifier: MIT
// The level intro, the tip dialogs and the tutorial box: the intro's phases for a fresh and a
// continued quest level, skipping with the mouse, which tip a level opens and when, the tip's
// check box, and when the tutorial pages come.
#include <gtest/gtest.h>

#include "menu_fixture.h"
#include "menus/checkbox_control.h"
#include "menus/progress_control.h"
#include "shell/ini.h"

namespace {

class LevelIntroTest : public GameMenusTest {
 protected:
  // A quest level started fresh and run through its fade-in: the intro is open over it.
  GameScreen& enterQuestLevel(int level) {
    GameScreen* g = gameScreen();
    menus().showMenu("game", true);
    g->newQuestGame(level);
    g->screenClock = -FADE_MS;
    for (int s = 0; s < 40 && current() == "game"; ++s) menus().update(20);
    return *g;
  }
  ReadyIntro& intro() { return *dynamic_cast<ReadyIntro*>(menus().findMenu("readyintro")); }
  // Steps the current menu until the predicate holds; the number of steps taken (-1: never).
  template <class Pred>
  int stepsUntil(Pred done, int limit = 1000) {
    for (int s = 0; s < limit; ++s) {
      if (done()) return s;
      menus().update(20);
    }
    return -1;
  }
};

TEST_F(LevelIntroTest, AFreshQuestLevelFillsTheBarThenShowsTheBannerThenGo) {
  GameScreen& g = enterQuestLevel(6);  // the first of episode 2: no earlier piece to show
  ASSERT_EQ(current(), "readyintro");
  ReadyIntro& r = intro();
  EXPECT_FALSE(r.picturePhase);
  EXPECT_FALSE(r.barDone);
  EXPECT_FALSE(g.freshStart);
  // The bar fills from 2700 to 3700 ms of a timer that runs at double speed: half a second.
  EXPECT_EQ(stepsUntil([&] { return r.barDone; }), 26);
  EXPECT_EQ(r.banner.letterCount(), 9);                  // "LEVEL 2-1"
  EXPECT_GT(stepsUntil([&] { return r.goPhase; }), 50);  // the banner holds its 1100 ms
  EXPECT_NE(stepsUntil([&] { return current() == "game"; }), -1);
  // The level's time stands full on the bar once the intro has gone.
  ASSERT_NE(g.timeBar(), nullptr);
  EXPECT_FLOAT_EQ(g.timeBar()->value, 1.0f);
}

TEST_F(LevelIntroTest, ALaterLevelOfAnEpisodeShowsItsNewPieceFirst) {
  enterQuestLevel(7);
  ReadyIntro& r = intro();
  ASSERT_TRUE(r.picturePhase);
  // The picture's 2700 ms, then the bar from where the picture left the timer.
  EXPECT_EQ(stepsUntil([&] { return !r.picturePhase; }), 136);
  EXPECT_FALSE(r.barDone);
  EXPECT_NE(stepsUntil([&] { return r.barDone; }), -1);
}

TEST_F(LevelIntroTest, AClickDuringTheBannerJumpsToGoAndASecondClickCloses) {
  enterQuestLevel(6);
  ReadyIntro& r = intro();
  stepsUntil([&] { return r.barDone; });
  menus().update(20);
  EXPECT_FALSE(r.goPhase);
  EXPECT_TRUE(r.keyDown(1, 0));
  EXPECT_TRUE(r.goPhase);
  EXPECT_EQ(r.timer, 0);
  stepsUntil([&] { return r.goWidth > 0.0f; }, 30);
  EXPECT_GT(r.goWidth, 0.0f);    // "go" pops in
  EXPECT_TRUE(r.keyDown(2, 0));  // only the left button acts
  EXPECT_EQ(current(), "readyintro");
  EXPECT_FALSE(r.keyDown(1, 0));
  EXPECT_NE(current(), "readyintro");
}

TEST_F(LevelIntroTest, AContinuedQuestLevelShowsNoPictureNoBarAndNoTip) {
  GameScreen* g = gameScreen();
  menus().showMenu("game", true);
  g->newQuestGame(1);
  g->freshStart = false;  // as a level resumed from its snapshot
  g->screenClock = -FADE_MS;
  stepsUntil([&] { return current() != "game"; }, 40);
  ReadyIntro& r = intro();
  EXPECT_FALSE(r.picturePhase);
  EXPECT_TRUE(r.barDone);
  stepsUntil([&] { return current() != "readyintro"; });
  EXPECT_EQ(current(), "game");
}

struct TipCase {
  const char* what;
  int level;
  bool tipsOn;
  const char* opened;  // the menu current after the intro
};

TEST_F(LevelIntroTest, TipsComeOncePerFreshStartOfTheirLevelAndNeverWhenOff) {
  const TipCase cases[] = {
      {"level 1 brings the tile tip", 1, true, "tiptile_dlg"},
      {"level 3 the score cell", 3, true, "tipscore_dlg"},
      {"level 33 the bad plok", 33, true, "tipbad_dlg"},
      {"level 2 brings nothing new", 2, true, "game"},
      {"tips turned off", 1, false, "game"},
  };
  for (const TipCase& c : cases) {
    SCOPED_TRACE(c.what);
    GameScreen& g = *gameScreen();
    g.tips.startAfresh("Ann");  // no tip shown yet
    if (!c.tipsOn) ASSERT_EQ(g.tips.turnOff(), 0);
    enterQuestLevel(c.level);
    stepsUntil([&] { return current() != "readyintro"; });
    EXPECT_EQ(current(), c.opened);
    if (current() != "game") menus().currentMenu()->closeDialog();
    // The same level resumed from its snapshot: no tip.
    g.startQuest(1);
    menus().showMenu("game", true);
    ASSERT_FALSE(g.freshStart);
    stepsUntil([&] { return current() != "game"; }, 40);
    EXPECT_FALSE(intro().picturePhase);
    stepsUntil([&] { return current() != "readyintro"; });
    EXPECT_EQ(current(), "game");
  }
  EXPECT_STREQ(tipDialogForLevel(22), "tipteleport_dlg");
  EXPECT_EQ(tipDialogForLevel(40), nullptr);
}

TEST_F(LevelIntroTest, ATipClosedWithItsBoxTickedTurnsTipsOffForGood) {
  GameScreen& g = enterQuestLevel(1);
  stepsUntil([&] { return current() == "tiptile_dlg"; });
  Menu* tip = menus().currentMenu();
  auto* box = dynamic_cast<CheckboxControl*>(tip->findChild("show"));
  ASSERT_NE(box, nullptr);
  EXPECT_FALSE(box->checked);
  box->checked = true;
  tip->onCommand(tip->findChild("ok"));
  EXPECT_EQ(current(), "game");
  EXPECT_FALSE(g.tips.enabled());
  EXPECT_FALSE(readProfileTips(ProfileFiles("Ann")).enabled);  // on disk at once
  // Shown again, the box says so; unticking it does not bring the tips back.
  menus().openDialog("tiptile_dlg");
  EXPECT_TRUE(box->checked);
  box->checked = false;
  tip->onCommand(tip->findChild("ok"));
  EXPECT_FALSE(g.tips.enabled());
}

// A tip explains its special once per player: not after "Try again", not on a later start of
// the game; another player still gets it.
TEST_F(LevelIntroTest, ATipIsShownOncePerPlayer) {
  GameScreen& g = enterQuestLevel(1);
  ASSERT_NE(stepsUntil([&] { return current() == "tiptile_dlg"; }), -1);
  menus().currentMenu()->onCommand(menus().currentMenu()->findChild("ok"));
  // The menu over the board once the level's intro has gone.
  const auto tipAfterIntro = [&] {
    stepsUntil([&] { return current() == "readyintro"; }, 100);
    stepsUntil([&] { return current() != "readyintro"; });
    const std::string opened = current();
    if (opened != "game") menus().currentMenu()->closeDialog();
    return opened;
  };
  g.restartLevel();  // "Try again"
  EXPECT_EQ(tipAfterIntro(), "game");
  EXPECT_EQ(readProfileTips(ProfileFiles("Ann")).shown, 1);

  PlayerName.assign("Bo");
  enterQuestLevel(1);
  EXPECT_EQ(tipAfterIntro(), "tiptile_dlg");

  // Ann again, in a new run of the game: her progress file remembers the tip.
  destroyMenuManager();
  createMenuManager(CreateMenuByName);
  PlayerName.assign("Ann");
  enterQuestLevel(1);
  EXPECT_EQ(tipAfterIntro(), "game");
}

struct TutorialCase {
  const char* what;
  bool newGame;
  int level;
  bool pages[4];  // which of steps 0..3 open after the reset
};

TEST_F(LevelIntroTest, TutorialPagesComeAtTheirFirstTimeOnly) {
  GameScreen* g = gameScreen();
  GameTutorialBox box(*g);
  const TutorialCase cases[] = {
      {"new game at level 1", true, 1, {true, true, true, true}},
      {"continued at level 1", false, 1, {false, true, false, true}},
      {"new game at level 6", true, 6, {false, true, false, false}},
      {"level 11", true, 11, {false, false, false, false}},
  };
  for (const TutorialCase& c : cases) {
    SCOPED_TRACE(c.what);
    g->levelNumber = c.level;
    box.reset(c.newGame);
    for (int n = 0; n < 4; ++n) {
      const auto step = static_cast<TutorialStep>(n);
      EXPECT_EQ(box.event(100, 200, step), c.pages[n]) << n;
      // A second time: only the failed swap of level 1 comes again.
      EXPECT_EQ(box.event(100, 200, step), step == TutorialStep::Swap && c.level <= 1) << n;
    }
  }
  EXPECT_FALSE(box.event(0, 0, static_cast<TutorialStep>(9)));  // a step with no page
}

TEST_F(LevelIntroTest, TheTutorialBoxReadsItsModesLinesAndFadesOnAKey) {
  GameScreen* g = gameScreen();
  GameTutorialBox box(*g);
  g->levelNumber = 1;
  box.reset(true);
  g->comboText.show(0);
  ASSERT_TRUE(box.event(300, 100, TutorialStep::Move));
  EXPECT_FALSE(g->comboText.showing());
  EXPECT_EQ(box.x, 300);
  const char* quest = GameTutorialBox::fileForMode(MODE_QUEST);
  EXPECT_STREQ(box.lines[0].c_str(), iniGetString(quest, "0", "str0"));
  EXPECT_STRNE(box.lines[0].c_str(), "");
  EXPECT_STREQ(GameTutorialBox::fileForMode(MODE_CUBE), "data\\menu\\tutcube.ini");
  EXPECT_STREQ(GameTutorialBox::fileForMode(MODE_PUZZLE), "data\\menu\\tutpuzzle.ini");
  // A key while the box fades in starts its fade-out from where it got to.
  for (int s = 0; s < 3; ++s) EXPECT_FALSE(box.update(20));
  box.close();
  EXPECT_FALSE(box.update(20));
  EXPECT_FALSE(box.update(20));
  EXPECT_TRUE(box.update(20));
  // A line longer than a page's line is cut, not written past it.
  put("data/menu/tutpuzzle.ini", "[3]\r\nstr0=" + std::string(400, 'w') + "\r\n");
  g->board.mode = MODE_PUZZLE;
  ASSERT_TRUE(box.event(300, 100, TutorialStep::Swap));
  EXPECT_EQ(box.lines[0].size(), 255u);
  EXPECT_TRUE(box.lines[1].empty());
  // A page still open when a new level or mode starts goes at once.
  ASSERT_TRUE(box.event(300, 100, TutorialStep::Swap));
  for (int s = 0; s < 10; ++s) box.update(20);
  box.reset(false);
  EXPECT_TRUE(box.update(20));
  // Drawn near the top, the box stays on screen.
  Sprite* frame = CreateSprite(800, 600, "");
  box.y = 20;
  box.draw(frame);
  DestroyImage(frame);
}

TEST_F(LevelIntroTest, TheGameScreenPausesForATutorialPageUntilAKeyClosesIt) {
  GameScreen& g = enterQuestLevel(1);
  stepsUntil([&] { return current() != "readyintro"; });
  if (current() != "game") menus().currentMenu()->closeDialog();
  stepsUntil([&] { return g.tutorialShown; }, 600);
  ASSERT_TRUE(g.tutorialShown);  // the first move of a new game is pointed at
  const int timeLeft = g.board.timeLeft;
  for (int s = 0; s < 20; ++s) menus().update(20);
  EXPECT_EQ(g.board.timeLeft, timeLeft);
  g.keyDown(32, 0);
  EXPECT_NE(stepsUntil([&] { return !g.tutorialShown; }, 20), -1);
  menus().update(20);
  EXPECT_LT(g.board.timeLeft, timeLeft);  // the clock runs again
}

}  // namespace
