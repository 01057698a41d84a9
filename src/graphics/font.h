// SPDX-License-Identifier: MIT
// Bitmap fonts: a picture holding the glyphs (several glyph sets stacked vertically, one per
// style row) and a description file saying where each character's glyph lies and how far the
// pen moves. Fonts are sprites, loaded once per file name and owned by the image registry.
// Characters are single bytes taken as unsigned; codes below 33 only advance the pen. Measuring
// and drawing allocate nothing. Main thread only.
#pragma once
#include <cstdint>

#include "graphics/font_description.h"
#include "graphics/sprite.h"

class Font : public Sprite {
 public:
  ~Font() override;  // slot 0
  // slot 1: loads the picture and its mask, then the description ("fontmenu.tga" ->
  // "fontmenu.fh"). 0 on success; -1 when the description is missing or unusable, in which
  // case the font draws nothing.
  virtual int Load();

  GlyphTables glyphs;        // per-character glyph boxes and pen moves
  int16_t lineHeight = 0;    // height of every glyph and of one glyph set; 0 without description
  int16_t spaceAdvance = 0;  // pen advance for codes below 33: lineHeight / 2
  int32_t styleRows = 0;     // glyph sets in the picture: picture height / lineHeight

  bool hasDescription() const { return lineHeight > 0; }
  // The glyph-set row a text style draws from: with 2 rows styles 0, 1 use row 0 and 2, 3 row
  // 1; with 3 rows styles 0, 1 use row 0, style 2 row 1, style 3 row 2; otherwise the style.
  int StyleRow(int style) const;
  // True when the glyph's box, moved down by rowOffset rows, lies inside the picture.
  bool GlyphFits(uint8_t c, int64_t rowOffset) const;
};

// The font of that picture file, loaded and registered on first use; later calls return the
// same font without reading the description again. Null for a null or empty name.
Font* LoadFont(const char* name);

// Width in pixels of the first `maximum` characters of text (all of them when the text is
// shorter): lead + glyph width + trail for codes from 33, spaceAdvance below.
int TextWidth(const Font* font, const char* text, int maximum);
// Width of the whole text.
int TextWidth(const Font* font, const char* text);

// Alignment values for DrawText: 0 centres on the point; horizontally a positive value puts the
// text's right end at x and a negative one its left end; vertically a positive value puts the
// line's bottom at y and a negative one its top.
inline constexpr int ALIGN_CENTRE = 0;
inline constexpr int ALIGN_END = 1;
inline constexpr int ALIGN_START = -1;

// Draws text onto target. style 0 for plain text; buttons pass their state + 1 (1, 2 or 3), and
// style 3 is drawn one pixel lower. Glyphs whose box leaves the picture are skipped but still
// move the pen.
void DrawText(Sprite* target, Font* font, int x, int y, const char* text, int style, int horizontal,
              int vertical);
// Draws text with its top-left at (x, y) into a work sprite with its own alpha plane, copying
// each glyph's opacity too. Every glyph lands one column left of where DrawText would put it;
// the parts of a glyph outside the target are cut off.
void DrawTextInto(Sprite* target, Font* font, int x, int y, const char* text);
