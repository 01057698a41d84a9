// SPDX-License-Identifier: MIT
// FreeType glue. One library instance per face keeps threads independent.
#include "text.h"

#include <cmath>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

// Holds the FreeType library handle that each Face creates for itself; the destructor releases it
// only if initialisation set it.
struct Face::Lib {
  FT_Library lib = nullptr;
  ~Lib() {
    if (lib) FT_Done_FreeType(lib);
  }
};

namespace {
FT_Face asFace(void* p) { return static_cast<FT_Face>(p); }
}  // namespace

// If any FreeType call fails, the constructor returns early and leaves face_ null, so ok() is
// false and every query gives an empty or zero result.
Face::Face(const std::string& file, int pixelHeight) : lib_(std::make_shared<Lib>()) {
  if (FT_Init_FreeType(&lib_->lib)) return;
  FT_Face f = nullptr;
  if (FT_New_Face(lib_->lib, file.c_str(), 0, &f)) return;
  // A width of 0 tells FreeType to use the same value as the height, so only the pixel height sets
  // the size.
  FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelHeight));
  face_ = f;
}

// The body runs before the members are destroyed, so the face is freed while lib_ still holds the
// library it came from.
Face::~Face() {
  if (face_) FT_Done_Face(asFace(face_));
}

bool Face::has(uint32_t codepoint) const {
  return face_ && FT_Get_Char_Index(asFace(face_), codepoint) != 0;
}

int Face::ascender() const {
  // FreeType metrics are 26.6 fixed point, and shifting right by 6 drops the fraction: for example
  // 1600 becomes 25 pixels.
  return face_ ? static_cast<int>(asFace(face_)->size->metrics.ascender >> 6) : 0;
}

int Face::descender() const {
  // FreeType gives the descender as a negative value; negating it returns the depth below the
  // baseline as a positive count.
  return face_ ? static_cast<int>(-(asFace(face_)->size->metrics.descender >> 6)) : 0;
}

GlyphImage Face::glyph(uint32_t codepoint) const {
  GlyphImage g;
  if (!face_) return g;
  FT_Face f = asFace(face_);
  // Loads the outline with no embedded bitmap and no hinting so that emboldening can work on the
  // outline; if loading fails, the glyph comes back empty.
  if (FT_Load_Char(f, codepoint, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING)) return g;
  // Converts pixels to 26.6 units, so 1.5 pixels becomes 96.
  if (embolden_ > 0) FT_Outline_Embolden(&f->glyph->outline, static_cast<FT_Pos>(embolden_ * 64));
  if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL)) return g;
  const FT_Bitmap& bm = f->glyph->bitmap;
  g.coverage = Image(static_cast<int>(bm.width), static_cast<int>(bm.rows));
  for (unsigned y = 0; y < bm.rows; ++y)
    for (unsigned x = 0; x < bm.width; ++x) {
      const float a =
          static_cast<float>(bm.buffer[y * static_cast<unsigned>(bm.pitch) + x]) / 255.0f;
      g.coverage.at(static_cast<int>(x), static_cast<int>(y)) = rgb(1, 1, 1, a);
    }
  g.left = f->glyph->bitmap_left;
  g.top = f->glyph->bitmap_top;
  // Converts the 26.6 advance to pixels and adds the embolden width, so thickened glyphs do not
  // crowd together.
  g.advance = static_cast<float>(f->glyph->advance.x) / 64.0f + embolden_;
  return g;
}

float lineWidth(const Face& face, const std::string& text) {
  float w = 0;
  // Renders every glyph in full only to read its advance, with each byte first mapped through
  // cp1252.
  for (char ch : text) w += face.glyph(cp1252(static_cast<uint8_t>(ch))).advance;
  return w;
}

void drawLine(Image& dst, const Face& face, float x, float y, const std::string& text,
              Rgba colour) {
  for (char ch : text) {
    const GlyphImage g = face.glyph(cp1252(static_cast<uint8_t>(ch)));
    Image tinted = silhouette(g.coverage, colour);
    // Places the glyph at the rounded pen position; top counts upward from the baseline, so it is
    // subtracted from y.
    over(dst, tinted, static_cast<int>(std::lround(x)) + g.left,
         static_cast<int>(std::lround(y)) - g.top);
    x += g.advance;
  }
}

uint32_t cp1252(uint8_t b) {
  static const uint16_t high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
  // Bytes 0x80 to 0x9F go through the table, and its zero entries give 0; every other byte except
  // 0x7F has the same value as its code point.
  if (b >= 0x80 && b < 0xA0) return high[b - 0x80];
  if (b == 0x7F) return 0;
  return b;
}
