// SPDX-License-Identifier: MIT
// TVA: the game's own multi-frame picture format (little-endian). An 18-byte header (signature,
// frameSpan, frame count, width, height, bits per pixel, descriptor) followed by the frames'
// pixels, frame after frame: 24-bit blue, green, red or 32-bit blue, green, red, alpha. Rows
// run bottom to top unless descriptor bit 5 is set. Frames convert like a TGA of that depth.
#pragma once
#include "graphics/image_pixels.h"

class TvaFile final : public PixelImageFile {
 public:
  ~TvaFile() override;
  // Succeeds only when the byte count is exactly what the header promises. Refuses (1, fields
  // 0) 0 frames, a width or height of 0 or above 32767, and height x frames above 32767. A
  // frameSpan of 0 is taken as 1.
  int LoadFromMemory(FileBlock bytes, size_t count) override;
  int Close() override;

  // The frame shown at a time: (frames x time) / frameSpan, kept within 0 .. frames - 1.
  int FrameAt(int time) const;

 private:
  bool FrameSource(int time, image_pixels::PixelSource& source,
                   image_pixels::SourceLayout& layout) const override;

  FileBlock bytes_;
  size_t size_ = 0;
};
