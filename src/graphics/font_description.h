// SPDX-License-Identifier: MIT
// The font description file (".fh" beside a font picture): whole numbers separated by anything
// that is not a digit. In order: a number that is not used, the line height, the record count
// N, then N records of six numbers: character code, glyph box x, glyph box y, lead, glyph width,
// trail. A later record for a code replaces an earlier one.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

// Glyph metrics indexed by the character byte (taken as unsigned).
struct GlyphTables {
  std::array<int16_t, 256> glyphX{};     // glyph box left in the first glyph set
  std::array<int16_t, 256> glyphY{};     // glyph box top in the first glyph set
  std::array<int8_t, 256> lead{};        // added to the pen for the glyph's left edge
  std::array<int8_t, 256> glyphWidth{};  // glyph width in pixels (above 127 reads negative)
  std::array<int8_t, 256> trail{};       // added to the pen after the glyph
};

// Reads the numbers of a description one at a time, never past the end of its bytes: skips to
// a digit or '-', reads a decimal whole number (leading '-' allowed; saturated far beyond any
// real value), then skips the digits, '.' and '-' that follow, so "12.5" reads as 12.
class DescriptionReader {
 public:
  DescriptionReader(const uint8_t* bytes, size_t size) : bytes_(bytes), size_(size) {}
  // False when no number is left.
  bool Next(int& value);

 private:
  const uint8_t* bytes_;
  size_t size_;
  size_t pos_ = 0;
};

// Every code's box before the description is read: x 0, y = code x picture height (kept to 16
// bits), lead 0, width = the picture width's low 8 bits, trail 0.
void SetDefaultGlyphs(GlyphTables& tables, int pictureWidth, int pictureHeight);

// Reads a description into tables. Answers the line height, or 0 when the description cannot
// be used (no line height, or one outside 1 .. pictureHeight); the tables are then untouched.
// Records whose code is outside 0..255 are dropped; an incomplete last record is dropped.
int ReadFontDescription(const uint8_t* bytes, size_t size, int pictureHeight, GlyphTables& tables);
