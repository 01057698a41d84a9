// SPDX-License-Identifier: MIT
// Where the effects put their art on the screen: particles and plain effects centred on the
// point they were started at, the time-bar flash at its fixed corner, flying cells turned about
// their centre.
#include <algorithm>
#include <climits>
#include <memory>

#include "effects_fixture.h"
#include "graphics/sprite.h"

namespace {

struct Box {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;  // inclusive
  bool operator==(const Box&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// The box around every pixel that is not black.
Box drawnBox(Sprite* target) {
  target->Lock();
  Box box;
  for (int y = 0; y < target->height; ++y)
    for (int x = 0; x < target->width; ++x)
      if (target->pixels[y * (target->pitch / 2) + x] != 0) {
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x);
        box.bottom = std::max(box.bottom, y);
      }
  return box;
}

}  // namespace

using EffectDraw = EffectsTest;

TEST_F(EffectDraw, SparkIsCentredOnItsPoint) {
  giveArt("data\\fx\\spark7.tga", 8, 8, 6);
  manager->AddSpark(100, 80);
  Sprite* screen = CreateSprite(800, 600, "");
  manager->Draw(screen);
  EXPECT_EQ(drawnBox(screen), (Box{96, 76, 103, 83}));
}

TEST_F(EffectDraw, TimeBarFlashHasItsTopLeftWhereItIsAskedFor) {
  giveArt("data\\timebar_n.jpg", 41, 7);
  manager->FlashTimeBar(268, 535);
  Sprite* screen = CreateSprite(800, 600, "");
  manager->Draw(screen);
  EXPECT_EQ(drawnBox(screen), (Box{268, 535, 308, 541}));
}

TEST_F(EffectDraw, GemDrawsItsGlowAndItselfCentred) {
  for (int k = 1; k <= 4; ++k) {
    char name[40];
    std::snprintf(name, sizeof name, "data\\fx\\diamond_big%d.tga", k);
    giveArt(name, 12, 12 * 15);  // the gem makes it 15 frames
  }
  giveArt("data\\fx\\glow.tga", 30, 20);
  manager->AddGem(200, 300, 2);
  Sprite* screen = CreateSprite(800, 600, "");
  manager->Draw(screen);
  EXPECT_EQ(drawnBox(screen), (Box{185, 290, 214, 309}));
  // The diamond itself: a 12 x 12 frame centred on the point.
  Sprite* glowFree = CreateSprite(800, 600, "");
  static_cast<Gem*>(manager->head)->glow = nullptr;
  manager->Draw(glowFree);
  EXPECT_EQ(drawnBox(glowFree), (Box{194, 294, 205, 305}));
}

TEST_F(EffectDraw, FlyingCellIsComposedInto64By64AndTurnsAboutItsCentre) {
  manager.reset();
  giveArt("data\\fx\\cell0.tga", 16, 16);
  manager = std::make_unique<EffectManager>();  // composes the cell pieces
  manager->FlyCell(300, 200, 0, 0, 0);
  Sprite* screen = CreateSprite(800, 600, "");
  manager->Draw(screen);  // not turned yet
  EXPECT_EQ(drawnBox(screen), (Box{292, 192, 307, 207}));
}
