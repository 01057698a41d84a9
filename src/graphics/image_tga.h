// SPDX-License-Identifier: MIT
// Uncompressed TGA pictures: 8-bit (grey or through a 256-entry colour map), 16-bit 5-5-5,
// 24-bit and 32-bit (with alpha). Rows run bottom to top unless descriptor bit 5 is set.
#pragma once
#include "graphics/image_pixels.h"

class TgaFile final : public PixelImageFile {
 public:
  ~TgaFile() override;
  // Reads the 18-byte header; the picture's bytes are kept for the conversions. The ID field
  // and image type are not read: pictures must be uncompressed with an empty ID field (others
  // give wrong pixels, never a read outside the bytes). Refuses (1, fields 0) a width or height
  // of 0 or above 32767.
  int LoadFromMemory(FileBlock bytes, size_t count) override;
  int Close() override;

 private:
  // False for depths that convert nothing. ExtractChannel takes, for 32 bits: the alpha byte;
  // 24 bits: the first (blue) byte; 16 bits: the blue field; 8 bits: the colour-map entry's
  // first byte (the grey level without a map).
  bool FrameSource(int time, image_pixels::PixelSource& source,
                   image_pixels::SourceLayout& layout) const override;

  FileBlock bytes_;
  size_t size_ = 0;
  bool hasColourMap_ = false;
};
