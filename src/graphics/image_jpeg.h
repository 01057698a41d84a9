// SPDX-License-Identifier: MIT
// JPEG pictures decoded by libjpeg from memory into one buffer of rows (red, green, blue bytes,
// or one grey byte). Greyscale pictures convert like colour ones (grey in every channel).
#pragma once
#include "graphics/image_pixels.h"

// Largest decoded buffer (width x components x height bytes) and working memory libjpeg may
// use for one picture; bigger pictures are refused.
inline constexpr size_t JPEG_MAX_DECODED_BYTES = size_t{64} << 20;

class JpegFile final : public PixelImageFile {
 public:
  ~JpegFile() override;
  // Decodes the whole picture at once. 1 on a fatal decoding error, a refused size (0 or above
  // 32767 on a side, or a buffer above JPEG_MAX_DECODED_BYTES) or no memory; the bytes are
  // then freed and every field is 0.
  int LoadFromMemory(FileBlock bytes, size_t count) override;
  int Close() override;

 private:
  // ExtractChannel takes, for three or four components: the first (red) byte; greyscale: the
  // grey byte.
  bool FrameSource(int time, image_pixels::PixelSource& source,
                   image_pixels::SourceLayout& layout) const override;

  FileBlock bytes_;    // the compressed file
  FileBlock decoded_;  // rows top to bottom, components bytes per pixel
  size_t decodedSize_ = 0;
  int components_ = 0;
};
