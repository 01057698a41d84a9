// SPDX-License-Identifier: MIT
// Every save point of a level, followed by a new run of the program that resumes exactly where the
// player was: the same board, score, lives, wands, level, time and progress.
#include <gtest/gtest.h>

#include <functional>

#include "game/progress_file.h"
#include "game_fixture.h"

namespace {

struct Snapshot {
  std::string kinds;
  int score, lives, wands, level, bigGroups, levelScore, seconds, progress, diamonds;
  bool operator==(const Snapshot&) const = default;
};

Snapshot take(const GameScreen& g) {
  const int seconds = g.board.mode == MODE_QUEST ? g.board.timeLeft / 1000 : g.board.clock / 1000;
  return {GameScreenTest::boardKinds(g.board),
          g.score,
          g.lives,
          g.wands,
          g.levelNumber,
          g.bigGroups,
          g.levelScore,
          seconds,
          static_cast<int>(g.progress),
          g.collector.filled};
}

std::ostream& operator<<(std::ostream& out, const Snapshot& s) {
  return out << s.kinds << " score " << s.score << " lives " << s.lives << " wands " << s.wands
             << " level " << s.level << " groups " << s.bigGroups << " levelScore " << s.levelScore
             << " s " << s.seconds << " progress " << s.progress << " diamonds " << s.diamonds;
}

class GameSave : public GameScreenTest {
 protected:
  void start(GameScreen& g, BoardMode mode) {
    switch (mode) {
      case MODE_QUEST: g.startQuest(1); break;
      case MODE_ACTION: g.startAction(); break;
      case MODE_CUBE: g.startCube(); break;
      default: g.startPuzzle(); break;
    }
  }
  // A few moves the move finder offers.
  void playSome(GameScreen& g, int moves) {
    for (int n = 0; n < moves && !g.board.levelFinished && !g.board.timeUp; ++n) {
      const int m = g.board.findMove();
      if (m == 0) break;
      playMove(g, m / 1000, m % 1000);
    }
  }
};

TEST_F(GameSave, EverySavePointResumesExactly) {
  using SavePoint = std::function<void(std::unique_ptr<GameScreen>&)>;
  const std::pair<const char*, SavePoint> points[] = {
      {"quit to the main menu", [](std::unique_ptr<GameScreen>& g) { g->quitToMainMenu(); }},
      {"program end",
       [](std::unique_ptr<GameScreen>& g) {
         g->savedThisStep = false;
         g->destroy();
       }},
      {"a pause or result menu", [](std::unique_ptr<GameScreen>& g) { g->saveProgress(); }},
  };
  for (BoardMode mode : {MODE_QUEST, MODE_ACTION, MODE_CUBE, MODE_PUZZLE}) {
    for (const auto& [what, save] : points) {
      SCOPED_TRACE(testing::Message() << "mode " << mode << ", " << what);
      std::filesystem::remove_all(root / "data" / "profiles");
      put("data/profiles/.keep", "");
      screen = makeScreen();
      start(*screen, mode);
      enterLevel(*screen);  // the level start is saved after the fade-in
      EXPECT_TRUE(exists("data/profiles/Ann.sav"));
      playSome(*screen, 3);
      if (mode == MODE_QUEST) screen->setWands(3);
      const Snapshot before = take(*screen);
      if (mode != MODE_PUZZLE) {
        EXPECT_GT(before.score, 0) << "the moves were played";
      }
      EXPECT_GT(before.seconds, 0);
      save(screen);
      screen = makeScreen();  // the next run of the program
      start(*screen, mode);
      const Snapshot after = take(*screen);
      if (mode == MODE_PUZZLE) {
        // A puzzle keeps only its number: it starts again from its file.
        EXPECT_EQ(after.level, before.level);
      } else {
        EXPECT_EQ(after, before);
        EXPECT_TRUE(screen->progressShown);
      }
    }
  }
}

TEST_F(GameSave, ALostLevelResumesAtItsStart) {
  screen->startQuest(1);
  enterLevel(*screen);
  playSome(*screen, 2);
  // What the time-up screen does: a life less, saved, the board snapshot deleted.
  screen->setLives(screen->lives - 1);
  screen->saveProgress();
  screen->deleteSnapshot();
  EXPECT_FALSE(exists("data/profiles/Annquest.map"));
  screen = makeScreen();
  screen->startQuest(1);
  EXPECT_EQ(screen->lives, START_LIVES - 1);
  EXPECT_EQ(screen->levelNumber, 1);
  EXPECT_EQ(screen->board.timeLeft, screen->board.timeTotal);
  EXPECT_FALSE(screen->progressShown);  // a fresh level start: the fade-in keeps the bar at 0
}

TEST_F(GameSave, ASnapshotThatDoesNotParseStartsTheLevelFromItsFile) {
  screen->startAction();
  enterLevel(*screen);
  put("data/profiles/Annaction.map", "not a map");
  screen = makeScreen();
  screen->startAction();
  EXPECT_EQ(screen->levelNumber, 1);
  EXPECT_GT(screen->board.plokCount(), 0);
  EXPECT_EQ(screen->progress, 0.0f);
}

TEST_F(GameSave, ARefusedProfileNameSavesNothing) {
  PlayerName.assign("..\\levels\\base");
  screen->startAction();
  enterLevel(*screen);
  EXPECT_EQ(screen->saveProgressChecked(), -1);
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / "data"))
    files += entry.is_regular_file() && entry.path().filename() != ".keep";
  EXPECT_EQ(files, 0);
}

}  // namespace
