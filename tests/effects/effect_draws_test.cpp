// SPDX-License-Identifier: MIT
// How many numbers each maker takes from the shared generator, and which draw feeds which value.
// The expected draws come from a reference generator, so a maker that takes one draw too many,
// or takes them in another order, fails here.
#include <cmath>
#include <cstdio>
#include <functional>
#include <numbers>

#include "effects_fixture.h"
#include "graphics/sprite.h"

namespace {

// One table row: a label for SCOPED_TRACE, a call that starts effects on the manager, the exact
// number of generator draws that call must consume, and how many effects it must leave in the
// list.
struct MakerCase {
  const char* name;
  std::function<void(EffectManager&)> make;
  int draws;
  size_t effects;
};

// Yields null for any effect that is not a Particle, so each caller asserts before dereferencing.
Particle* asParticle(Effect* e) { return dynamic_cast<Particle*>(e); }

// The tests compare pointers against this, so they expect LoadSprite to return the same sprite
// each time a given spark name is asked for.
Sprite* sparkArt(int k) {
  char name[32];
  std::snprintf(name, sizeof name, "data\\fx\\spark%d.tga", k);
  return LoadSprite(name);
}

}  // namespace

using EffectDraws = EffectsTest;

TEST_F(EffectDraws, EachMakerTakesItsNumberOfDraws) {
  // Each burst kind from 0 through 7 takes 21 draws for 8 effects: seven sparks of three draws
  // each plus a splash that draws nothing. Kinds 8 and -1 start only the splash. Rings take 20 ×
  // 3, sprays 10 × 3 and chunks 4 × 5 draws.
  const MakerCase cases[] = {
      {"AddSpark", [](EffectManager& m) { m.AddSpark(100, 100); }, 3, 1},
      {"AddBurst kind 0", [](EffectManager& m) { m.AddBurst(100, 100, 0); }, 21, 8},
      {"AddBurst kind 7 (lock)", [](EffectManager& m) { m.AddBurst(100, 100, 7); }, 21, 8},
      {"AddBurst kind 8: splash only", [](EffectManager& m) { m.AddBurst(100, 100, 8); }, 0, 1},
      {"AddBurst kind -1: splash only", [](EffectManager& m) { m.AddBurst(100, 100, -1); }, 0, 1},
      {"AddChunks 0", [](EffectManager& m) { m.AddChunks(100, 100, 0); }, 20, 4},
      {"AddChunks 1", [](EffectManager& m) { m.AddChunks(100, 100, 1); }, 20, 4},
      {"AddSpray", [](EffectManager& m) { m.AddSpray(100, 100); }, 30, 10},
      {"AddRing", [](EffectManager& m) { m.AddRing(100, 100); }, 60, 20},
      {"AddGlow green", [](EffectManager& m) { m.AddGlow(100, 100, 0); }, 0, 1},
      {"AddGlow blue", [](EffectManager& m) { m.AddGlow(100, 100, 1); }, 0, 1},
      {"AddGlow 2 starts nothing", [](EffectManager& m) { m.AddGlow(100, 100, 2); }, 0, 0},
      {"FlashTimeBar", [](EffectManager& m) { m.FlashTimeBar(268, 535); }, 0, 1},
      {"AddScoreText", [](EffectManager& m) { m.AddScoreText(100, 100, 50); }, 0, 1},
      {"AddGem small", [](EffectManager& m) { m.AddGem(100, 100, 1); }, 2, 1},
      {"AddGem big", [](EffectManager& m) { m.AddGem(100, 100, 2); }, 2, 1},
      {"FlyCell layer", [](EffectManager& m) { m.FlyCell(100, 100, 0, 48, 48); }, 3, 1},
      {"FlyCell wand with trail", [](EffectManager& m) { m.FlyCell(100, 100, 3, 48, 48); }, 3, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clearing and then reseeding makes every row start from TEST_SEED, whatever the earlier rows
    // consumed.
    manager->Clear();
    RandSeed = TEST_SEED;
    c.make(*manager);
    // Advancing a reference generator exactly `draws` times and comparing the final seeds catches
    // a draw too many and a draw too few.
    EXPECT_EQ(RandSeed, ReferenceDraws(TEST_SEED, c.draws).finalSeed);
    EXPECT_EQ(effectCount(*manager), c.effects);
  }
}

TEST_F(EffectDraws, SparkTakesLifetimeThenVxThenVy) {
  const ReferenceDraws d(TEST_SEED, 3);
  manager->AddSpark(200, 150);
  Particle* p = asParticle(manager->head);
  ASSERT_NE(p, nullptr);
  // Integer arithmetic: with d[0] = 16384 the lifetime is 16384 * 200 / 32768 + 600 = 700.
  EXPECT_EQ(p->lifetime, d[0] * 200 / 32768 + 600);
  EXPECT_NEAR(p->vx, d[1] * 0.1 / 32767, 1e-6);
  EXPECT_NEAR(p->vy, d[2] * 0.1 / 32767, 1e-6);
  EXPECT_EQ(p->sprite, sparkArt(7));
  EXPECT_FLOAT_EQ(p->dampY, 0.95f);
  EXPECT_FLOAT_EQ(p->gravity, 0.018f);
  EXPECT_EQ(p->additive, 1);
}

// Seven sparks draw three numbers each, in the order lifetime, vy, vx. The first five use spark3
// art and the last two spark7. The splash is the newest effect and takes no draws: it is still and
// lives 500.
TEST_F(EffectDraws, BurstTakesLifetimeThenVyThenVxPerSparkAndEndsWithTheSplash) {
  const ReferenceDraws d(TEST_SEED, 21);
  manager->AddBurst(200, 150, 3);
  auto all = effectsOldestFirst(*manager);
  ASSERT_EQ(all.size(), 8u);
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    Particle* p = asParticle(all[i]);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->lifetime, d[3 * i] * 200 / 32768 + 700);
    // Masking with 0x7FFF keeps the random term between 0 and 0.2, so vy runs from -0.055 to
    // -0.255 and every spark starts upward.
    EXPECT_NEAR(p->vy, -0.055 - (d[3 * i + 1] & 0x7FFF) * 0.2 / 32767, 1e-6);
    EXPECT_NEAR(p->vx, d[3 * i + 2] * 0.12 / 32767, 1e-6);
    EXPECT_EQ(p->sprite, sparkArt(i < 5 ? 3 : 7));
    EXPECT_FLOAT_EQ(p->dampX, 0.98f);
  }
  Particle* splash = asParticle(all[7]);
  ASSERT_NE(splash, nullptr);
  EXPECT_EQ(splash->lifetime, 500);
  EXPECT_EQ(splash->sprite, LoadSprite("data\\fx\\splash.tga"));
  EXPECT_EQ(splash->vx, 0.0f);
  EXPECT_EQ(splash->vy, 0.0f);
  EXPECT_EQ(splash->gravity, 0.0f);
}

// Each chunk takes five draws: lifetime, vy, vx, then x and y offsets scaled by 24 / 32768. For
// example, d[k + 3] = 16384 puts x at 212. The art alternates, with even chunks using chunk1 and
// odd chunks chunk0.
TEST_F(EffectDraws, ChunksTakeLifetimeVyVxThenTheirOffsets) {
  const ReferenceDraws d(TEST_SEED, 20);
  manager->AddChunks(200, 150, 1);
  auto all = effectsOldestFirst(*manager);
  ASSERT_EQ(all.size(), 4u);
  Sprite* chunk0 = LoadSprite("data\\fx\\chunk0.tga");
  Sprite* chunk1 = LoadSprite("data\\fx\\chunk1.tga");
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    Particle* p = asParticle(all[i]);
    ASSERT_NE(p, nullptr);
    const size_t k = 5 * i;
    EXPECT_EQ(p->lifetime, d[k] * 200 / 32768 + 500);
    EXPECT_NEAR(p->vy, -0.1 - (d[k + 1] & 0x7FFF) * 0.2 / 32767, 1e-6);
    EXPECT_NEAR(p->vx, d[k + 2] * 0.1 / 32767, 1e-6);
    // The test art is missing (size 0), so the corner is the centre plus the offsets.
    EXPECT_EQ(p->x, static_cast<float>(200 + d[k + 3] * 24 / 32768));
    EXPECT_EQ(p->y, static_cast<float>(150 + d[k + 4] * 24 / 32768));
    EXPECT_EQ(p->sprite, i % 2 == 0 ? chunk1 : chunk0);
    EXPECT_EQ(p->additive, 1);
  }
}

TEST_F(EffectDraws, SprayTakesLifetimeThenVyThenVx) {
  const ReferenceDraws d(TEST_SEED, 30);
  manager->AddSpray(200, 150);
  auto all = effectsOldestFirst(*manager);
  ASSERT_EQ(all.size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    SCOPED_TRACE(i);
    Particle* p = asParticle(all[i]);
    // Spray lifetimes are 300 plus up to 100, with a draw of 16384 giving 350.
    EXPECT_EQ(p->lifetime, d[3 * i] * 100 / 32768 + 300);
    EXPECT_NEAR(p->vy, d[3 * i + 1] * 0.05 / 32767, 1e-6);
    EXPECT_NEAR(p->vx, d[3 * i + 2] * 0.6 / 32767, 1e-6);
  }
}

// Each ring particle takes three draws. The second becomes a turn in single precision, which is
// truncated and masked to one of 256 directions. The particle then moves at speed 0.6 along that
// angle.
TEST_F(EffectDraws, RingTakesLifetimeThenDirectionThenSprite) {
  const ReferenceDraws d(TEST_SEED, 60);
  manager->AddRing(200, 150);
  auto all = effectsOldestFirst(*manager);
  ASSERT_EQ(all.size(), 20u);
  for (size_t i = 0; i < 20; ++i) {
    SCOPED_TRACE(i);
    Particle* p = asParticle(all[i]);
    EXPECT_EQ(p->lifetime, d[3 * i] * 100 / 32768 + 400);
    // Single precision, as the game computes the turn.
    const float turn =
        static_cast<float>(d[3 * i + 1]) * std::numbers::pi_v<float> / 32767.0f * 40.7437f;
    const int direction = static_cast<int>(turn) & 255;
    EXPECT_NEAR(p->vx, 0.6 * std::cos(direction * 2 * std::numbers::pi / 256), 1e-5);
    EXPECT_NEAR(p->vy, 0.6 * std::sin(direction * 2 * std::numbers::pi / 256), 1e-5);
    // The masked draw scaled by 8 and shifted right 15 picks spark0 to spark7. For example, 0x7FFF
    // * 8 = 262136, which shifts to 7.
    EXPECT_EQ(p->sprite, sparkArt(((d[3 * i + 2] & 0x7FFF) * 8) >> 15));
  }
}

// The gem takes only two draws. Its x speed depends on the start point and not on a draw: (410 -
// 100) * 0.0004 = 0.124. A kind 1 gem carries valueClass 0 and three bounces and gets a trail
// emitter.
TEST_F(EffectDraws, GemTakesItsPictureThenItsLaunchSpeed) {
  const ReferenceDraws d(TEST_SEED, 2);
  manager->AddGem(100, 300, 1);
  auto* gem = dynamic_cast<Gem*>(manager->head);
  ASSERT_NE(gem, nullptr);
  char name[40];
  std::snprintf(name, sizeof name, "data\\fx\\diamond_small%d.tga",
                (((d[0] & 0x7FFF) * 4) >> 15) + 1);
  EXPECT_EQ(gem->sprite, LoadSprite(name));
  EXPECT_NEAR(gem->vy, d[1] * 0.05 / 32767 - 0.2, 1e-6);
  EXPECT_NEAR(gem->vx, (410 - 100) * 0.0004, 1e-6);
  EXPECT_EQ(gem->valueClass, 0);
  EXPECT_EQ(gem->bounces, 3);
  EXPECT_NE(manager->emitterAt(gem->emitterSlot), nullptr);
}

TEST_F(EffectDraws, FlyingCellTakesVyThenVxThenSpinAndWaits21Ms) {
  const ReferenceDraws d(TEST_SEED, 3);
  manager->FlyCell(300, 200, 2, 96, 48);
  auto* cell = dynamic_cast<FlyingCell*>(manager->head);
  ASSERT_NE(cell, nullptr);
  EXPECT_NEAR(cell->vy, d[0] * 0.01 / 32767 - 0.22, 1e-6);
  // The fixed part is (96 - 336) / 2800, about -0.0857, and one draw adds up to ±0.05.
  EXPECT_NEAR(cell->vx, (96 - 336) / 2800.0 + d[1] * 0.05 / 32767, 1e-6);
  EXPECT_NEAR(cell->spin, d[2] * 0.006 / 32767, 1e-7);
  // An age of -21 means the cell waits before moving. In a fresh manager its trail takes the first
  // emitter slot, and the call reports one tutorial step at the cell's own point to the host.
  EXPECT_EQ(cell->age, -21);
  EXPECT_EQ(cell->emitterSlot, 0);
  ASSERT_EQ(host.tutorials.size(), 1u);
  EXPECT_EQ(host.tutorials[0].x, 300);
  EXPECT_EQ(host.tutorials[0].y, 200);
  EXPECT_EQ(host.tutorials[0].step, TutorialStep::Layer);
}

TEST_F(EffectDraws, EverySpawnTakesFourOrSixDrawsAndEveryParticleOneJitterPerStep) {
  // No spawn area: vx, vy, lifetime, next interval; then the new particle's jitter.
  const int slot = manager->AddEmitter(400, 300, 0, 0, 0.05f, -0.02f, 0.1f, 0.2f, 1.0f, 1.0f, 0.0f,
                                       600, 200, 40, 1, "", 1, 0, 0);
  ASSERT_EQ(slot, 0);
  const ReferenceDraws plain(TEST_SEED, 5);
  manager->Update(20);
  EXPECT_EQ(RandSeed, plain.finalSeed);
  auto* p = asParticle(manager->head);
  ASSERT_NE(p, nullptr);
  // The random parts spread vx over 0.05 ± 0.1 and vy over -0.02 ± 0.2.
  const double vx = plain[0] * 0.1 / 32767 + 0.05, vy = plain[1] * 0.2 / 32767 - 0.02;
  EXPECT_NEAR(p->vx, vx, 1e-6);
  EXPECT_NEAR(p->vy, vy, 1e-6);
  EXPECT_EQ(p->lifetime, plain[2] * 200 / 32768 + 600);
  // The next spawn interval is 40 plus a draw scaled by 1 / 32768, less the 20 ms this step
  // already used.
  EXPECT_EQ(manager->emitterAt(slot)->countdown, plain[3] * 1 / 32768 + 40 - 20);
  // The new particle is moved one 20 ms step at its speed. Only x gets the jitter from the fifth
  // draw.
  EXPECT_NEAR(p->x, 400 + 20 * vx + plain[4] / 32767.0, 1e-3);
  EXPECT_NEAR(p->y, 300 + 20 * vy, 1e-3);

  // With a spawn area the first draw is skipped and the second places both axes.
  manager->Clear();
  RandSeed = TEST_SEED;
  manager->AddEmitter(400, 300, 100, 50, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 600, 0, 40, 0,
                      "", 1, 0, 0);
  // Six spawn draws plus one jitter make seven. x and y both scale spread[1], by 100 and by 50
  // respectively.
  const ReferenceDraws spread(TEST_SEED, 7);
  manager->Update(20);
  EXPECT_EQ(RandSeed, spread.finalSeed);
  p = asParticle(manager->head);
  ASSERT_NE(p, nullptr);
  EXPECT_NEAR(p->x, 400 + spread[1] * 100 / 32768 + spread[6] / 32767.0, 1e-3);
  EXPECT_EQ(p->y, static_cast<float>(300 + spread[1] * 50 / 32768));

  // The next step: the countdown (40 - 20) has not run out, so only the jitter is drawn.
  const ReferenceDraws after(RandSeed, 1);
  manager->Update(20);
  EXPECT_EQ(RandSeed, after.finalSeed);
  EXPECT_EQ(effectCount(*manager), 1u);
}

// Ten spray and twenty ring particles are alive, so one step draws exactly thirty numbers.
TEST_F(EffectDraws, EveryLiveParticleJittersOncePerStep) {
  manager->AddSpray(200, 150);
  manager->AddRing(200, 150);
  const uint32_t before = RandSeed;
  manager->Update(20);
  EXPECT_EQ(RandSeed, ReferenceDraws(before, 30).finalSeed);
}
