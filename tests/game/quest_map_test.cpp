// SPDX-License-Identifier: MIT
// The quest map: which episode buttons a player's progress opens, the continue question, the
// choice of an episode or of continue, and the reveal of a new episode.
#include <gtest/gtest.h>

#include <set>

#include "menu_fixture.h"
#include "menus/button_control.h"
#include "menus/static_control.h"

namespace {

class QuestMapTest : public GameMenusTest {
 protected:
  // Names of visible children starting with "episode" are collected. This includes the "_f"
  // finished looks, so each case checks both looks of every button at once.
  std::set<std::string> visibleEpisodes(const QuestMap& map) const {
    std::set<std::string> names;
    for (Control* c = map.firstChild; c; c = c->next)
      if (c->visible && c->name.view().starts_with("episode"))
        names.insert(std::string(c->name.view()));
    return names;
  }
  // The result is "-" when the control is missing, is not a button or has no prompt, so a missing
  // button fails the comparison rather than dereferencing null.
  std::string promptOf(const QuestMap& map, const char* name) const {
    auto* b = dynamic_cast<ButtonControl*>(map.findChild(name));
    return b && b->prompt ? std::string(b->prompt->text.view()) : std::string("-");
  }
};

struct ButtonSetCase {
  const char* what;
  int level, highest;  // -1: no progress file
  bool snapshot;
  std::set<std::string> visible;
  const char* startPrompt;  // the button whose prompt says "Start" (null: none)
  int openEpisodes;
};

// In these cases a snapshot file takes the "Start" prompt away from the newest open episode
// ("highest 12" with and without one). A position inside episode 1 shows no "Start" either. Every
// other episode button reads "Play again".
TEST_F(QuestMapTest, ProgressOpensTheEpisodeButtons) {
  const ButtonSetCase cases[] = {
      {"no progress file", -1, -1, false, {"episode1"}, "episode1", 1},
      {"highest level 0", 3, 0, false, {"episode1"}, "episode1", 1},
      {"inside episode 1", 5, 5, false, {"episode1"}, nullptr, 1},
      {"first level of episode 2",
       6,
       6,
       false,
       {"episode1", "episode1_f", "episode2"},
       "episode2",
       2},
      {"highest 12, no snapshot",
       12,
       12,
       false,
       {"episode1", "episode1_f", "episode2", "episode2_f", "episode3"},
       "episode3",
       3},
      {"highest 12, a board started",
       12,
       12,
       true,
       {"episode1", "episode1_f", "episode2", "episode2_f", "episode3"},
       nullptr,
       3},
      {"quest won",
       41,
       41,
       false,
       {"episode1", "episode1_f", "episode2", "episode2_f", "episode3", "episode3_f", "episode4",
        "episode4_f", "episode5", "episode5_f", "episode6", "episode6_f"},
       nullptr,
       6},
  };
  for (const ButtonSetCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files are removed before each case so that a save or snapshot from the previous case
    // cannot leak into this one.
    std::filesystem::remove(root / "data/profiles/Ann.sav");
    std::filesystem::remove(root / "data/profiles/Annquest.map");
    if (c.highest >= 0) saveQuest(c.level, c.highest);
    if (c.snapshot) put("data/profiles/Annquest.map", "GEM");
    QuestMap& map = showMap();
    EXPECT_EQ(visibleEpisodes(map), c.visible);
    EXPECT_EQ(map.openEpisodes, c.openEpisodes);
    // noProgress is true both with no file and with a stored highest level of 0.
    EXPECT_EQ(map.noProgress, c.highest <= 0);
    for (int e = 1; e <= QUEST_EPISODES; ++e) {
      const std::string name = "episode" + std::to_string(e);
      const bool start = c.startPrompt && name == c.startPrompt;
      EXPECT_EQ(promptOf(map, name.c_str()), start ? "Start" : "Play again") << name;
    }
    // The finished look keeps its own caption.
    EXPECT_EQ(promptOf(map, "episode1_f"), "Play again");
  }
}

TEST_F(QuestMapTest, AShortProgressFileUsesTheFieldsItHolds) {
  // 17 bytes reach the quest level (byte 16) but not the highest level (byte 30).
  saveQuest(9, 9);
  // The quest level sits at byte 16 and the highest level at byte 30, so 17 bytes hold only the
  // first and 31 bytes hold both.
  std::string bytes = get("data/profiles/Ann.sav");
  put("data/profiles/Ann.sav", bytes.substr(0, 17));
  QuestMap& map = showMap();
  // The truncated file still sets the game screen's level to 9, but with no highest level the map
  // shows no progress.
  EXPECT_TRUE(map.noProgress);
  EXPECT_EQ(gameScreen()->levelNumber, 9);
  // 31 bytes hold both.
  put("data/profiles/Ann.sav", bytes.substr(0, 31));
  // showMap hands back the same map object, so the earlier reference sees the new state.
  showMap();
  EXPECT_FALSE(map.noProgress);
  EXPECT_TRUE(map.findChild("episode2")->visible);
}

TEST_F(QuestMapTest, AWonQuestOffersANewGameThatStartsAtLevelOne) {
  saveQuest(41, 41);
  QuestMap& map = showMap();
  // A won quest (41) relabels the continue button "New game", and pressing it records choice 7.
  EXPECT_EQ(map.findChild("continue")->text.view(), "New game");
  EXPECT_TRUE(map.ready);
  map.onCommand(map.findChild("continue"));
  EXPECT_EQ(map.choice, 7);
  // The fade to black takes 25 updates: after 24 (480 ms) the map is still current and the 25th
  // hands over to the game.
  for (int s = 0; s < 24; ++s) map.update(20);
  EXPECT_EQ(current(), "questmap");  // still fading to black
  map.update(20);
  ASSERT_EQ(current(), "game");
  GameScreen* g = gameScreen();
  EXPECT_TRUE(g->isQuest());
  EXPECT_EQ(g->levelNumber, 1);
  EXPECT_EQ(g->lives, START_LIVES);
  EXPECT_EQ(g->score, 0);
}

TEST_F(QuestMapTest, TheContinueQuestionComesOnlyWithProgress) {
  QuestMap& map = showMap();
  map.update(20);
  EXPECT_EQ(current(), "questmap");
  EXPECT_TRUE(map.ready);

  saveQuest(7, 7);
  showMap();
  // With progress the map is not ready until the continue question is answered, and its first
  // update opens that dialog.
  EXPECT_FALSE(map.ready);
  map.update(20);
  EXPECT_EQ(current(), "continue");
  // Declined: the dialog closes back to the map, which stops asking.
  Menu* question = menus().currentMenu();
  // Cancelling closes back to the map and sets it ready, so further updates stop asking. Showing
  // the map again resets that and the question returns.
  question->onCommand(question->findChild("cancel"));
  EXPECT_EQ(current(), "questmap");
  EXPECT_TRUE(map.ready);
  map.update(20);
  EXPECT_EQ(current(), "questmap");
  // Shown again later, the map asks again.
  showMap();
  map.update(20);
  EXPECT_EQ(current(), "continue");
}

TEST_F(QuestMapTest, AnEpisodeStartsANewQuestAtItsFirstLevel) {
  saveQuest(20, 20);
  QuestMap& map = showMap();
  map.setReady(true);
  // The finished-look button of episode 2 selects choice 2 just as the plain one would. The new
  // quest then starts at level 6 with START_LIVES.
  map.onCommand(map.findChild("episode2_f"));
  EXPECT_EQ(map.choice, 2);
  for (int s = 0; s < 25; ++s) map.update(20);
  ASSERT_EQ(current(), "game");
  EXPECT_EQ(gameScreen()->levelNumber, 6);
  EXPECT_EQ(gameScreen()->lives, START_LIVES);
}

TEST_F(QuestMapTest, TheBackButtonLeavesWithoutAChoice) {
  QuestMap& map = showMap();
  // Back goes to the main menu and leaves choice at 0.
  map.onCommand(map.findChild("back"));
  EXPECT_EQ(current(), "mainmenu");
  EXPECT_EQ(map.choice, 0);
}

TEST_F(QuestMapTest, ARevealHidesTheNewButtonThenFadesItIn) {
  saveQuest(12, 12);
  QuestMap& map = showMap();
  map.setReady(true);
  Control* fresh = map.findChild("episode3");
  auto* background = dynamic_cast<StaticControl*>(map.findChild("background"));
  ASSERT_TRUE(fresh && background && background->image);
  // What the background alone shows at the new button's centre.
  Sprite* plain = CreateSprite(800, 600, "");
  plain->Draw(0, 0, background->image, OP_NORMAL, 0);
  Sprite* frame = CreateSprite(800, 600, "");
  // The sample point is 60 px below the button's top, inside the button rather than on its edge.
  const int cx = fresh->x + fresh->width / 2, cy = fresh->y + 60;
  auto pixelAt = [](Sprite* s, int px, int py) {
    s->Lock();
    return s->pixels[py * s->width + px];
  };

  // Revealing episode 3 sets previous to 2 and keeps the new button undrawn, so its pixel matches
  // the bare background.
  map.revealEpisode(3);
  EXPECT_EQ(map.previous, 2);
  map.draw(0, 0, frame);
  EXPECT_EQ(pixelAt(frame, cx, cy), pixelAt(plain, cx, cy));

  int steps = 0;
  while (map.previous != 0 && steps < 200) {
    map.update(20);
    ++steps;
  }
  // At 20 ms a step, 90 steps reach exactly 1800 ms and the 91st passes it. The second phase then
  // runs 41 more steps before revealing returns to 0.
  EXPECT_EQ(steps, 91);  // the first phase ends once 1800 ms are exceeded
  EXPECT_EQ(map.revealing, 3);
  while (map.revealing != 0 && steps < 400) {
    map.update(20);
    ++steps;
  }
  EXPECT_EQ(steps, 91 + 41);
  map.draw(0, 0, frame);
  EXPECT_NE(pixelAt(frame, cx, cy), pixelAt(plain, cx, cy));  // the button shows
  DestroyImage(plain);
  DestroyImage(frame);
}

TEST_F(QuestMapTest, ClicksCountDuringARevealButMovesDoNot) {
  saveQuest(6, 6);
  QuestMap& map = showMap();
  map.setReady(true);
  Control* first = map.findChild("episode1_f");
  Control* second = map.findChild("episode2");
  map.mouseMove(0, centreOf(*first));
  ASSERT_EQ(map.hoverChild, first);
  map.revealEpisode(2);
  map.mouseMove(0, centreOf(*second));
  // During the reveal a mouse move does not change the hovered button.
  EXPECT_EQ(map.hoverChild, first);
  map.keyDown(1, centreOf(*second));
  map.keyUp(1, centreOf(*second));
  // The click still registers, and the choice becomes 1.
  EXPECT_EQ(map.choice, 1);
  // The choice waits for the reveal to end before it fades out.
  for (int s = 0; s < 100; ++s) map.update(20);
  // After 100 steps (2000 ms) the fade has not begun, because the reveal is still running.
  EXPECT_EQ(map.fadeTimer, 0);
  EXPECT_EQ(current(), "questmap");
  for (int s = 0; s < 100 && current() == "questmap"; ++s) map.update(20);
  EXPECT_EQ(current(), "game");
  EXPECT_EQ(gameScreen()->levelNumber, 1);
}

TEST_F(QuestMapTest, ARevealWithoutItsButtonsOrWithAShortButtonCopiesNothing) {
  saveQuest(25, 25);
  QuestMap& map = showMap();
  map.setReady(true);
  map.deleteChild(map.findChild("episode5"));
  // The button is made shorter than its caption plate so the reveal's copy of it has too little
  // room.
  map.findChild("episode3")->height = 40;  // shorter than its caption plate
  Sprite* frame = CreateSprite(800, 600, "");
  // The cases cover a normal episode, one whose button was deleted, the shortened one's neighbour
  // and the out-of-range 0 and 9. Each must finish with revealing at 0 within 150 steps while
  // being drawn every step.
  for (int e : {4, 5, 6, 0, 9}) {
    map.revealEpisode(e);
    for (int s = 0; s < 150; ++s) {
      map.update(20);
      map.draw(0, 0, frame);
    }
    EXPECT_EQ(map.revealing, 0) << e;
  }
  DestroyImage(frame);
}

}  // namespace
