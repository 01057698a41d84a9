// SPDX-License-Identifier: MIT
// TGA decoding: header fields read byte by byte, pixels converted through image_pixels.
#include "graphics/image_tga.h"

#include <cstdlib>
#include <utility>

using namespace image_pixels;

namespace {

constexpr size_t TGA_HEADER = 18;
// The map's length is not read from the header; a present map is always taken to be 768 bytes.
constexpr size_t TGA_COLOUR_MAP = 256 * 3;  // taken to be 256 blue, green, red entries
constexpr uint32_t TGA_TOP_DOWN = 0x20;

}  // namespace

TgaFile::~TgaFile() = default;

int TgaFile::LoadFromMemory(FileBlock bytes, size_t count) {
  Close();
  bytes_ = std::move(bytes);
  // Null bytes give a size of 0, every header read returns 0, and the zero width refuses the file.
  size_ = bytes_ ? count : 0;
  const ByteReader in(bytes_.get(), size_);
  // Bit 0 of byte 1, the colour-map type, marks a map following the header.
  hasColourMap_ = (in.u8(1) & 1u) != 0;
  const int w = static_cast<int>(in.u16le(12));
  const int h = static_cast<int>(in.u16le(14));
  const uint32_t descriptor = in.u8(17);
  if (w == 0 || h == 0 || w > IMAGE_MAX_SIDE || h > IMAGE_MAX_SIDE) {
    Close();
    return 1;
  }
  width = w;
  height = (descriptor & TGA_TOP_DOWN) ? h : -h;  // negative: stored bottom to top
  // The depth is stored unchecked; FrameSource answers false for depths it cannot convert.
  bitsPerPixel = static_cast<int>(in.u8(16));
  frames = 1;
  frameSpan = 0;
  return 0;
}

int TgaFile::Close() {
  bytes_.reset();
  size_ = 0;
  hasColourMap_ = false;
  ClearFields();
  return 0;
}

bool TgaFile::FrameSource(int, PixelSource& source, SourceLayout& layout) const {
  if (!bytes_) return false;
  source.bytes = bytes_.get();
  source.size = size_;
  // Pixels start past the header and, when present, the map.
  source.pixelOffset = TGA_HEADER + (hasColourMap_ ? TGA_COLOUR_MAP : 0);
  source.width = width;
  source.height = height;
  switch (bitsPerPixel) {
    case 16:
      source.bytesPerPixel = 2;
      // 5-5-5 with red highest; bit 15 is not mapped, so it keeps the destination's value.
      layout = {{5, 10}, {5, 5}, {5, 0}, {}, {5, 0}};
      return true;
    case 8:
      source.bytesPerPixel = 1;
      // Without a map, 8-bit pixels are grey levels.
      source.index = hasColourMap_ ? IndexMode::ColourMap : IndexMode::GreyRamp;
      source.colourMapOffset = TGA_HEADER;
      layout = {{8, 16}, {8, 8}, {8, 0}, {}, {8, 0}};
      return true;
    // 24 and 32 bits use the shared blue-green-red layout; any other depth gives false.
    default: return bgrLayout(bitsPerPixel, source, layout);
  }
}
