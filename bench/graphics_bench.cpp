// SPDX-License-Identifier: MIT
// Drawing speed: each blit path, fills, text, rotated drawing and a whole typical frame, drawn
// into the 800 x 600 back buffer of a headless display. Every drawing that has vector row kernels
// runs once per path this processor has (name/portable, name/sse2, name/avx2).
//
// The counter vsCopy is each run's time over the time a plain memcpy of the bytes it draws takes
// in the same run (processor time of both, the copy's a median of timed batches): the memory limit
// as this machine shows it at the moment, so the ratio means the same on any machine and under
// any load. 1 is a drawing as fast as copying its pixels once.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "graphics/draw_rotated.h"
#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/pixel_rows.h"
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

double processorSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Processor seconds of one memcpy of `bytes` between two buffers: the median of 15 batches of
// at least 0.2 ms each.
double copySeconds(size_t bytes) {
  static std::vector<uint8_t> from, to;
  from.assign(bytes, 0x5A);
  to.assign(bytes, 0);
  const auto batchSeconds = [&](int perBatch) {
    const double start = processorSeconds();
    for (int i = 0; i < perBatch; ++i) {
      std::memcpy(to.data(), from.data(), bytes);
      benchmark::ClobberMemory();
    }
    return processorSeconds() - start;
  };
  int perBatch = 1;
  while (batchSeconds(perBatch) < 2e-4) perBatch *= 2;
  std::vector<double> batches;
  for (int b = 0; b < 15; ++b) batches.push_back(batchSeconds(perBatch) / perBatch);
  std::nth_element(batches.begin(), batches.begin() + 7, batches.end());
  return batches[7];
}

// Reports vsCopy for a run, started at processor time `start`, whose every iteration draws
// `bytes` of pixels; the copy is measured right after the run.
void reportAgainstCopy(benchmark::State& state, double start, size_t bytes) {
  const double perIteration =
      (processorSeconds() - start) / static_cast<double>(state.iterations());
  state.counters["vsCopy"] = perIteration / copySeconds(bytes);
}

// Runs `draw` once per iteration, counts `pixels` drawn per iteration as items (none when 0) and
// reports vsCopy against copying `bytes`.
template <class Draw>
void timeDrawing(benchmark::State& state, int64_t pixels, size_t bytes, Draw draw) {
  const double start = processorSeconds();
  for (auto _ : state) {
    draw();
    benchmark::ClobberMemory();
  }
  if (pixels > 0) state.SetItemsProcessed(state.iterations() * pixels);
  reportAgainstCopy(state, start, bytes);
}

constexpr size_t SCREEN_BYTES = 800 * 600 * sizeof(uint16_t);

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
  timeDrawing(state, src->width * src->height,
              static_cast<size_t>(src->width * src->height) * sizeof(uint16_t),
              [&] { BackBuffer->Draw(100 + (x++ & 255), 200, src, flags, 0); });
}

void BM_ColourKeyed64(benchmark::State& state) {
  openDisplay();
  drawBench(state, noiseSprite(64, 64, true, false), OP_NORMAL);
}

void BM_Alpha64(benchmark::State& state) {
  openDisplay();
  drawBench(state, noiseSprite(64, 64, false, true), OP_ALPHA);
}

void BM_Additive64(benchmark::State& state) {
  openDisplay();
  drawBench(state, noiseSprite(64, 64, true, false), OP_ADD);
}

void BM_Opaque64(benchmark::State& state) {
  openDisplay();
  drawBench(state, noiseSprite(64, 64, false, false), OP_NORMAL);
}

void BM_ScaledAlpha64To96(benchmark::State& state) {
  openDisplay();
  Sprite* src = noiseSprite(64, 64, false, true);
  timeDrawing(state, 96 * 96, 96 * 96 * sizeof(uint16_t),
              [&] { BackBuffer->DrawScaled(100, 100, 96, 96, src, 0, 0, 64, 64, OP_NORMAL, 0); });
}

void BM_ScaledKeyedCopy64To96(benchmark::State& state) {
  openDisplay();
  Sprite* src = noiseSprite(64, 64, true, false);
  timeDrawing(state, 96 * 96, 96 * 96 * sizeof(uint16_t),
              [&] { BackBuffer->DrawScaled(100, 100, 96, 96, src, 0, 0, 64, 64, OP_NORMAL, 0); });
}

void BM_FillRectSolidScreen(benchmark::State& state) {
  openDisplay();
  timeDrawing(state, 800 * 600, SCREEN_BYTES,
              [&] { BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000); });
}

void BM_FillRectBlendedScreen(benchmark::State& state) {
  openDisplay();
  timeDrawing(state, 800 * 600, SCREEN_BYTES,
              [&] { BackBuffer->FillRect(0, 0, 800, 600, 0x80204060); });
}

void BM_DarkenScreen(benchmark::State& state) {
  openDisplay();
  timeDrawing(state, 800 * 600, SCREEN_BYTES, [&] { BackBuffer->Darken(0, 0, 800, 600, 128); });
}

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
  const size_t glyphCellBytes = std::strlen(line) * 12 * 20 * sizeof(uint16_t);
  timeDrawing(state, 0, glyphCellBytes,
              [&] { DrawText(BackBuffer, font, 400, 300, line, 0, ALIGN_CENTRE, ALIGN_CENTRE); });
}

void BM_DrawRotated64(benchmark::State& state) {
  openDisplay();
  Sprite* src = noiseSprite(64, 64, true, false);
  float angle = 0.0f;
  // Measured against the turned picture's area.
  timeDrawing(state, 0, 64 * 64 * sizeof(uint16_t), [&] {
    DrawRotated(BackBuffer, 400, 300, src, angle);
    angle += 0.05f;
  });
}

void BM_Faded64(benchmark::State& state) {
  openDisplay();
  Sprite* src = noiseSprite(64, 64, false, true);
  int x = 0;
  timeDrawing(state, 64 * 64, 64 * 64 * sizeof(uint16_t),
              [&] { BackBuffer->DrawFaded(100 + (x++ & 255), 200, src, 128, 0); });
}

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
  // Measured against one pass over the screen.
  timeDrawing(state, 0, SCREEN_BYTES, [&] {
    BackBuffer->FillRect(0, 0, 800, 600, 0xFF000000);
    BackBuffer->Draw(0, 0, layer, OP_NORMAL, 0);
    for (int i = 0; i < 40; ++i)
      BackBuffer->Draw(60 + (i % 8) * 88, 40 + (i / 8) * 100, plok, OP_ALPHA, time + i * 37);
    for (int i = 0; i < 100; ++i)
      BackBuffer->Draw((i * 97 + time) % 820 - 10, (i * 61 + time / 2) % 620 - 10, spark, OP_ADD,
                       0);
    PresentFrame();
    time += 20;
  });
}

struct GraphicsBench {
  const char* name;
  void (*run)(benchmark::State&);
  bool perPath;  // has vector row kernels
  benchmark::TimeUnit unit = benchmark::kNanosecond;
};

const GraphicsBench BENCHES[] = {
    {"BM_ColourKeyed64", BM_ColourKeyed64, true},
    {"BM_Alpha64", BM_Alpha64, true},
    {"BM_Additive64", BM_Additive64, true},
    {"BM_Opaque64", BM_Opaque64, false},
    {"BM_Faded64", BM_Faded64, true},
    {"BM_ScaledAlpha64To96", BM_ScaledAlpha64To96, true},
    {"BM_ScaledKeyedCopy64To96", BM_ScaledKeyedCopy64To96, true},
    {"BM_FillRectSolidScreen", BM_FillRectSolidScreen, false},
    {"BM_FillRectBlendedScreen", BM_FillRectBlendedScreen, true},
    {"BM_DarkenScreen", BM_DarkenScreen, true},
    {"BM_DrawTextLine", BM_DrawTextLine, true},
    {"BM_DrawRotated64", BM_DrawRotated64, true},
    {"BM_WholeFrame", BM_WholeFrame, true, benchmark::kMicrosecond},
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  const PixelPath widest = selectedPixelPath();
  for (const GraphicsBench& bench : BENCHES) {
    for (PixelPath path : {PixelPath::Portable, PixelPath::Sse2, PixelPath::Avx2}) {
      if (!pixelPathAvailable(path) || (!bench.perPath && path != widest)) continue;
      const std::string name =
          bench.perPath ? std::string(bench.name) + "/" + pixelPathName(path) : bench.name;
      benchmark::RegisterBenchmark(name.c_str(), [bench, path](benchmark::State& state) {
        selectPixelPath(path);
        bench.run(state);
      })->Unit(bench.unit);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
