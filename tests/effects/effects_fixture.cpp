#include "effects_fixture.h"

#include "platform/headless/headless_platform.h"

void EffectsTest::SetUpTestSuite() {
  if (!hasPlatform()) setPlatform(std::make_unique<HeadlessPlatform>());
  fillAngleTables();
}

void EffectsTest::SetUp() {
  manager = std::make_unique<EffectManager>();
  manager->gameScreen = &host;
  RandSeed = TEST_SEED;
}
