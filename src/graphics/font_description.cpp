// SPDX-License-Identifier: MIT
// Font description reading, bounded by the description's bytes.
#include "graphics/font_description.h"

#include <cstdint>

namespace {

bool isDigit(uint8_t c) { return c >= '0' && c <= '9'; }

// Numbers beyond this are kept at it: no description value comes near it.
constexpr int64_t NUMBER_LIMIT = 1'000'000'000;

}  // namespace

bool DescriptionReader::Next(int& value) {
  while (pos_ < size_ && !isDigit(bytes_[pos_]) && bytes_[pos_] != '-') ++pos_;
  if (pos_ >= size_) return false;
  const bool negative = bytes_[pos_] == '-';
  if (negative) ++pos_;
  int64_t magnitude = 0;
  while (pos_ < size_ && isDigit(bytes_[pos_])) {
    magnitude = magnitude * 10 + (bytes_[pos_] - '0');
    if (magnitude > NUMBER_LIMIT) magnitude = NUMBER_LIMIT;
    ++pos_;
  }
  while (pos_ < size_ && (isDigit(bytes_[pos_]) || bytes_[pos_] == '.' || bytes_[pos_] == '-'))
    ++pos_;
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

void SetDefaultGlyphs(GlyphTables& tables, int pictureWidth, int pictureHeight) {
  for (size_t c = 0; c < 256; ++c) {
    const int64_t top = static_cast<int64_t>(c) * pictureHeight;
    tables.glyphX[c] = 0;
    tables.glyphY[c] = static_cast<int16_t>(static_cast<uint64_t>(top) & 0xFFFFu);
    tables.lead[c] = 0;
    tables.glyphWidth[c] = static_cast<int8_t>(static_cast<uint32_t>(pictureWidth) & 0xFFu);
    tables.trail[c] = 0;
  }
}

int ReadFontDescription(const uint8_t* bytes, size_t size, int pictureHeight, GlyphTables& tables) {
  if (!bytes) return 0;
  DescriptionReader reader(bytes, size);
  int unused = 0;
  int lineHeight = 0;
  if (!reader.Next(unused) || !reader.Next(lineHeight)) return 0;
  if (lineHeight < 1 || lineHeight > pictureHeight) return 0;
  int count = 0;
  if (!reader.Next(count)) return lineHeight;
  for (int i = 0; i < count; ++i) {
    int v[6];
    for (int& field : v)
      if (!reader.Next(field)) return lineHeight;  // the file ends inside a record
    if (v[0] < 0 || v[0] > 255) continue;
    const auto c = static_cast<size_t>(v[0]);
    // Boxes keep 16 bits and pen values 8, as the tables hold them; a box that ends up
    // outside the picture is skipped when drawing.
    tables.glyphX[c] = static_cast<int16_t>(static_cast<uint32_t>(v[1]) & 0xFFFFu);
    tables.glyphY[c] = static_cast<int16_t>(static_cast<uint32_t>(v[2]) & 0xFFFFu);
    tables.lead[c] = static_cast<int8_t>(static_cast<uint32_t>(v[3]) & 0xFFu);
    tables.glyphWidth[c] = static_cast<int8_t>(static_cast<uint32_t>(v[4]) & 0xFFu);
    tables.trail[c] = static_cast<int8_t>(static_cast<uint32_t>(v[5]) & 0xFFu);
  }
  return lineHeight;
}
