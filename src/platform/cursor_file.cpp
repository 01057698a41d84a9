// SPDX-License-Identifier: MIT
#include "platform/cursor_file.h"

#include <cstddef>

#include "platform/byte_reader.h"

namespace {

constexpr size_t ICONDIR_SIZE = 6;
constexpr size_t ENTRY_SIZE = 16;
constexpr size_t INFO_HEADER_MIN = 40;
constexpr uint8_t PNG_SIGNATURE[4] = {0x89, 'P', 'N', 'G'};

// Rows of a DIB are padded up to a whole number of 4-byte words. For example, width 3 at 24 bits
// is 72 bits, and (72 + 31) / 32 * 4 gives 12 bytes, not 9.
size_t rowStride(size_t width, size_t bitsPerPixel) {
  return ((width * bitsPerPixel + 31) / 32) * 4;
}

}  // namespace

bool parseCursorFile(std::span<const uint8_t> bytes, CursorImage& out) {
  const ByteReader r(bytes);
  // The directory must have a reserved word of 0, a type of 2 and at least one image. Anything
  // else is refused before any entry is read.
  if (!r.has(0, ICONDIR_SIZE) || r.u16le(0) != 0 || r.u16le(2) != 2 || r.u16le(4) == 0)
    return false;
  if (!r.has(ICONDIR_SIZE, ENTRY_SIZE)) return false;
  // Only the first directory entry is used, even when the file lists several images.
  const size_t entry = ICONDIR_SIZE;
  uint32_t hotX = r.u16le(entry + 4);
  uint32_t hotY = r.u16le(entry + 6);
  uint32_t resourceSize = r.u32le(entry + 8);
  uint32_t offset = r.u32le(entry + 12);
  // has() checks the whole resource range against the buffer. The 40-byte minimum keeps the fixed
  // header reads below, which go up to byte 35, inside the sub-range.
  if (!r.has(offset, resourceSize) || resourceSize < INFO_HEADER_MIN) return false;
  const ByteReader image = r.sub(offset, resourceSize);
  bool png = true;
  // A resource beginning with the PNG signature is refused here rather than read as a DIB header.
  for (size_t i = 0; i < 4; ++i) png = png && image.u8(i) == PNG_SIGNATURE[i];
  if (png) return false;  // PNG cursors are not supported: the default cursor is used

  uint32_t headerSize = image.u32le(0);
  int32_t width = static_cast<int32_t>(image.u32le(4));
  int32_t doubledHeight = static_cast<int32_t>(image.u32le(8));
  uint32_t planes = image.u16le(12);
  uint32_t bpp = image.u16le(14);
  uint32_t compression = image.u32le(16);
  uint32_t colorsUsed = image.u32le(32);
  if (headerSize < INFO_HEADER_MIN || planes != 1 || compression != 0) return false;
  if (width < 1 || width > CURSOR_MAX_SIDE) return false;
  // The stored height covers the colour rows and the mask rows, so it must be even. For example,
  // 64 stored gives a 32-row cursor.
  if (doubledHeight < 2 || doubledHeight % 2 != 0 || doubledHeight / 2 > CURSOR_MAX_SIDE)
    return false;
  if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return false;
  const size_t w = static_cast<size_t>(width);
  const size_t h = static_cast<size_t>(doubledHeight / 2);

  size_t paletteCount = 0;
  if (bpp <= 8) {
    size_t full = size_t{1} << bpp;
    // A count of 0, or one above 2^bpp, means the full palette. For example, 4 bits with
    // colorsUsed 0 gives 16 entries, which is 64 bytes.
    paletteCount = (colorsUsed == 0 || colorsUsed > full) ? full : colorsUsed;
  }
  // The palette starts after headerSize bytes rather than after a fixed 40, so longer header
  // versions still line up.
  size_t palette = headerSize;
  size_t xorStart = palette + paletteCount * 4;
  size_t xorStride = rowStride(w, bpp);
  size_t andStart = xorStart + xorStride * h;
  size_t andStride = rowStride(w, 1);
  if (!image.has(palette, paletteCount * 4) || !image.has(xorStart, xorStride * h)) return false;
  bool hasMask = image.has(andStart, andStride * h);
  // Only a 32-bit image may lack its mask, because its own alpha can stand in for it.
  if (!hasMask && bpp != 32) return false;

  out.width = width;
  out.height = static_cast<int>(h);
  // The hot spot is clamped into the image, so a stray value lands on the last column or row.
  out.hotX = static_cast<int>(hotX < w ? hotX : w - 1);
  out.hotY = static_cast<int>(hotY < h ? hotY : h - 1);
  out.argb.assign(w * h, 0);
  bool anyAlpha = false;
  for (size_t y = 0; y < h; ++y) {
    size_t row = xorStart + (h - 1 - y) * xorStride;  // rows are stored bottom-up
    for (size_t x = 0; x < w; ++x) {
      uint32_t argb = 0;
      if (bpp == 32) {
        argb = image.u32le(row + x * 4);
        anyAlpha = anyAlpha || (argb >> 24) != 0;
      } else if (bpp == 24) {
        size_t p = row + x * 3;
        argb = 0xFF000000u | image.u24le(p);
      } else {
        size_t bit = x * bpp;
        // Indexed pixels are packed most significant bits first. For example, at 4 bits, x = 3 is
        // bit 12, which is byte 1 shifted by 8 - 4 - 4 = 0, so the low nibble.
        uint32_t index = (image.u8(row + bit / 8) >> (8 - bpp - bit % 8)) & ((1u << bpp) - 1);
        // A palette index past the palette count becomes opaque black instead of reading beyond
        // the palette.
        if (index < paletteCount)
          argb = 0xFF000000u | (image.u32le(palette + index * 4) & 0xFFFFFF);
        else argb = 0xFF000000u;
      }
      out.argb[y * w + x] = argb;
    }
  }
  // The AND mask decides transparency unless a 32-bit image carries its own alpha.
  if (hasMask && !(bpp == 32 && anyAlpha)) {
    for (size_t y = 0; y < h; ++y) {
      size_t row = andStart + (h - 1 - y) * andStride;
      for (size_t x = 0; x < w; ++x) {
        bool transparent = (image.u8(row + x / 8) >> (7 - x % 8)) & 1;
        uint32_t& px = out.argb[y * w + x];
        // A mask bit of 1 makes the pixel fully transparent (0). Otherwise the pixel is forced
        // opaque, so a 32-bit image with all-zero alpha still shows.
        px = transparent ? 0 : (px | 0xFF000000u);
      }
    }
  }
  return true;
}
