// SPDX-License-Identifier: MIT
// Pixel conversion for the picture decoders (see image_pixels.h for the channel rule).
#include "graphics/image_pixels.h"

#include <algorithm>
#include <cstdlib>

namespace image_pixels {
namespace {

constexpr int MAX_FIELDS = 4;

// Accepts a field only if its source channel is 1 to 8 bits inside a 32-bit word and its
// destination is 1 to 24 bits inside 32 bits. A layout channel of 0 bits (the empty alpha of a
// 24-bit layout) fails here, so it is skipped and its destination bits keep their value. The
// 24-bit cap also keeps the block path's shift of 24 - bits from going negative.
bool validField(const FieldMap& f) {
  return f.source.bits >= 1 && f.source.bits <= 8 && f.source.shift >= 0 &&
         f.source.shift + f.source.bits <= 32 && f.bits >= 1 && f.bits <= 24 && f.shift >= 0 &&
         f.shift + f.bits <= 32;
}

// The stored pixel word at a stored column and row; indexed pixels are looked up first.
uint32_t storedWord(const PixelSource& s, size_t column, size_t row, size_t rowPixels) {
  const size_t bpp = static_cast<size_t>(s.bytesPerPixel);
  // Example: 3 bytes per pixel, 10 pixels per row, row 2, column 4 gives pixelOffset + 72.
  const size_t pos = s.pixelOffset + (row * rowPixels + column) * bpp;
  const ByteReader in(s.bytes, s.size);
  // The bounded reader turns any byte past the block into 0, so a short file yields black pixels
  // rather than a read outside it.
  const uint32_t word = in.le(pos, bpp);
  if (s.bytesPerPixel != 1 || s.index == IndexMode::Direct) return word;
  const uint32_t entry = word & 0xFFu;
  // Grey ramp: index 0x40 becomes 0x404040.
  if (s.index == IndexMode::GreyRamp) return entry | entry << 8 | entry << 16;
  const size_t at = s.colourMapOffset + entry * 3;
  // A 3-byte little-endian entry puts the map's first (blue) byte lowest, matching layouts that
  // put red at shift 16.
  return in.u24le(at);
}

// A channel of a pixel word widened to 8 bits (low bits zero).
uint32_t widened(uint32_t word, const SourceChannel& c) {
  const uint32_t mask = (1u << c.bits) - 1u;
  // Example: a 5-bit value of 31 becomes 31 << 3 = 248, not 255.
  return ((word >> c.shift) & mask) << (8 - c.bits);
}

uint32_t readTargetPixel(const uint8_t* p, int bytesPerPixel) {
  uint32_t v = 0;
  for (int i = 0; i < bytesPerPixel; ++i) v |= static_cast<uint32_t>(p[i]) << (8 * i);
  return v;
}

void writeTargetPixel(uint8_t* p, int bytesPerPixel, uint32_t v) {
  for (int i = 0; i < bytesPerPixel; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// A field of the 1:1 path with its two shifts folded into one: widening by 8 - sourceBits and
// narrowing by 8 - bits drop or add exactly (bits - sourceBits) low bits.
struct FoldedField {
  uint32_t sourceShift;
  uint32_t sourceMask;
  // Example: a 5-bit source into an 8-bit field gives up 3 and down 0; an 8-bit source into a
  // 5-bit field gives up 0 and down 3.
  int up;    // left shift when bits >= sourceBits
  int down;  // right shift when bits < sourceBits
  uint32_t shift;
};

FoldedField fold(const FieldMap& f) {
  const int net = f.bits - f.source.bits;
  return {static_cast<uint32_t>(f.source.shift), (1u << f.source.bits) - 1u, net > 0 ? net : 0,
          net < 0 ? -net : 0, static_cast<uint32_t>(f.shift)};
}

// One row whose stored pixels all lie inside the block. lookup maps 8-bit indices to words.
template <int SourceBpp, int TargetBpp>
void convertRow(const uint8_t* in, uint8_t* out, int columns, int srcWidth, bool mirrored,
                const uint32_t* lookup, const FoldedField* fields, int fieldCount,
                uint32_t keepMask) {
  for (int x = 0; x < columns; ++x, out += TargetBpp) {
    // Mirrored rows are read from the right: x = 0 takes stored column srcWidth - 1.
    const uint8_t* p = in + static_cast<size_t>(mirrored ? srcWidth - 1 - x : x) * SourceBpp;
    uint32_t word = 0;
    for (int i = 0; i < SourceBpp; ++i) word |= static_cast<uint32_t>(p[i]) << (8 * i);
    if (lookup) word = lookup[word & 0xFFu];
    uint32_t pixel = 0;
    // The destination pixel is read back so that keepMask can preserve the bits no field writes.
    for (int i = 0; i < TargetBpp; ++i) pixel |= static_cast<uint32_t>(out[i]) << (8 * i);
    pixel &= keepMask;
    for (int f = 0; f < fieldCount; ++f) {
      const uint32_t v = (word >> fields[f].sourceShift) & fields[f].sourceMask;
      pixel |= ((v << fields[f].up) >> fields[f].down) << fields[f].shift;
    }
    for (int i = 0; i < TargetBpp; ++i) out[i] = static_cast<uint8_t>(pixel >> (8 * i));
  }
}

using RowConverter = void (*)(const uint8_t*, uint8_t*, int, int, bool, const uint32_t*,
                              const FoldedField*, int, uint32_t);

template <int SourceBpp>
RowConverter rowConverterFor(int targetBpp) {
  switch (targetBpp) {
    case 1: return convertRow<SourceBpp, 1>;
    case 2: return convertRow<SourceBpp, 2>;
    case 3: return convertRow<SourceBpp, 3>;
    // convertFields has already refused sizes outside 1 to 4, so this default is only reached for
    // 4; the template arguments fix the inner byte loops.
    default: return convertRow<SourceBpp, 4>;
  }
}

RowConverter rowConverterFor(int sourceBpp, int targetBpp) {
  switch (sourceBpp) {
    case 1: return rowConverterFor<1>(targetBpp);
    case 2: return rowConverterFor<2>(targetBpp);
    case 3: return rowConverterFor<3>(targetBpp);
    default: return rowConverterFor<4>(targetBpp);
  }
}

// The 1:1 case, which is every conversion the game makes: a row that lies inside the block is
// read straight from it; a row cut short goes pixel by pixel through the bounded reads. Same
// results as the block path with blocks of one pixel.
void convertOneToOne(const PixelSource& source, const FieldMap* fields, int fieldCount,
                     uint32_t keepMask, const PixelTarget& target, int columns, int rows) {
  const int srcWidth = std::abs(source.width);
  const int srcHeight = std::abs(source.height);
  const size_t bpp = static_cast<size_t>(source.bytesPerPixel);
  const size_t rowPixels = static_cast<size_t>(srcWidth);
  const size_t rowBytes = rowPixels * bpp;
  const bool mirrored = source.width < 0;

  FoldedField folded[MAX_FIELDS];
  for (int f = 0; f < fieldCount; ++f) folded[f] = fold(fields[f]);
  // Indexed pixels: every entry looked up once.
  uint32_t lookup[256];
  // The table holds the same words storedWord would produce, so the fast row path and the bounded
  // per-pixel path agree for indexed pixels.
  const bool indexed = source.bytesPerPixel == 1 && source.index != IndexMode::Direct;
  if (indexed) {
    for (uint32_t i = 0; i < 256; ++i) {
      if (source.index == IndexMode::ColourMap) {
        const size_t at = source.colourMapOffset + i * 3;
        // Map entries that lie past the block read as 0.
        lookup[i] = ByteReader(source.bytes, source.size).u24le(at);
      } else {
        lookup[i] = i | i << 8 | i << 16;
      }
    }
  }
  const RowConverter convert = rowConverterFor(source.bytesPerPixel, target.bytesPerPixel);

  auto* base = static_cast<uint8_t*>(target.pixels);
  for (int y = 0; y < rows; ++y) {
    // Bottom-to-top storage: with a height of -4, target row 0 comes from stored row 3.
    const size_t row = static_cast<size_t>(source.height < 0 ? srcHeight - 1 - y : y);
    const size_t rowStart = source.pixelOffset + row * rowBytes;
    uint8_t* out = base + static_cast<ptrdiff_t>(y) * target.pitch;
    // The whole stored row must fit, not just the converted columns, because a mirrored row reads
    // from its far end. The subtraction form keeps the test from overflowing.
    if (rowStart < source.size && source.size - rowStart >= rowBytes) {
      convert(source.bytes + rowStart, out, columns, srcWidth, mirrored, indexed ? lookup : nullptr,
              folded, fieldCount, keepMask);
      continue;
    }
    // A row that runs past the block goes pixel by pixel through storedWord, which reads bytes
    // past the block as 0.
    for (int x = 0; x < columns; ++x, out += target.bytesPerPixel) {
      const size_t column = static_cast<size_t>(mirrored ? srcWidth - 1 - x : x);
      const uint32_t word = storedWord(source, column, row, rowPixels);
      uint32_t pixel = readTargetPixel(out, target.bytesPerPixel) & keepMask;
      for (int f = 0; f < fieldCount; ++f) {
        const uint32_t v = (word >> folded[f].sourceShift) & folded[f].sourceMask;
        pixel |= ((v << folded[f].up) >> folded[f].down) << folded[f].shift;
      }
      writeTargetPixel(out, target.bytesPerPixel, pixel);
    }
  }
}

}  // namespace

void convertFields(const PixelSource& source, const FieldMap* fields, int fieldCount,
                   const PixelTarget& target) {
  // Invalid arguments return before anything is written.
  if (!source.bytes || source.bytesPerPixel < 1 || source.bytesPerPixel > 4) return;
  if (!target.pixels || target.bytesPerPixel < 1 || target.bytesPerPixel > 4) return;
  if (target.width <= 0 || target.height <= 0) return;
  const int srcWidth = std::abs(source.width);
  const int srcHeight = std::abs(source.height);
  if (srcWidth == 0 || srcHeight == 0) return;

  FieldMap used[MAX_FIELDS];
  int usedCount = 0;
  uint32_t keepMask = 0xFFFFFFFFu;
  // Invalid fields are skipped without using one of the four places; only the first four valid
  // fields are applied.
  for (int i = 0; i < fieldCount && usedCount < MAX_FIELDS; ++i) {
    if (!validField(fields[i])) continue;
    used[usedCount++] = fields[i];
    // Each used field's destination bits are cleared from keepMask; a 5-bit field at shift 10
    // clears 0x7C00.
    keepMask &= ~static_cast<uint32_t>(((uint64_t{1} << fields[i].bits) - 1) << fields[i].shift);
  }
  // With no valid field nothing is written.
  if (usedCount == 0) return;

  // Whole-number block factors; a target larger than the source maps 1:1 over the overlap.
  const int blockW = std::max(1, srcWidth / target.width);
  const int blockH = std::max(1, srcHeight / target.height);
  const int columns = std::min(target.width, srcWidth / blockW);
  const int rows = std::min(target.height, srcHeight / blockH);
  const size_t rowPixels = static_cast<size_t>(srcWidth);
  auto* base = static_cast<uint8_t*>(target.pixels);

  // The fast path needs both factors to be 1; a reduction along either axis alone goes through the
  // block loop.
  if (blockW == 1 && blockH == 1) {
    convertOneToOne(source, used, usedCount, keepMask, target, columns, rows);
    return;
  }

  // Example: a 2-by-2 block gives 16384. Truncation makes the average round down: a 3-pixel block
  // gives 21845, so three values of 255 average to 254.
  const uint64_t scale = 65536u / (static_cast<uint64_t>(blockW) * static_cast<uint64_t>(blockH));
  for (int y = 0; y < rows; ++y) {
    uint8_t* out = base + static_cast<ptrdiff_t>(y) * target.pitch;
    for (int x = 0; x < columns; ++x, out += target.bytesPerPixel) {
      // Sums are taken over channels already widened to 8 bits, so every field's sum is on the
      // same scale.
      uint64_t sums[MAX_FIELDS] = {};
      for (int by = 0; by < blockH; ++by) {
        const int logicalRow = y * blockH + by;
        const size_t row =
            static_cast<size_t>(source.height < 0 ? srcHeight - 1 - logicalRow : logicalRow);
        for (int bx = 0; bx < blockW; ++bx) {
          const int logicalColumn = x * blockW + bx;
          const size_t column =
              static_cast<size_t>(source.width < 0 ? srcWidth - 1 - logicalColumn : logicalColumn);
          const uint32_t word = storedWord(source, column, row, rowPixels);
          for (int f = 0; f < usedCount; ++f) sums[f] += widened(word, used[f].source);
        }
      }
      uint32_t pixel = readTargetPixel(out, target.bytesPerPixel) & keepMask;
      for (int f = 0; f < usedCount; ++f) {
        // Example: a 2-by-2 block of 8-bit 200s sums to 800, and 800 * 16384 >> 16 = 200 for an
        // 8-bit field.
        const uint64_t value = (sums[f] * scale) >> (24 - used[f].bits);
        // The mask keeps a field with more than 8 destination bits from spilling past its width.
        const uint64_t mask = (uint64_t{1} << used[f].bits) - 1;
        pixel |= static_cast<uint32_t>((value & mask) << used[f].shift);
      }
      writeTargetPixel(out, target.bytesPerPixel, pixel);
    }
  }
}

void convertColour(const PixelSource& source, const SourceLayout& layout, const PixelTarget& target,
                   int redBits, int greenBits, int blueBits, int alphaBits, int redShift,
                   int greenShift, int blueShift, int alphaShift) {
  // Red, green, blue and alpha in that order; a channel the layout lacks, or one asked for with 0
  // bits, is dropped by validField.
  const FieldMap fields[4] = {{layout.red, redBits, redShift},
                              {layout.green, greenBits, greenShift},
                              {layout.blue, blueBits, blueShift},
                              {layout.alpha, alphaBits, alphaShift}};
  convertFields(source, fields, 4, target);
}

void extractChannel(const PixelSource& source, const SourceLayout& layout,
                    const PixelTarget& target, int bits, int shift) {
  const FieldMap field{layout.extract, bits, shift};
  convertFields(source, &field, 1, target);
}

}  // namespace image_pixels

// Only bytesPerPixel is set in the source; the caller fills the rest. For 32 bits the extract
// channel is alpha; for 24 bits it is the first (blue) byte.
bool image_pixels::bgrLayout(int bitsPerPixel, PixelSource& source, SourceLayout& layout) {
  switch (bitsPerPixel) {
    case 32:
      source.bytesPerPixel = 4;
      layout = {{8, 16}, {8, 8}, {8, 0}, {8, 24}, {8, 24}};
      return true;
    case 24:
      source.bytesPerPixel = 3;
      layout = {{8, 16}, {8, 8}, {8, 0}, {}, {8, 0}};
      return true;
    default: return false;
  }
}

int PixelImageFile::ExtractChannel(void* dst, int time, int dstBytesPerPixel, int dstPitch,
                                   int bits, int shift, int dstWidth, int dstHeight) {
  image_pixels::PixelSource source;
  image_pixels::SourceLayout layout;
  // Returns 0 whether or not FrameSource found anything to convert.
  if (!FrameSource(time, source, layout)) return 0;
  image_pixels::extractChannel(source, layout,
                               {dst, dstBytesPerPixel, dstPitch, dstWidth, dstHeight}, bits, shift);
  return 0;
}

int PixelImageFile::ConvertPixels(void* dst, int time, int dstBytesPerPixel, int dstPitch,
                                  int redBits, int greenBits, int blueBits, int alphaBits,
                                  int redShift, int greenShift, int blueShift, int alphaShift,
                                  int dstWidth, int dstHeight) {
  image_pixels::PixelSource source;
  image_pixels::SourceLayout layout;
  // A false answer from FrameSource leaves the destination untouched and still returns 0.
  if (!FrameSource(time, source, layout)) return 0;
  image_pixels::convertColour(
      source, layout, {dst, dstBytesPerPixel, dstPitch, dstWidth, dstHeight}, redBits, greenBits,
      blueBits, alphaBits, redShift, greenShift, blueShift, alphaShift);
  return 0;
}
