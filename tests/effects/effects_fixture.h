// SPDX-License-Identifier: MIT
// Shared pieces of the effects tests: a host that records what the effects report, a reference
// generator written from the generator's rule, and a fixture with a fresh manager.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "effects/effects.h"
#include "shell/game_random.h"
#include "support/test_art.h"

struct RecordingHost final : EffectsHost {
  struct Tutorial {
    int x, y;
    TutorialStep step;
  };
  void addScore(int points) override { scores.push_back(points); }
  bool tutorialEvent(int x, int y, TutorialStep step) override {
    tutorials.push_back({x, y, step});
    return false;
  }
  bool isPuzzleMode() const override { return puzzle; }

  std::vector<int> scores;
  std::vector<Tutorial> tutorials;
  bool puzzle = false;
};

// The generator by its rule: seed * 214013 + 2531011 (mod 2^32), the draw the new seed >> 16.
struct ReferenceDraws {
  explicit ReferenceDraws(uint32_t seed, int count) {
    for (int i = 0; i < count; ++i) {
      seed = seed * 214013u + 2531011u;
      draws.push_back(static_cast<int32_t>(seed) >> 16);
    }
    finalSeed = seed;
  }
  int32_t operator[](size_t i) const { return draws.at(i); }
  std::vector<int32_t> draws;
  uint32_t finalSeed = 0;
};

// The effects of a list in the order they were added (the list holds the newest first).
inline std::vector<Effect*> effectsOldestFirst(const EffectList& list) {
  std::vector<Effect*> out;
  for (Effect* e = list.head; e; e = e->next) out.insert(out.begin(), e);
  return out;
}
inline size_t effectCount(const EffectList& list) {
  size_t n = 0;
  for (Effect* e = list.head; e; e = e->next) ++n;
  return n;
}
inline size_t busyEmitters(EffectManager& manager) {
  size_t n = 0;
  for (int slot = 0; slot < EMITTER_SLOTS; ++slot) n += manager.emitterAt(slot) != nullptr;
  return n;
}

class HeadlessPlatform;

// A headless platform, an empty image registry (every picture missing, so art has size 0 unless
// a test gives it one) and a fresh manager reporting to `host`.
class EffectsTest : public testing::Test {
 protected:
  static void SetUpTestSuite();
  void SetUp() override;
  void TearDown() override;

  HeadlessPlatform* headless = nullptr;
  RecordingHost host;
  std::unique_ptr<EffectManager> manager;
};

inline constexpr uint32_t TEST_SEED = 20261216u;
