#include "effects_fixture.h"

#include <algorithm>

#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"
#include "shell/failure_log.h"

void EffectsTest::SetUpTestSuite() { fillAngleTables(); }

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

void EffectsTest::TearDown() {
  manager.reset();  // before the art it points at
  imageRegistry().destroyAll();
  failureLogClose();
  setPlatform(nullptr);
}

Sprite* giveArt(const char* name, int w, int h, int frames) {
  Sprite* s = LoadSprite(name);
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h * frames);
  s->lpSurface.reset();
  s->pixelBuffer = std::make_unique<uint16_t[]>(count);
  std::fill_n(s->pixelBuffer.get(), count, uint16_t{0xFFFF});
  s->pixels = s->pixelBuffer.get();
  s->width = w;
  s->height = h;
  s->frames = frames;
  s->frameSpan = frames > 1 ? 1000 : 1;
  s->pitch = w * 2;
  s->clipLeft = s->clipTop = 0;
  s->clipRight = w;
  s->clipBottom = h * frames;
  return s;
}
