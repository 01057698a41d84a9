// SPDX-License-Identifier: MIT
// Helpers for the decoder tests: file blocks made from bytes, little TGA/TVA writers, and
// frame conversion into 16-bit pixels.
#pragma once
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/image_file.h"

namespace image_test {

inline FileBlock blockOf(const std::vector<uint8_t>& bytes) {
  auto* data = static_cast<uint8_t*>(std::malloc(bytes.empty() ? 1 : bytes.size()));
  if (!bytes.empty()) std::memcpy(data, bytes.data(), bytes.size());
  return FileBlock(data);
}

inline int loadBytes(ImageFile& file, const std::vector<uint8_t>& bytes) {
  return file.LoadFromMemory(blockOf(bytes), bytes.size());
}

inline void putU16(std::vector<uint8_t>& out, unsigned v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
inline void putU32(std::vector<uint8_t>& out, uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}

// An 18-byte TGA header followed by the given pixel bytes (and colour map when given).
inline std::vector<uint8_t> tgaBytes(unsigned width, unsigned height, unsigned bits,
                                     unsigned descriptor, const std::vector<uint8_t>& pixels,
                                     const std::vector<uint8_t>& colourMap = {}) {
  std::vector<uint8_t> out = {0, colourMap.empty() ? uint8_t{0} : uint8_t{1},
                              static_cast<uint8_t>(bits == 8 && colourMap.empty() ? 3 : 2)};
  out.resize(12, 0);
  putU16(out, width);
  putU16(out, height);
  out.push_back(static_cast<uint8_t>(bits));
  out.push_back(static_cast<uint8_t>(descriptor));
  out.insert(out.end(), colourMap.begin(), colourMap.end());
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

inline std::vector<uint8_t> tvaBytes(uint32_t span, uint32_t frames, unsigned width,
                                     unsigned height, unsigned bits, unsigned descriptor,
                                     const std::vector<uint8_t>& pixels) {
  std::vector<uint8_t> out = {0, 0, 2, 0};
  putU32(out, span);
  putU32(out, frames);
  putU16(out, width);
  putU16(out, height);
  out.push_back(static_cast<uint8_t>(bits));
  out.push_back(static_cast<uint8_t>(descriptor));
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

// The display's two 16-bit layouts.
struct Layout16 {
  int redBits, greenBits, blueBits, redShift, greenShift, blueShift;
};
inline constexpr Layout16 RGB565 = {5, 6, 5, 11, 5, 0};
inline constexpr Layout16 RGB555 = {5, 5, 5, 10, 5, 0};

// Converts the frame at `time` into a w x h buffer of 16-bit pixels that start as `fill`.
inline std::vector<uint16_t> convert16(ImageFile& file, int w, int h, int time = 0,
                                       Layout16 layout = RGB565, uint16_t fill = 0) {
  std::vector<uint16_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), fill);
  file.ConvertPixels(out.data(), time, 2, w * 2, layout.redBits, layout.greenBits, layout.blueBits,
                     0, layout.redShift, layout.greenShift, layout.blueShift, 0, w, h);
  return out;
}

// The extracted channel of the frame at `time`, one byte per pixel.
inline std::vector<uint8_t> extract8(ImageFile& file, int w, int h, int time = 0) {
  std::vector<uint8_t> out(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  file.ExtractChannel(out.data(), time, 1, w, 8, 0, w, h);
  return out;
}

}  // namespace image_test
