// SPDX-License-Identifier: MIT
#include "effects_fixture.h"

#include <algorithm>

#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"
#include "shell/failure_log.h"

// Runs once before the first test of the suite, so every test in it draws on the same filled angle
// tables.
void EffectsTest::SetUpTestSuite() { fillAngleTables(); }

// The platform is installed before the failure log, the image registry and the manager are set up,
// and RandSeed is reset last, so each test starts from the same random state whatever the previous
// test drew.
void EffectsTest::SetUp() {
  auto platform = std::make_unique<HeadlessPlatform>();
  headless = platform.get();
  setPlatform(std::move(platform));
  failureLogSetPath("gerr.log");
  currentPixelFormat = PixelFormatTable[0];  // 5-6-5
  imageRegistry().create();
  manager = std::make_unique<EffectManager>();
  manager->gameScreen = &host;
  RandSeed = TEST_SEED;
}

// Runs the steps of SetUp in reverse, ending by removing the platform so the next SetUp installs a
// fresh one.
void EffectsTest::TearDown() {
  manager.reset();  // before the art it points at
  imageRegistry().destroyAll();
  failureLogClose();
  setPlatform(nullptr);
}
