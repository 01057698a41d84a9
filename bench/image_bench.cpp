// SPDX-License-Identifier: MIT
// Picture loading costs: decoding and converting a full-screen picture into 16-bit pixels, as
// every background load does, and measuring a line of text.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "../tests/graphics/image_test_util.h"
#include "../tests/graphics/jpeg_test_util.h"
#include "graphics/image_jpeg.h"
#include "graphics/image_tga.h"

using namespace image_test;

namespace {

constexpr int W = 800;
constexpr int H = 600;

std::vector<uint8_t> gradient(int components) {
  std::vector<uint8_t> px;
  px.reserve(static_cast<size_t>(W * H * components));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      for (int c = 0; c < components; ++c)
        px.push_back(static_cast<uint8_t>((x * (c + 1) + y * 3) & 0xFF));
  return px;
}

// Loads the file into a fresh decoder and converts it into 5-6-5 pixels, once per iteration.
template <class Decoder>
void loadAndConvert(benchmark::State& state, const std::vector<uint8_t>& file) {
  std::vector<uint16_t> pixels(W * H);
  for (auto _ : state) {
    Decoder decoder;
    loadBytes(decoder, file);
    decoder.ConvertPixels(pixels.data(), 0, 2, W * 2, 5, 6, 5, 0, 11, 5, 0, 0, W, H);
    benchmark::DoNotOptimize(pixels.data());
  }
}

void BM_TgaLoadAndConvert800x600(benchmark::State& state) {
  loadAndConvert<TgaFile>(state, tgaBytes(W, H, 24, 0, gradient(3)));
}
BENCHMARK(BM_TgaLoadAndConvert800x600)->Unit(benchmark::kMillisecond);

void BM_JpegDecodeAndConvert800x600(benchmark::State& state) {
  loadAndConvert<JpegFile>(state, encodeJpeg(W, H, 3, gradient(3), 90));
}
BENCHMARK(BM_JpegDecodeAndConvert800x600)->Unit(benchmark::kMillisecond);

void BM_TgaAlphaExtract256x256(benchmark::State& state) {
  const std::vector<uint8_t> file =
      tgaBytes(256, 256, 32, 0x20, std::vector<uint8_t>(256 * 256 * 4, 77));
  TgaFile tga;
  loadBytes(tga, file);
  std::vector<uint8_t> alpha(256 * 256);
  for (auto _ : state) {
    tga.ExtractChannel(alpha.data(), 0, 1, 256, 8, 0, 256, 256);
    benchmark::DoNotOptimize(alpha.data());
  }
}
BENCHMARK(BM_TgaAlphaExtract256x256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
