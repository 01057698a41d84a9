// SPDX-License-Identifier: MIT
// A busy screen of effects steps and draws without touching the heap: particles, texts and
// sprays started inside the update come from the effect pool.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "effects_fixture.h"
#include "graphics/sprite.h"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
// Out of line so a debugger can stop at each counted allocation.
[[gnu::noinline]] void countAllocation() { allocations.fetch_add(1); }
}  // namespace

// Counts every allocation of this test program while `counting` is set.
void* operator new(std::size_t size) {
  if (counting.load(std::memory_order_relaxed)) countAllocation();
  void* p = std::malloc(size ? size : 1);
  if (!p) std::abort();
  return p;
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

using EffectAllocation = EffectsTest;

TEST_F(EffectAllocation, BusyScreenStepsAndDrawsWithoutAllocating) {
  giveArt("data\\fx\\spark7.tga", 8, 8, 6);
  for (int k = 1; k <= 4; ++k) {
    char name[40];
    std::snprintf(name, sizeof name, "data\\fx\\diamond_small%d.tga", k);
    giveArt(name, 12, 12 * 15);
    std::snprintf(name, sizeof name, "data\\fx\\diamond_big%d.tga", k);
    giveArt(name, 12, 12 * 15);
  }
  Sprite* screen = CreateSprite(800, 600, "");
  manager->AddConfetti("data\\fx\\konfeti_big1.tga");
  manager->AddConfetti("data\\fx\\konfeti_small1.tga");
  manager->FlyCell(300, 200, 2, 96, 48);
  manager->FlyCell(350, 200, 3, 144, 48);
  manager->AddGem(300, 400, 1);
  manager->AddGem(500, 400, 2);
  manager->AddBurst(200, 200, 4);
  manager->AddRing(416, 250);
  manager->Update(20);  // the first step loads nothing new either, but keep it out of the count

  host.scores.reserve(8);  // the recording host's own storage is not the effects'
  counting = true;
  for (int step = 0; step < 300; ++step) {
    manager->Update(20);
    manager->Draw(screen);
  }
  counting = false;
  EXPECT_EQ(allocations.load(), 0);
  EXPECT_EQ(host.scores.size(), 2u);  // both gems paid out inside the counted steps
}

// Confetti and trails ask for their emitter's art by name at every start: once it is loaded the
// name is found in the images, and neither the heap nor the disk (a file lookup builds paths)
// is touched again.
TEST_F(EffectAllocation, AnEmitterOfLoadedArtStartsWithoutAllocating) {
  giveArt("data\\fx\\konfeti_big1.tga", 8, 8 * 15);
  const int first = manager->AddConfetti("data\\fx\\konfeti_big1.tga");
  ASSERT_GE(first, 0);
  Sprite* art = manager->emitterAt(first)->sprite;
  ASSERT_NE(art, nullptr);
  manager->ReleaseEmitter(first);
  counting = true;
  const int again = manager->AddConfetti("DATA\\FX\\konfeti_big1.tga");  // names ignore case
  counting = false;
  ASSERT_GE(again, 0);
  EXPECT_EQ(manager->emitterAt(again)->sprite, art);
  EXPECT_EQ(allocations.load(), 0);
}
