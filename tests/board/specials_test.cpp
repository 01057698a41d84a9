// SPDX-License-Identifier: MIT
// Bad ploks, layers and bonus cells, teleports, raduga ploks and the magic wand.
#include <gtest/gtest.h>

#include <algorithm>

#include "board_fixture.h"
#include "shell/game_random.h"

namespace {
// Steps until the screen has scored `waves` waves.
void stepToWaves(TestBoard& t, size_t waves) {
  for (int s = 0; s < 500 && t.screen.waves.size() < waves; ++s) t.board.update(20);
}
}  // namespace

TEST(Specials, BadPloksMatchedByThePlayersMoveAddLayers) {
  // Swapping cells 2 and 3 makes 8 8 8; cells 0 and 1 have two layers, cell 2 none.
  TestBoard t({"8818", "2345", "3456"}, MODE_QUEST, {"22--", "----", "----"});
  ASSERT_EQ(t.board.goal, 4);
  t.click(2);
  t.click(3);
  stepToWaves(t, 1);
  ASSERT_EQ(t.screen.waves.size(), 1u);
  // Double layers: nothing added, a plain event each. The plain cell gets a layer, no event.
  EXPECT_EQ(t.screen.waves[0], (std::vector<int>{0, 1}));
  EXPECT_EQ(t.board.cells[2].layers, 1);
  EXPECT_EQ(t.board.cells[0].layers, 2);
  EXPECT_EQ(t.board.goal, 5);
  EXPECT_EQ(t.audio.countOf(BoardSound::Bad), 3);
  EXPECT_EQ(t.board.waveKindCount[0], 0);  // bad ploks stay out of the statistics
}

TEST(Specials, BadPloksRemovedInALaterWavePay) {
  // Row 2 goes first; the bad ploks of column 0 then fall onto the one below: 8 8 8.
  TestBoard t({"812", "834", "555", "867"});
  RandSeed = 1234;
  stepToWaves(t, 2);
  ASSERT_GE(t.screen.waves.size(), 2u);
  EXPECT_EQ(t.screen.waves[0], (std::vector<int>{6, 7, 8}));
  const std::vector<int>& second = t.screen.waves[1];
  for (int v : {3003, 3006, 3009})
    EXPECT_NE(std::find(second.begin(), second.end(), v), second.end()) << v;
  EXPECT_EQ(t.audio.countOf(BoardSound::BadRemove), 3);
  EXPECT_EQ(t.board.cells[3].layers, 0);
}

TEST(Specials, LayersAndBonusCells) {
  // One match over a single layer, a double layer and a score cell; then a wand cell by wand.
  TestBoard t({"000", "123", "234"}, MODE_QUEST, {"123", "4--", "---"});
  ASSERT_EQ(t.board.goal, 1 + 2 + 3 + 4);
  ASSERT_TRUE(t.board.checkMatches());
  EXPECT_EQ(t.screen.events, (std::vector<int>{1000, 1001, 2002}));
  EXPECT_EQ(t.board.cells[0].layers, 0);
  EXPECT_EQ(t.board.cells[1].layers, 1);
  EXPECT_EQ(t.board.cells[2].layers, 0);
  EXPECT_EQ(t.board.goal, 10 - 1 - 1 - 3);
  EXPECT_EQ(t.fx.glows, 1);
  EXPECT_EQ(t.fx.rings, 1);
  EXPECT_EQ(t.screen.redrawn, 3);
  EXPECT_TRUE(t.board.layerPeeled);
  t.board.update(20);
  EXPECT_FALSE(t.board.layerPeeled);
  t.settle();

  // The last row keeps a move, so the fall never needs a dead-board repair.
  TestBoard wand({"0623", "4567", "1121"}, MODE_QUEST, {"4---", "-3--", "----"});
  wand.screen.wandArmedFlag = true;
  wand.click(5);  // the score cell, by wand: goal -3, no event, no glow
  EXPECT_EQ(wand.board.goal, 4);
  EXPECT_TRUE(wand.screen.events.empty());
  EXPECT_EQ(wand.fx.glows, 0);
  EXPECT_EQ(wand.screen.wandsUsed, 1);
  EXPECT_TRUE(wand.board.moving);
  EXPECT_TRUE(wand.board.removalPending);
  EXPECT_EQ(wand.board.plokAt(5)->state, PLOK_DYING);
  wand.settle();
  ASSERT_FALSE(wand.board.moving);
  wand.screen.wandArmedFlag = true;
  wand.click(0);  // the wand cell: one wand more
  EXPECT_EQ(wand.screen.wandsAdded, 1);
  EXPECT_EQ(wand.board.goal, 0);
  EXPECT_EQ(wand.board.waveKindCount[0], 0);  // a wand does not count in the statistics
}

TEST(Specials, TeleportAcrossTheBoard) {
  TestBoard t({"a12343", "234512"});
  Board& b = t.board;
  t.click(0);
  EXPECT_TRUE(b.teleportArmed);
  b.onMouseMove(b.centreX(0) + 60, b.centreY(0));  // drags do nothing while armed
  EXPECT_FALSE(b.moving);
  t.click(5);  // five columns away
  EXPECT_FALSE(b.teleportArmed);
  EXPECT_TRUE(b.moving);
  EXPECT_TRUE(b.removalPending);
  EXPECT_EQ(b.kindAt(5), 0);
  EXPECT_EQ(b.kindAt(0), 3);
  EXPECT_EQ(b.plokAt(5)->special, SPECIAL_NONE);
  EXPECT_EQ(b.plokAt(5)->state, PLOK_TELEPORT_OUT);
  EXPECT_EQ(b.plokAt(5)->target, 5.0f);
  EXPECT_EQ(b.plokAt(0)->target, 0.0f);
  EXPECT_EQ(t.audio.countOf(BoardSound::Teleport), 1);
  RandSeed = 5;
  t.settle();
  EXPECT_EQ(b.plokAt(5)->x, static_cast<float>(b.centreX(5)));
  EXPECT_EQ(b.plokAt(5)->state, PLOK_IDLE);
  EXPECT_EQ(b.swapFirst, -1);  // not taken back
  EXPECT_GT(t.audio.appear, 0);
}

TEST(Specials, LockedTargetWhileTeleportArmedDoesNothingAtAll) {
  TestBoard t({"a1234", "23451"}, MODE_QUEST, {"----L", "-----"});
  Board& b = t.board;
  t.click(0);
  t.click(4);
  EXPECT_EQ(b.selected, 0);
  EXPECT_TRUE(b.teleportArmed);
  EXPECT_FALSE(b.moving);
  EXPECT_EQ(b.plokAt(0)->special, SPECIAL_TELEPORT);
}

TEST(Specials, RadugaOnlyOnOrthogonalNeighbours) {
  struct Case {
    int target;
    bool applies;
  } cases[] = {{3, true}, {5, true}, {7, true}, {1, false}, {0, false}, {2, false}, {8, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    TestBoard t({"0R2", "3R5", "671"});  // raduga at 4, and one above it at 1
    Board& b = t.board;
    t.click(4);
    ASSERT_TRUE(b.radugaArmed);
    t.click(c.target);
    EXPECT_FALSE(b.radugaArmed);
    EXPECT_EQ(b.selected, -1);
    if (c.applies) {
      EXPECT_EQ(b.kindAt(4), b.kindAt(c.target));
      EXPECT_EQ(b.plokAt(4)->special, SPECIAL_NONE);
      EXPECT_EQ(b.plokAt(4)->state, PLOK_APPEARING);
      EXPECT_TRUE(b.moving);
    } else {
      EXPECT_EQ(b.kindAt(4), KIND_RADUGA);
      EXPECT_EQ(b.plokAt(4)->special, SPECIAL_RADUGA);
      EXPECT_FALSE(b.moving);
    }
  }
}

TEST(Specials, RefillsBringBadAndSpecialPloksOnlyWhenAllowed) {
  Board b;
  b.plokAllowed = {1, 1, 1, 1, 1, 1, 1, 1, 1, 0};
  b.badAllowed = 1;
  b.bonusChance = {500, 500, 0, 0, 0};
  RandSeed = 99;
  int bad = 0, raduga = 0, teleport = 0, initialSpecial = 0;
  for (int n = 0; n < 100; ++n) {
    Plok* p = b.newPlok(true);
    initialSpecial += p->special != SPECIAL_NONE || p->kind == KIND_BAD;
    b.unlinkAndDestroy(b.idOf(p));
    p = b.newPlok(false);
    bad += p->kind == KIND_BAD;
    raduga += p->special == SPECIAL_RADUGA;
    teleport += p->special == SPECIAL_TELEPORT;
    EXPECT_FALSE(p->kind == KIND_BAD && p->special != SPECIAL_NONE);
    b.unlinkAndDestroy(b.idOf(p));
  }
  EXPECT_EQ(initialSpecial, 0);
  EXPECT_GT(bad, 0);
  EXPECT_GT(raduga, 20);
  EXPECT_GT(teleport, 5);
  EXPECT_EQ(b.plokCount(), 0);
}

TEST(Specials, LevelWithoutOrdinaryKindsStillMakesPloks) {
  Board b;  // nothing allowed: kind 0 without a draw
  uint32_t before = RandSeed;
  Plok* p = b.newPlok(true);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->kind, 0);
  EXPECT_EQ(RandSeed, before);
}

TEST(Specials, WandLetsTheSelectionGo) {
  // The selected plok falls into the cell the wand empties: neither the frame nor the flag may
  // stay behind.
  TestBoard t({"0123", "4567", "1203"});
  Board& b = t.board;
  RandSeed = 5;
  t.click(1);
  ASSERT_TRUE(b.plokAt(1)->selected);
  t.screen.wandArmedFlag = true;
  t.click(5);
  EXPECT_EQ(b.selected, -1);
  EXPECT_FALSE(b.selectionShown);
  t.settle();
  ASSERT_EQ(b.kindAt(5), 1);  // the once selected plok, fallen
  b.onMouseMove(0, 0);
  for (int s = 0; s < 300; ++s) b.update(20);
  for (int i = 0; i < b.count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(b.cells[static_cast<size_t>(i)].selected);
    EXPECT_FALSE(b.plokAt(i)->selected);
    EXPECT_FALSE(b.plokAt(i)->animating);
  }
  EXPECT_FALSE(b.selectionShown);

  // A selected teleport plok is disarmed with its selection.
  TestBoard tele({"0b23", "4567", "1203"});
  tele.click(1);
  ASSERT_TRUE(tele.board.teleportArmed);
  tele.screen.wandArmedFlag = true;
  tele.click(6);
  EXPECT_FALSE(tele.board.teleportArmed);
}
