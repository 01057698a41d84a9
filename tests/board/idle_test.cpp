// SPDX-License-Identifier: MIT
// The idle animation: hover spin, the hint blink of a pair, and the ploks that never blink.
#include <gtest/gtest.h>

#include "board/board_art.h"
#include "board_fixture.h"
#include "graphics/sprite.h"

TEST(Idle, HintPairBlinksForOneSpanTheFirstHalfASpanAhead) {
  TestBoard t({"0123", "4567"});
  Plok* first = t.board.plokAt(0);
  Plok* second = t.board.plokAt(1);
  first->hintState = 1, first->hintRole = 1;
  second->hintState = 1, second->hintRole = 0;
  t.board.update(20);
  EXPECT_EQ(first->hintState, 2);
  EXPECT_EQ(first->frameClock, 750 / 2 + 40);
  EXPECT_EQ(second->frameClock, 40);
  EXPECT_TRUE(first->animating);
  int steps = 1;
  while (first->hintState != 0 && steps < 100) {
    t.board.update(20);
    ++steps;
  }
  EXPECT_EQ(steps, 37);             // 415 + 36 * 20 >= 1.5 spans
  EXPECT_EQ(second->hintState, 0);  // 40 + 36 * 20 >= 1 span, in the same step
  t.board.update(20);               // back to rest: it leaves the animating layer
  EXPECT_FALSE(first->animating);
}

TEST(Idle, RadugaAndBadPloksNeverBlink) {
  TestBoard t({"R8", "01"});
  for (int i = 0; i < 2; ++i) t.board.plokAt(i)->hintState = 1;
  for (int s = 0; s < 50; ++s) t.board.update(20);
  EXPECT_EQ(t.board.plokAt(0)->hintState, 1);
  EXPECT_EQ(t.board.plokAt(1)->hintState, 1);
  EXPECT_EQ(t.board.plokAt(0)->frameClock, 0);
}

TEST(Idle, HoveredPlokSpinsUpAndSlowsDownAfterTheMouseLeaves) {
  TestBoard t({"0123", "4567"});
  Board& b = t.board;
  b.onMouseMove(b.centreX(2), b.centreY(2));
  for (int s = 0; s < 12; ++s) b.update(20);
  const Plok* p = b.plokAt(2);
  EXPECT_GT(p->spin, 10.0f);
  EXPECT_LE(p->spin, 20.5f);
  EXPECT_TRUE(p->animating);
  EXPECT_GT(p->frameClock, 0);
  EXPECT_EQ(b.plokAt(3)->spin, 0.0f);
  b.onMouseMove(0, 0);
  int s = 0;
  for (; s < 200 && p->spin != 0.0f; ++s) b.update(20);
  EXPECT_EQ(p->spin, 0.0f);
  EXPECT_GT(s, 10);
  EXPECT_FALSE(p->animating);
  EXPECT_TRUE(b.dirty);
}

TEST(Idle, HintBlinkTimesFollowEachKindsOwnArt) {
  // Kind 0 has the usual spans (500, 750); kind 1 quicker ones (200, 400).
  BoardArt art;
  auto animated = [](int frames, int span) {
    Sprite* s = CreateSprite(PLOK_SIZE, PLOK_SIZE * frames, "");
    s->Animate(frames, span);
    return s;
  };
  art.active[0] = animated(20, 500);
  art.help[0] = animated(15, 750);
  art.active[1] = animated(10, 200);
  art.help[1] = animated(8, 400);
  TestBoard t({"0123", "4567"});
  t.board.setArt(&art);
  Plok* slow = t.board.plokAt(0);
  Plok* quick = t.board.plokAt(1);
  for (Plok* p : {slow, quick}) p->hintState = 1, p->hintRole = 1, p->frameClock = 300;
  t.board.update(20);
  // 300 ms is past the end of kind 1's turn but not of kind 0's.
  EXPECT_EQ(slow->hintState, 1);
  EXPECT_EQ(quick->hintState, 2);
  EXPECT_EQ(quick->frameClock, 400 / 2 + 40);
  int steps = 1;
  while (quick->hintState != 0 && steps < 100) {
    t.board.update(20);
    ++steps;
  }
  EXPECT_EQ(steps, 19);  // 240 + 18 * 20 >= 1.5 spans of 400
  for (const Sprite* s : {art.active[0], art.help[0], art.active[1], art.help[1]})
    DestroyImage(const_cast<Sprite*>(s));
}
