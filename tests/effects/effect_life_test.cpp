// SPDX-License-Identifier: MIT
// How effects live and end: score texts, diamonds paying out, flying cells, bounded particles,
// emitter slots, and clearing or destroying the manager with everything still running.
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "effects_fixture.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"

namespace {

// Steps until the list holds no effect of type T; returns the steps taken (or `limit`).
template <class T>
int stepUntilGone(EffectManager& m, int limit = 2000) {
  // Presence is checked before each step, so a list that holds no T from the start returns 0
  // without any Update.
  for (int step = 0; step < limit; ++step) {
    bool present = false;
    for (Effect* e = m.head; e; e = e->next) present |= dynamic_cast<T*>(e) != nullptr;
    if (!present) return step;
    m.Update(20);
  }
  return limit;
}

// Walks from head and returns the first FloatingText found, or null.
FloatingText* findText(EffectManager& m) {
  for (Effect* e = m.head; e; e = e->next)
    if (auto* t = dynamic_cast<FloatingText*>(e)) return t;
  return nullptr;
}

}  // namespace

using EffectLife = EffectsTest;

TEST_F(EffectLife, ScoreTextIsStillThereAtAge700AndGoneTheStepAfter) {
  manager->AddScoreText(120, 200, 50);
  // Thirty-five 20 ms steps reach age 700. Update keeps returning true while any effect remains.
  for (int step = 1; step <= 35; ++step) EXPECT_TRUE(manager->Update(20)) << step;
  FloatingText* text = findText(*manager);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->age, 700);
  EXPECT_STREQ(text->text.c_str(), "+50");
  EXPECT_NEAR(text->y, 200 - 700 * 0.0175, 1e-3);  // 17.5 px a second
  // The step to age 720 removes the text, and Update reports an empty list by returning false.
  EXPECT_FALSE(manager->Update(20));
  EXPECT_EQ(manager->head, nullptr);
}

// In puzzle mode no text is started. Without a game screen the text still appears. The text is cut
// to seven characters, a plus sign and six digits, so 1234567 becomes "+123456".
TEST_F(EffectLife, ScoreTextFollowsTheHostAndFitsSevenCharacters) {
  const struct {
    const char* name;
    bool hasHost, puzzle;
    int value;
    const char* text;  // null: no text is started
  } cases[] = {
      {"level in play", true, false, 250, "+250"},
      {"puzzle mode shows no points", true, true, 250, nullptr},
      {"no game screen", false, false, 1000, "+1000"},
      {"largest that fits", true, false, 999999, "+999999"},
      {"a million is cut", true, false, 1234567, "+123456"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager->Clear();
    host.puzzle = c.puzzle;
    // The host's puzzle flag is only consulted when the host is attached.
    manager->gameScreen = c.hasHost ? &host : nullptr;
    manager->AddScoreText(10, 10, c.value);
    FloatingText* text = findText(*manager);
    if (!c.text) {
      EXPECT_EQ(text, nullptr);
      continue;
    }
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->text.c_str(), c.text);
    EXPECT_EQ(text->lifetime, 700);
  }
}

// A kind 1 gem pays 250 and a kind 2 gem pays 1000. A contact is a step in which `bounces`
// changes. The loop stops as soon as a score arrives, before counting, so the paying contact is
// not among the counted ones.
TEST_F(EffectLife, GemPaysOutAtItsThirdFloorContact) {
  const struct {
    int kind, points;
    const char* text;
  } cases[] = {{1, 250, "+250"}, {2, 1000, "+1000"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    manager->Clear();
    host.scores.clear();
    manager->AddGem(300, 420, c.kind);
    auto* gem = dynamic_cast<Gem*>(manager->head);
    ASSERT_NE(gem, nullptr);
    const int slot = gem->emitterSlot;
    ASSERT_NE(manager->emitterAt(slot), nullptr);

    int contacts = 0, lastBounces = gem->bounces;
    bool paid = false;
    for (int step = 0; step < 2000 && !paid; ++step) {
      float vyBefore = gem->vy;
      manager->Update(20);
      paid = !host.scores.empty();
      if (paid) break;
      if (gem->bounces != lastBounces) {
        ++contacts;
        EXPECT_GT(vyBefore, 0.0f);  // it was falling...
        EXPECT_LT(gem->vy, 0.0f);   // ...and goes up again
        EXPECT_LE(gem->y, 545.0f);  // never left below the floor line
        lastBounces = gem->bounces;
      }
    }
    ASSERT_TRUE(paid);
    EXPECT_EQ(contacts, 2);  // paid on the third
    ASSERT_EQ(host.scores.size(), 1u);
    EXPECT_EQ(host.scores[0], c.points);
    FloatingText* text = findText(*manager);
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->text.c_str(), c.text);
    // The text and a spray of ten sparks, started in the pay-out step and not yet stepped.
    size_t fresh = 0;
    // Effects at age 0 are the ones started in the pay-out step: the text plus ten spray sparks.
    for (Effect* e = manager->head; e; e = e->next) fresh += e->age == 0;
    EXPECT_EQ(fresh, 11u);
    EXPECT_EQ(manager->emitterAt(slot), nullptr);  // the trail went with the gem
  }
}

// Started at y 580, the gem is already past the floor, so the first step uses one of its three
// bounces.
TEST_F(EffectLife, GemBelowTheFloorBouncesInItsFirstStep) {
  manager->AddGem(300, 580, 1);
  auto* gem = dynamic_cast<Gem*>(manager->head);
  ASSERT_NE(gem, nullptr);
  manager->Update(20);
  EXPECT_EQ(gem->bounces, 2);
  EXPECT_GT(gem->vy, 0.0f);  // launched upward, now sent down by the -0.4 bounce
}

// With no screen to pay, the gem must still finish its bounces, remove itself and show its text.
TEST_F(EffectLife, GemWithoutAGameScreenStillEnds) {
  manager->gameScreen = nullptr;
  manager->AddGem(300, 500, 2);
  EXPECT_LT(stepUntilGone<Gem>(*manager), 2000);
  ASSERT_NE(findText(*manager), nullptr);
  EXPECT_STREQ(findText(*manager)->text.c_str(), "+1000");
}

TEST_F(EffectLife, FlyingCellWaitsThenFliesOutPullingItsTrail) {
  manager->FlyCell(300, 200, 3, 200, 100);
  auto* cell = dynamic_cast<FlyingCell*>(manager->head);
  ASSERT_NE(cell, nullptr);
  const int slot = cell->emitterSlot;
  Emitter* trail = manager->emitterAt(slot);
  ASSERT_NE(trail, nullptr);
  // While the cell waits, its trail is parked at (0, 1000).
  EXPECT_EQ(trail->x, 0);
  EXPECT_EQ(trail->y, 1000);

  // From age -21, one step reaches -1, which is still before flight.
  manager->Update(20);  // age -1: still waiting
  EXPECT_EQ(cell->x, 300.0f);
  EXPECT_EQ(cell->y, 200.0f);
  manager->Update(20);
  EXPECT_LT(cell->y, 200.0f);  // jumps up first
  // Once flying, the trail follows the cell's rounded position each step.
  EXPECT_EQ(trail->x, static_cast<int>(std::lround(cell->x)));
  EXPECT_EQ(trail->y, static_cast<int>(std::lround(cell->y)));

  EXPECT_LT(stepUntilGone<FlyingCell>(*manager), 500);
  EXPECT_EQ(manager->emitterAt(slot), nullptr);
}

// Kinds outside 0 to 3 are rejected before any draw, effect or emitter is made.
TEST_F(EffectLife, FlyCellOfAnUnknownKindStartsNothing) {
  manager->FlyCell(300, 200, 4, 0, 0);
  manager->FlyCell(300, 200, -1, 0, 0);
  EXPECT_EQ(manager->head, nullptr);
  EXPECT_EQ(RandSeed, TEST_SEED);
  EXPECT_EQ(busyEmitters(*manager), 0u);
}

// The last AddEmitter argument is 1 here, so the particle outlives its lifetime of 100 and reaches
// age 1000 after 50 steps. Moving it to y 631 takes it out of its box, and the next step removes
// it.
TEST_F(EffectLife, BoundedParticleOutlivesItsLifetimeUntilItLeavesTheBox) {
  // One still particle from each emitter (no speed, no gravity, a very long interval).
  manager->AddEmitter(400, 300, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 100, 0, 1000000, 0,
                      "", 1, 0, 1);
  for (int step = 0; step < 50; ++step) manager->Update(20);
  ASSERT_NE(manager->head, nullptr);
  EXPECT_EQ(manager->head->age, 1000);  // ten lifetimes and still alive
  manager->head->y = 631.0f;
  manager->Update(20);
  EXPECT_EQ(manager->head, nullptr);

  manager->Clear();
  manager->AddEmitter(400, 300, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 1.0f, 0.0f, 100, 0, 1000000, 0,
                      "", 1, 0, 0);
  manager->Update(20);
  EXPECT_NE(manager->head, nullptr);
  // With the flag at 0, five steps in all bring the age to the lifetime of 100, and the particle
  // is gone.
  for (int step = 0; step < 4; ++step) manager->Update(20);  // age reaches 100
  EXPECT_EQ(manager->head, nullptr);
}

// Slots are handed out lowest first, from 0 up to EMITTER_SLOTS - 1, and -1 is returned once all
// are busy.
TEST_F(EffectLife, EmitterSlotsRunOutAndComeBack) {
  for (int i = 0; i < EMITTER_SLOTS; ++i)
    EXPECT_EQ(manager->AddEmitter(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 100, 0, 20, 0, "", 1, 0, 0), i);
  EXPECT_EQ(manager->AddEmitter(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 100, 0, 20, 0, "", 1, 0, 0), -1);

  // A gem started now has no trail and still pays out.
  manager->AddGem(300, 500, 1);
  auto* gem = dynamic_cast<Gem*>(manager->head);
  ASSERT_NE(gem, nullptr);
  EXPECT_EQ(gem->emitterSlot, -1);
  EXPECT_LT(stepUntilGone<Gem>(*manager), 2000);
  EXPECT_EQ(host.scores, std::vector<int>{250});
  EXPECT_EQ(busyEmitters(*manager), 10u);  // the gem freed no one else's slot

  // ReleaseEmitter returns -1 whether it frees the slot, finds it already empty, or gets an index
  // outside the range.
  EXPECT_EQ(manager->ReleaseEmitter(4), -1);
  EXPECT_EQ(manager->ReleaseEmitter(4), -1);  // already empty: ignored
  EXPECT_EQ(manager->ReleaseEmitter(-1), -1);
  EXPECT_EQ(manager->ReleaseEmitter(EMITTER_SLOTS), -1);
  manager->MoveEmitter(4, 5, 5);  // empty slot: ignored
  manager->MoveEmitter(-1, 5, 5);
  EXPECT_EQ(busyEmitters(*manager), 9u);
  // The freed slot 4 is the lowest free one, so it is handed out again.
  EXPECT_EQ(manager->AddEmitter(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 100, 0, 20, 0, "", 1, 0, 0), 4);
}

TEST_F(EffectLife, ClearRemovesEveryEffectAndFreesEveryEmitter) {
  manager->AddGem(300, 300, 1);
  manager->AddGem(500, 300, 2);
  manager->FlyCell(300, 200, 2, 96, 48);
  manager->FlyCell(350, 200, 3, 144, 48);
  manager->AddEmitter(400, -20, 400, 0, 0.0f, 0.06f, 0.05f, 0.03f, 1.0f, 1.0f, 0.0f, 900, 300, 1000,
                      1, "data\\fx\\konfeti_big1.tga", 15, 0, 1);
  manager->AddBurst(200, 200, 2);
  for (int step = 0; step < 5; ++step) manager->Update(20);
  // Five emitters are busy: two gem trails, two cell trails and the explicit confetti emitter.
  EXPECT_EQ(busyEmitters(*manager), 5u);
  EXPECT_GT(effectCount(*manager), 4u);

  const uint32_t seed = RandSeed;
  manager->Clear();
  EXPECT_EQ(manager->head, nullptr);
  EXPECT_EQ(busyEmitters(*manager), 0u);
  // Clearing consumes no draws.
  EXPECT_EQ(RandSeed, seed);
  EXPECT_TRUE(host.scores.empty());  // cleared gems pay nothing
  EXPECT_FALSE(manager->Update(20));
  EXPECT_EQ(manager->AddEmitter(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 100, 0, 20, 0, "", 1, 0, 0), 0);
}

TEST_F(EffectLife, DestroyingTheManagerWithGemsAndTrailsAliveFreesEverythingOnce) {
  manager.reset();
  // Goes through the global accessor, which has no game screen yet, so the host is attached by
  // hand.
  EffectManager* m = createEffectManager();
  ASSERT_EQ(effectManager(), m);
  m->gameScreen = &host;
  m->AddGem(300, 300, 1);
  m->AddGem(500, 300, 2);
  m->FlyCell(300, 200, 2, 96, 48);
  m->FlyCell(350, 200, 3, 144, 48);
  for (int step = 0; step < 10; ++step) m->Update(20);
  ASSERT_EQ(busyEmitters(*m), 4u);
  destroyEffectManager();
  EXPECT_EQ(effectManager(), nullptr);
  EXPECT_TRUE(host.scores.empty());
  // After the first destroy the accessor returns null, and a second destroy changes nothing.
  destroyEffectManager();  // twice is harmless
}

namespace {
// A top-down 24-bit TGA of w x h white pixels, written under the test's working folder.
void writeTga(const std::filesystem::path& path, int w, int h) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  // An 18-byte TGA header with image type 2 (uncompressed true colour). Width and height are
  // stored little-endian in bytes 12 to 15, with 24 bits per pixel and descriptor 0x20 for a
  // top-left origin.
  const unsigned char header[18] = {0,
                                    0,
                                    2,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    0,
                                    static_cast<unsigned char>(w),
                                    static_cast<unsigned char>(w >> 8),
                                    static_cast<unsigned char>(h),
                                    static_cast<unsigned char>(h >> 8),
                                    24,
                                    0x20};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  const std::string pixels(static_cast<size_t>(w * h * 3), '\xFF');
  out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
}
}  // namespace

// The 4 × 30 picture splits into 15 frames of 2 rows each. A frame count of 31 or 0 leaves it
// whole at 30 rows. A missing file leaves the emitter without art.
TEST_F(EffectLife, EmitterArtIsLoadedOnlyWhenItsFileExistsAndAnimatedOnlyWhenItFits) {
  writeTga("data/fx/test_piece.tga", 4, 30);
  const struct {
    const char* name;
    const char* file;
    int frames;
    bool hasSprite;
    int frameHeight;
  } cases[] = {
      {"15 frames of 2 rows", "data\\fx\\test_piece.tga", 15, true, 2},
      {"more frames than rows: left whole", "data\\fx\\test_piece.tga", 31, true, 30},
      {"no frame count: left whole", "data\\fx\\test_piece.tga", 0, true, 30},
      {"missing file: no art and no message", "data\\fx\\no_such_piece.tga", 15, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    manager.reset();
    imageRegistry().destroyAll();  // a fresh, unanimated picture for each case
    imageRegistry().create();
    manager = std::make_unique<EffectManager>();
    // Recording the message-box count first shows whether AddEmitter raised any box for this case.
    const size_t boxes = headless->messageBoxes().size();
    const int slot =
        manager->AddEmitter(0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 0, 100, 0, 20, 0, c.file, c.frames, 0, 0);
    Emitter* e = manager->emitterAt(slot);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(headless->messageBoxes().size(), boxes);
    ASSERT_EQ(e->sprite != nullptr, c.hasSprite);
    if (c.hasSprite) {
      EXPECT_EQ(e->sprite->height, c.frameHeight);
    }
  }
}
