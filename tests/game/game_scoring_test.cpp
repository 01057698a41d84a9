// SPDX-License-Identifier: MIT
// Waves scored on the game screen: the events' points, the growable queue, diamonds and the
// collector, combo texts by wave, bonus lives by mode.
#include <gtest/gtest.h>

#include "game_fixture.h"

namespace {

class GameScoring : public GameScreenTest {
 protected:
  // Queues n plain events (cells 0..n-1) and scores them as wave `wave` of the move.
  void wave(int n, int waveIndex = 0) {
    for (int i = 0; i < n; ++i) screen->queueScore(i % 140);
    screen->board.waveIndex = waveIndex;
    screen->scoreWave();
  }
};

TEST_F(GameScoring, FirstAndLaterWavesAtTheirComboLevels) {
  screen->board.mode = MODE_QUEST;
  wave(3);  // c = 1
  EXPECT_EQ(screen->score, 30);
  EXPECT_EQ(screen->board.comboLevel, 0);
  screen->board.comboLevel += 1;  // the fall
  wave(3, 1);                     // c = 2
  EXPECT_EQ(screen->score, 30 + 60);
  EXPECT_EQ(screen->levelScore, 90);
  screen->queueScore(1000 + 5);  // a layer
  screen->queueScore(2000 + 6);  // a score cell
  screen->queueScore(3000 + 7);  // a bad plok in a later wave
  screen->board.comboLevel = 1;
  screen->scoreWave();  // c = 2: 20 + 5 * 10 = 70, 500, 100
  EXPECT_EQ(screen->score, 90 + 70 + 500 + 100);
}

TEST_F(GameScoring, AWaveOfSixtyEventsScoresEveryOne) {
  screen->board.mode = MODE_ACTION;
  screen->progressTarget = 900;
  wave(60);
  EXPECT_EQ(screen->score, 60 * 100);  // c capped at 10
  EXPECT_TRUE(screen->scoreQueue.empty());
  EXPECT_FLOAT_EQ(screen->pendingProgress, 60.0f + 60 * 10.0f);
}

TEST_F(GameScoring, BigGroupsFlyDiamondsAndFillTheCollector) {
  screen->board.mode = MODE_QUEST;
  screen->collector.setSlotsForLevel(1);  // three slots
  for (int n = 1; n <= 3; ++n) {
    screen->board.waveKindCount[2] = 5;
    screen->board.waveKindMean[2] = 300 + 1000 * 200;
    screen->board.waveKindCount[4] = 4;  // a small diamond: no slot
    screen->board.comboLevel = 0;
    wave(9);
    EXPECT_EQ(screen->bigGroups, 2 * n);
    EXPECT_EQ(screen->collector.filled, n);
  }
  // The third big diamond filled the collector: 10000 and the bonus text. The diamonds' own
  // points come when they land, not here.
  EXPECT_EQ(screen->score, 3 * 9 * 70 + COLLECTOR_BONUS);
  EXPECT_EQ(screen->comboText.current, COMBO_TEXT_GEM_BONUS);
  EXPECT_EQ(screen->board.waveKindCount[2], 0);  // the statistics are cleared
  // Each diamond pays once, when it lands: run the effects out.
  const int before = screen->score;
  for (int s = 0; s < 1000 && effectManager()->Update(20); ++s) {
  }
  EXPECT_EQ(screen->score - before, 3 * (1000 + 250));
}

TEST_F(GameScoring, ComboTextsFromTheThirdWave) {
  screen->board.mode = MODE_QUEST;
  wave(3, 1);
  EXPECT_FALSE(screen->comboText.showing());
  wave(3, 2);
  EXPECT_TRUE(screen->comboText.showing());
  EXPECT_EQ(screen->comboText.current, 0);
  wave(3, 8);
  EXPECT_EQ(screen->comboText.current, 3);
  screen->comboText.reset();
  screen->board.mode = MODE_PUZZLE;
  wave(3, 4);
  EXPECT_FALSE(screen->comboText.showing());
}

TEST_F(GameScoring, OneBonusLifePerQuarterMillionInQuestOnly) {
  for (BoardMode mode : {MODE_QUEST, MODE_ACTION}) {
    SCOPED_TRACE(mode);
    screen->board.mode = mode;
    screen->score = 249990;
    screen->lives = 2;
    screen->bonusLivesGiven = 0;
    wave(3);
    EXPECT_EQ(screen->lives, mode == MODE_QUEST ? 3 : 2);
    screen->addScore(100);
    EXPECT_EQ(screen->lives, mode == MODE_QUEST ? 3 : 2);  // the next one at 500000
  }
}

}  // namespace
