// SPDX-License-Identifier: MIT
// Font loading, measuring and text drawing.
#include "graphics/font.h"

#include <memory>
#include <string>
#include <string_view>

#include "graphics/image_registry.h"
#include "shell/data_fault.h"
#include "shell/files.h"
#include "shell/fixed_string.h"

namespace {

// "DATA\fonts\fontmenu.tga" -> "DATA\fonts\fontmenu.fh"; a file part without '.' gets ".fh".
std::string DescriptionName(std::string_view picture) {
  // Both separators count, and a dot before the file part is ignored: "DATA.v2\font" becomes
  // "DATA.v2\font.fh", not "DATA.fh".
  const size_t slash = picture.find_last_of("\\/");
  const size_t fileStart = slash == std::string_view::npos ? 0 : slash + 1;
  const size_t dot = picture.rfind('.');
  std::string out(picture);
  if (dot == std::string_view::npos || dot < fileStart) {
    out += ".fh";
  } else {
    // Keeps everything through the last dot, so "fontmenu.tga" is cut to "fontmenu." and then gets
    // "fh".
    out.resize(dot + 1);
    out += "fh";
  }
  return out;
}

int Advance(const Font& font, uint8_t c) {
  // Codes 0 to 32 ignore their table entries. Above that, three signed bytes are summed: lead 1,
  // width 10 and trail -2 advance 9, and a sum can be negative.
  if (c < 33) return font.spaceAdvance;
  return font.glyphs.lead[c] + font.glyphs.glyphWidth[c] + font.glyphs.trail[c];
}

}  // namespace

Font::~Font() = default;

int Font::Load() {
  LoadFromFile();
  // The defaults come from width and height as LoadFromFile leaves them, so codes the description
  // leaves out still get boxes. The three metrics are zeroed before reading, so a failed load
  // leaves hasDescription false.
  SetDefaultGlyphs(glyphs, width, height);
  lineHeight = 0;
  styleRows = 0;
  spaceAdvance = 0;

  FileBlock bytes;
  long length = 0;
  const std::string descriptionName = DescriptionName(name);
  if (fileReadAll(descriptionName.c_str(), bytes, length) != 0 || length <= 0) {
    reportDataFault(descriptionName.c_str());
    return -1;
  }
  const int rowHeight =
      ReadFontDescription(bytes.get(), static_cast<size_t>(length), height, glyphs);
  if (rowHeight <= 0) {
    reportDataFault(descriptionName.c_str());
    return -1;
  }
  lineHeight = static_cast<int16_t>(rowHeight);  // at most the picture height, below 32768
  // ReadFontDescription keeps rowHeight within 1 .. height, so this never divides by zero. A
  // 100-pixel picture with rows of 32 has 3 style rows and a space advance of 16.
  styleRows = height / lineHeight;
  spaceAdvance = static_cast<int16_t>(lineHeight / 2);
  return 0;
}

int Font::StyleRow(int style) const {
  // With 3 rows, style 2 maps to row 1. With 1 row, style 3 stays 3, and GlyphFits then skips any
  // glyph whose box falls below the picture.
  if (styleRows == 2) return style <= 1 ? 0 : 1;
  if (styleRows == 3) return style <= 1 ? 0 : style - 1;
  return style;
}

bool Font::GlyphFits(uint8_t c, int64_t rowOffset) const {
  const int64_t left = glyphs.glyphX[c];
  // 64-bit sums keep a 16-bit glyphY plus a row offset from overflowing. A width stored above 127
  // reads negative and never fits.
  const int64_t top = int64_t{glyphs.glyphY[c]} + rowOffset;
  const int64_t w = glyphs.glyphWidth[c];
  return w > 0 && lineHeight > 0 && left >= 0 && top >= 0 && left + w <= width &&
         top + lineHeight <= height;
}

Font* LoadFont(const char* name) {
  if (!name || !*name) return nullptr;
  // The first registered font of that name; a plain sprite of the same file is not a font.
  ImageRegistry& registry = imageRegistry();
  for (size_t slot = 0; slot < registry.count(); ++slot) {
    auto* font = dynamic_cast<Font*>(registry.at(slot));
    if (font && equalsNoCase(font->name, name)) return font;
  }
  // The font is registered before Load, and Load's answer is not checked. A font whose description
  // fails therefore stays registered and draws nothing, and later calls return it without another
  // read.
  auto created = std::make_unique<Font>();
  created->name = name;
  created->maskName = DeriveMaskName(name);
  auto* font = static_cast<Font*>(registry.add(std::move(created)));
  font->Load();
  return font;
}

int TextWidth(const Font* font, const char* text, int maximum) {
  if (!font || !text) return 0;
  int width = 0;
  for (int i = 0; i < maximum && text[i] != '\0'; ++i)
    width += Advance(*font, static_cast<uint8_t>(text[i]));
  return width;
}

int TextWidth(const Font* font, const char* text) {
  if (!font || !text) return 0;
  int width = 0;
  for (const char* p = text; *p != '\0'; ++p) width += Advance(*font, static_cast<uint8_t>(*p));
  return width;
}

void DrawText(Sprite* target, Font* font, int x, int y, const char* text, int style, int horizontal,
              int vertical) {
  if (!target || !font || !text || *text == '\0' || !font->hasDescription()) return;
  if (style == 3) y += 1;
  // For example, style 2 in a 3-row font with lineHeight 32 draws from 32 rows below each glyph's
  // stored top.
  const int64_t rowOffset = int64_t{font->StyleRow(style)} * font->lineHeight;
  if (horizontal == 0) {
    // Integer halving: a text 51 pixels wide moves x left by 25.
    x -= TextWidth(font, text) / 2;
  } else if (horizontal > 0) {
    x -= TextWidth(font, text);
  }
  if (vertical == 0) {
    y -= font->lineHeight / 2;
  } else if (vertical > 0) {
    y -= font->lineHeight;
  }
  const GlyphTables& g = font->glyphs;
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    if (c >= 33 && font->GlyphFits(c, rowOffset)) {
      target->DrawPart(x + g.lead[c], y, g.glyphWidth[c], font->lineHeight, font, g.glyphX[c],
                       static_cast<int>(g.glyphY[c] + rowOffset), OP_ALPHA, 0);
    }
    // The pen moves for skipped glyphs and for codes below 33 alike, so later glyphs keep their
    // places.
    x += Advance(*font, c);
  }
}

void DrawTextInto(Sprite* target, Font* font, int x, int y, const char* text) {
  if (!target || !font || !text || !font->hasDescription()) return;
  const GlyphTables& g = font->glyphs;
  for (const char* p = text; *p != '\0'; ++p) {
    const auto c = static_cast<uint8_t>(*p);
    if (c >= 33 && font->GlyphFits(c, 0)) {
      // One column left of DrawText's place; cut to the target so no opacity lands outside.
      int left = x + g.lead[c] - 1;
      int top = y;
      int sx = g.glyphX[c];
      int sy = g.glyphY[c];
      int w = g.glyphWidth[c];
      int h = font->lineHeight;
      if (left < target->clipLeft) {
        // A glyph starting 3 columns left of clipLeft reads its picture from 3 columns further
        // right and loses 3 columns of width.
        sx += target->clipLeft - left;
        w -= target->clipLeft - left;
        left = target->clipLeft;
      }
      if (top < target->clipTop) {
        sy += target->clipTop - top;
        h -= target->clipTop - top;
        top = target->clipTop;
      }
      // clipRight and clipBottom are exclusive ends. A glyph cut to no width or height is skipped
      // below.
      if (left + w > target->clipRight) w = target->clipRight - left;
      if (top + h > target->clipBottom) h = target->clipBottom - top;
      if (w > 0 && h > 0) target->DrawPartWithAlpha(left, top, font, sx, sy, w, h);
    }
    x += Advance(*font, c);
  }
}
