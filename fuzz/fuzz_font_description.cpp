// SPDX-License-Identifier: MIT
// Fuzzes the font description reader. The first two bytes choose the picture's size; the rest
// is the description; the reader must stay within it and answer a usable line height or 0.
#include <cstddef>
#include <cstdint>

#include "graphics/font_description.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int pictureWidth = data[0] * 4;
  const int pictureHeight = data[1] * 2;
  GlyphTables tables;
  SetDefaultGlyphs(tables, pictureWidth, pictureHeight);
  const int lineHeight = ReadFontDescription(data + 2, size - 2, pictureHeight, tables);
  if (lineHeight < 0 || lineHeight > pictureHeight) __builtin_trap();
  return 0;
}
