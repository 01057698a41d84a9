// Drawing speed: each blit path, fills, text, rotated drawing and a whole typical frame, drawn
// into the 800 x 600 back buffer of a headless display.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "graphics/draw_rotated.h"
#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "platform/headless/headless_platform.h"
#include "platform/platform.h"
#include "shell/game_random.h"

namespace {

uint32_t benchSeed = 12345;
uint16_t nextPixel() {
  benchSeed = benchSeed * 1664525u + 1013904223u;
  return static_cast<uint16_t>(benchSeed >> 16);
}

// The display with its back buffer, opened once for every benchmark.
void openDisplay() {
  if (BackBuffer) return;
  setPlatform(std::make_unique<HeadlessPlatform>());
  fillAngleTables();
  InitDisplay(800, 600, 16, 0);
}

// A picture of noise, about a quarter of it black; optionally with opacities in three bands
// (transparent, blended, opaque) as anti-aliased art has.
Sprite* noiseSprite(int w, int h, bool withSurface, bool withAlpha) {
  Sprite* s = nullptr;
  if (withSurface) {
    s = CreateSprite(w, h, "");
  } else {
    auto owned = std::make_unique<Sprite>();
    owned->width = w;
    owned->height = h;
    owned->pitch = w * 2;
    owned->pixelBuffer.reset(new uint16_t[static_cast<size_t>(w) * static_cast<size_t>(h)]());
    owned->pixels = owned->pixelBuffer.get();
    owned->clipRight = w;
    owned->clipBottom = h;
    s = imageRegistry().add(std::move(owned));
  }
  s->Lock();
  const size_t stride = static_cast<size_t>(s->pitch / 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint16_t p = nextPixel();
      if ((p & 3) == 0) p = 0;
      s->pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)] = p;
    }
  s->bMask = true;
  if (withAlpha) {
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    s->alphaPlane.reset(new uint8_t[n]);
    for (size_t i = 0; i < n; ++i) {
      const uint16_t r = nextPixel() % 3;
      s->alphaPlane[i] = r == 0 ? 0 : r == 1 ? static_cast<uint8_t>(nextPixel() % 224 + 16) : 255;
    }
  }
  return s;
}

void drawBench(benchmark::State& state, Sprite* src, uint32_t flags) {
  int x = 0;
  for (auto _ : state) {
    BackBuffer->Draw(100 + (x++ & 255), 200, src, flags, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * src->width * src->height);
}

void BM_ColourKeyed64(benchmark::State& state) {
  openDisplay();
  drawBench(state, noiseSprite(64, 64, true, false), OP_NORMAL);
}
BENCHMARK(BM_ColourKeyed64);

void BM_Alpha64(benchmark::State& state) {
  openDisplay();
  drawBench(state, noiseSprite(64, 64, false, true), OP_ALPHA);
}
BENCHMARK(BM_Alpha64);

void BM_Additive64(benchmark::State& state) {
  openDisplay();
  drawBench(state, noiseSprite(64, 64, true, false), OP_ADD);
}
BENCHMARK(BM_Additive64);

void BM_Opaque64(benchmark::State& state) {
  openDisplay();
  drawBench(state, noiseSprite(64, 64, false, false), OP_NORMAL);
}
BENCHMARK(BM_Opaque64);

void BM_ScaledAlpha64To96(benchmark::State& state) {
  openDisplay();
  Sprite* src = noiseSprite(64, 64, false, true);
  for (auto _ : state) {
    BackBuffer->DrawScaled(100, 100, 96, 96, src, 0, 0, 64, 64, OP_NORMAL, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 96 * 96);
}
BENCHMARK(BM_ScaledAlpha64To96);

void BM_ScaledKeyedCopy64To96(benchmark::State& state) {
  openDisplay();
  Sprite* src = noiseSprite(64, 64, true, false);
  for (auto _ : state) {
    BackBuffer->DrawScaled(100, 100, 96, 96, src, 0, 0, 64, 64, OP_NORMAL, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 96 * 96);
}
BENCHMARK(BM_ScaledKeyedCopy64To96);

void BM_FillRectSolidScreen(benchmark::State& state) {
  openDisplay();
  for (auto _ : state) {
    BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_FillRectSolidScreen);

void BM_FillRectBlendedScreen(benchmark::State& state) {
  openDisplay();
  for (auto _ : state) {
    BackBuffer->FillRect(0, 0, 800, 600, 0x80204060);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_FillRectBlendedScreen);

void BM_DarkenScreen(benchmark::State& state) {
  openDisplay();
  for (auto _ : state) {
    BackBuffer->Darken(0, 0, 800, 600, 128);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 800 * 600);
}
BENCHMARK(BM_DarkenScreen);

// A font of 12 x 20 glyphs with anti-aliased opacity, one glyph set, built in memory.
Font* benchFont() {
  auto font = std::make_unique<Font>();
  Font* f = font.get();
  f->width = 16 * 12;
  f->height = 6 * 20;
  f->pitch = f->width * 2;
  const size_t n = static_cast<size_t>(f->width) * static_cast<size_t>(f->height);
  f->pixelBuffer.reset(new uint16_t[n]);
  f->pixels = f->pixelBuffer.get();
  f->alphaPlane.reset(new uint8_t[n]);
  for (size_t i = 0; i < n; ++i) {
    f->pixels[i] = nextPixel() | 1;
    const uint16_t r = nextPixel() % 3;
    f->alphaPlane[i] = r == 0 ? 0 : r == 1 ? 128 : 255;
  }
  f->clipRight = f->width;
  f->clipBottom = f->height;
  f->lineHeight = 20;
  f->spaceAdvance = 10;
  f->styleRows = 1;
  for (int c = 33; c < 128; ++c) {
    const auto i = static_cast<size_t>(c);
    f->glyphs.glyphX[i] = static_cast<int16_t>((c - 32) % 16 * 12);
    f->glyphs.glyphY[i] = static_cast<int16_t>((c - 32) / 16 * 20);
    f->glyphs.glyphWidth[i] = 12;
    f->glyphs.trail[i] = 1;
  }
  imageRegistry().add(std::move(font));
  return f;
}

void BM_DrawTextLine(benchmark::State& state) {
  openDisplay();
  Font* font = benchFont();
  const char* line = "The quick brown fox jumps over the lazy dog 0123456789";
  for (auto _ : state) {
    DrawText(BackBuffer, font, 400, 300, line, 0, ALIGN_CENTRE, ALIGN_CENTRE);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawTextLine);

void BM_DrawRotated64(benchmark::State& state) {
  openDisplay();
  Sprite* src = noiseSprite(64, 64, true, false);
  float angle = 0.0f;
  for (auto _ : state) {
    DrawRotated(BackBuffer, 400, 300, src, angle);
    angle += 0.05f;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawRotated64);

// One typical frame: clear, the static background layer, 40 animated plok sprites with
// opacity, 100 additive sparks, then present.
void BM_WholeFrame(benchmark::State& state) {
  openDisplay();
  Sprite* layer = noiseSprite(800, 600, true, false);
  layer->bMask = false;
  Sprite* plok = noiseSprite(44, 44 * 8, false, true);
  plok->Animate(8, 800);
  Sprite* spark = noiseSprite(16, 16, true, false);
  int time = 0;
  for (auto _ : state) {
    BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000);
    BackBuffer->Draw(0, 0, layer, OP_NORMAL, 0);
    for (int i = 0; i < 40; ++i)
      BackBuffer->Draw(60 + (i % 8) * 88, 40 + (i / 8) * 100, plok, OP_ALPHA, time + i * 37);
    for (int i = 0; i < 100; ++i)
      BackBuffer->Draw((i * 97 + time) % 820 - 10, (i * 61 + time / 2) % 620 - 10, spark, OP_ADD,
                       0);
    PresentFrame();
    time += 20;
  }
}
BENCHMARK(BM_WholeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
