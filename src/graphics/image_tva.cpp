// SPDX-License-Identifier: MIT
// TVA decoding: header read byte by byte, the byte count checked in 64-bit arithmetic.
#include "graphics/image_tva.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <utility>

using namespace image_pixels;

namespace {

constexpr size_t TVA_HEADER = 18;
constexpr uint32_t TVA_TOP_DOWN = 0x20;

}  // namespace

TvaFile::~TvaFile() = default;

int TvaFile::LoadFromMemory(FileBlock bytes, size_t count) {
  Close();
  bytes_ = std::move(bytes);
  size_ = bytes_ ? count : 0;
  const ByteReader in(bytes_.get(), size_);
  const uint64_t span = in.u32le(4);
  const uint64_t frameCount = in.u32le(8);
  const uint64_t w = in.u16le(12);
  const uint64_t h = in.u16le(14);
  const uint64_t bits = in.u8(16);
  const uint32_t descriptor = in.u8(17);
  const uint64_t limit = IMAGE_MAX_SIDE;
  // Only 24 and 32 bits can be converted; any other depth would make an empty file promise a
  // picture of any size.
  const bool sizeOk = size_ >= TVA_HEADER && frameCount >= 1 && w >= 1 && h >= 1 && w <= limit &&
                      h <= limit && h * frameCount <= limit && (bits == 24 || bits == 32);
  // Every factor is bounded above, so the product fits comfortably in 64 bits.
  if (!sizeOk || count != TVA_HEADER + (w * h * frameCount * bits) / 8) {
    Close();
    return 1;
  }
  width = static_cast<int>(w);
  height = (descriptor & TVA_TOP_DOWN) ? static_cast<int>(h) : -static_cast<int>(h);
  bitsPerPixel = static_cast<int>(bits);
  frames = static_cast<int>(frameCount);
  frameSpan = static_cast<int>(std::clamp<uint64_t>(span, 1, INT_MAX));
  return 0;
}

int TvaFile::Close() {
  bytes_.reset();
  size_ = 0;
  ClearFields();
  return 0;
}

int TvaFile::FrameAt(int time) const {
  if (frames <= 0 || frameSpan <= 0) return 0;
  const int64_t frame = static_cast<int64_t>(frames) * time / frameSpan;
  return static_cast<int>(std::clamp<int64_t>(frame, 0, frames - 1));
}

bool TvaFile::FrameSource(int time, PixelSource& source, SourceLayout& layout) const {
  if (!bytes_) return false;
  const size_t pixels =
      static_cast<size_t>(std::abs(width)) * static_cast<size_t>(std::abs(height));
  source.bytes = bytes_.get();
  source.size = size_;
  source.width = width;
  source.height = height;
  if (!bgrLayout(bitsPerPixel, source, layout)) return false;
  const size_t frameBytes = pixels * static_cast<size_t>(source.bytesPerPixel);
  source.pixelOffset = TVA_HEADER + frameBytes * static_cast<size_t>(FrameAt(time));
  return true;
}
