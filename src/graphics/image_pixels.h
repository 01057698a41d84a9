// SPDX-License-Identifier: MIT
// The pixel conversion shared by the picture decoders: a frame of stored pixels is read with
// bounds checks and written, channel by channel, into a caller's pixel layout.
//
// Channel rule: a source channel of b bits is widened to 8 bits by shifting it left by 8 - b (no
// bit replication), then narrowed to the destination's bit count by dropping low bits, then put
// at the destination shift. Only the bits of the requested fields change; every destination
// pixel is read first, so other bits (bit 15 of a 5-5-5 pixel) keep what they held.
#pragma once
#include <cstddef>
#include <cstdint>

#include "graphics/image_file.h"
#include "platform/byte_reader.h"

namespace image_pixels {

// One channel of a stored pixel word: `bits` wide (0 = the source has no such channel) at
// `shift`.
struct SourceChannel {
  int bits = 0;
  int shift = 0;
};

// How a format stores its channels; `extract` is the channel a mask is taken from.
struct SourceLayout {
  SourceChannel red, green, blue, alpha, extract;
};

// How 8-bit pixels are read: as themselves, as an index into a colour map of 256 entries of
// (blue, green, red) bytes, or as an index into the grey ramp (entry i = i, i, i).
enum class IndexMode { Direct, ColourMap, GreyRamp };

// One frame of stored pixels inside a block of bytes.
struct PixelSource {
  const uint8_t* bytes = nullptr;
  size_t size = 0;         // bytes in the block; reads past it give 0
  size_t pixelOffset = 0;  // first byte of the frame's first stored row
  int width = 0;           // negative: rows are stored mirrored
  int height = 0;          // negative: rows are stored bottom to top
  int bytesPerPixel = 0;   // 1 to 4
  IndexMode index = IndexMode::Direct;
  size_t colourMapOffset = 0;
};

// A destination pixel buffer: height rows of width pixels, each bytesPerPixel bytes
// (little-endian), rows pitch bytes apart.
struct PixelTarget {
  void* pixels = nullptr;
  int bytesPerPixel = 0;
  int pitch = 0;
  int width = 0;
  int height = 0;
};

// A destination field fed by a source channel.
struct FieldMap {
  SourceChannel source;
  int bits = 0;  // destination bits, 1 to 24; 0 leaves the field alone
  int shift = 0;
};

// Writes up to four fields of every target pixel from the source. Equal sizes map 1:1; a
// target smaller by whole factors receives the average of each source block (block sums scaled
// by 65536 / block area, then shifted right by 24 - bits). Target pixels whose block would lie
// outside the source are left as they are.
void convertFields(const PixelSource& source, const FieldMap* fields, int fieldCount,
                   const PixelTarget& target);

// The two decoder operations over one source frame and its layout.
void convertColour(const PixelSource& source, const SourceLayout& layout, const PixelTarget& target,
                   int redBits, int greenBits, int blueBits, int alphaBits, int redShift,
                   int greenShift, int blueShift, int alphaShift);
void extractChannel(const PixelSource& source, const SourceLayout& layout,
                    const PixelTarget& target, int bits, int shift);

// Blue, green, red (and alpha) bytes as TGA and TVA pictures store them: sets the pixel size and
// layout for 24 or 32 bits; false for any other depth.
bool bgrLayout(int bitsPerPixel, PixelSource& source, SourceLayout& layout);

}  // namespace image_pixels

// A decoder whose frames are stored pixels in one of the layouts above: LoadFile reads the whole
// file into LoadFromMemory; ExtractChannel and ConvertPixels read the frame FrameSource describes
// (and do nothing when it answers false).
class PixelImageFile : public ImageFile {
 public:
  int LoadFile(const char* name) final { return LoadFileBytes(name); }
  int ExtractChannel(void* dst, int time, int dstBytesPerPixel, int dstPitch, int bits, int shift,
                     int dstWidth, int dstHeight) final;
  int ConvertPixels(void* dst, int time, int dstBytesPerPixel, int dstPitch, int redBits,
                    int greenBits, int blueBits, int alphaBits, int redShift, int greenShift,
                    int blueShift, int alphaShift, int dstWidth, int dstHeight) final;

 protected:
  // The frame shown at `time` and its layout; false when there is nothing to convert.
  virtual bool FrameSource(int time, image_pixels::PixelSource& source,
                           image_pixels::SourceLayout& layout) const = 0;
};
