// Uncompressed TGA pictures: 8-bit (grey or through a 256-entry colour map), 16-bit 5-5-5,
// 24-bit and 32-bit (with alpha). Rows run bottom to top unless descriptor bit 5 is set.
#pragma once
#include "graphics/image_file.h"
#include "graphics/image_pixels.h"

class TgaFile final : public ImageFile {
 public:
  ~TgaFile() override;
  int LoadFile(const char* name) override;
  // Reads the 18-byte header; the picture's bytes are kept for the conversions. The ID field
  // and image type are not read: pictures must be uncompressed with an empty ID field (others
  // give wrong pixels, never a read outside the bytes). Refuses (1, fields 0) a width or height
  // of 0 or above 32767.
  int LoadFromMemory(FileBlock bytes, size_t count) override;
  int Close() override;
  // 32 bits: the alpha byte; 24 bits: the first (blue) byte; 16 bits: the blue field; 8 bits:
  // the colour-map entry's first byte (the grey level without a map).
  int ExtractChannel(void* dst, int time, int dstBytesPerPixel, int dstPitch, int bits, int shift,
                     int dstWidth, int dstHeight) override;
  int ConvertPixels(void* dst, int time, int dstBytesPerPixel, int dstPitch, int redBits,
                    int greenBits, int blueBits, int alphaBits, int redShift, int greenShift,
                    int blueShift, int alphaShift, int dstWidth, int dstHeight) override;

 private:
  // False for depths that convert nothing.
  bool Source(image_pixels::PixelSource& source, image_pixels::SourceLayout& layout) const;

  FileBlock bytes_;
  size_t size_ = 0;
  bool hasColourMap_ = false;
};
