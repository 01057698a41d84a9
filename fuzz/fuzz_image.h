// SPDX-License-Identifier: MIT
// Shared body of the picture fuzz targets: load the bytes through a decoder, then convert every
// frame into buffers sized from the decoded header, exactly as the sprite loader does, plus a
// half-size conversion that takes the block-averaging path.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/image_file.h"

namespace fuzz_image {

// Pictures larger than this are loaded but not converted: their buffers would only measure
// the fuzzer's memory, not the decoder.
inline constexpr size_t MAX_PIXELS = size_t{1} << 15;  // 32767 x 1 and 1 x 32767 still fit

inline void run(ImageFile& file, const uint8_t* data, size_t size) {
  auto* copy = static_cast<uint8_t*>(std::malloc(size ? size : 1));
  if (!copy) return;
  if (size) std::memcpy(copy, data, size);
  if (file.LoadFromMemory(FileBlock(copy), size) != 0) return;
  const size_t w = static_cast<size_t>(std::abs(file.width));
  const size_t h = static_cast<size_t>(std::abs(file.height));
  const size_t frames = static_cast<size_t>(file.frames);
  if (w == 0 || h == 0 || frames == 0 || w * h * frames > MAX_PIXELS) return;
  const int span = file.frameSpan == 0 ? 1 : file.frameSpan;
  const int wi = static_cast<int>(w);
  const int hi = static_cast<int>(h);

  std::vector<uint16_t> pixels(w * h * frames);
  std::vector<uint8_t> alpha(w * h * frames);
  for (size_t k = 0; k < frames; ++k) {
    const int time = (span / static_cast<int>(frames)) * static_cast<int>(k);
    file.ConvertPixels(pixels.data() + w * h * k, time, 2, wi * 2, 5, 6, 5, 0, 11, 5, 0, 0, wi, hi);
    file.ExtractChannel(alpha.data() + w * h * k, time, 1, wi, 8, 0, wi, hi);
  }
  // 5-5-5 with an alpha bit and 32-bit pixels, at half size.
  const size_t hw = (w + 1) / 2;
  const size_t hh = (h + 1) / 2;
  std::vector<uint32_t> half(hw * hh);
  file.ConvertPixels(half.data(), span - 1, 4, static_cast<int>(hw * 4), 8, 8, 8, 8, 16, 8, 0, 24,
                     static_cast<int>(hw), static_cast<int>(hh));
  file.ConvertPixels(pixels.data(), 0, 2, wi * 2, 5, 5, 5, 1, 10, 5, 0, 15, wi, hi);
}

}  // namespace fuzz_image
