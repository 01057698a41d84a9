// SPDX-License-Identifier: MIT
// Font pictures: one glyph set per row, every glyph lineHeight tall, glyphs side by side. Each
// glyph is filled with a vertical gradient over a dark outline and a soft drop shadow.
#include "fonts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <vector>

#include "faces.h"
#include "text.h"

namespace {

struct Style {
  Rgba top, bottom, outline;
  float outlineWidth;
  float shadow;  // opacity of the drop shadow
};

struct FontRecipe {
  std::string picture;  // game file name
  std::string fh;
  std::string ttf;
  int pixels;
  float embolden;
  std::vector<Style> sets;
  bool jpeg;
  int maxLineHeight = 0;  // 0: as the glyphs need; else accents above it are cut
};

// Grows coverage by r pixels (max of a disc).
Image dilate(const Image& src, float r) {
  Image out(src.w, src.h);
  const int ir = static_cast<int>(std::ceil(r));
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) {
      float best = 0;
      for (int j = -ir; j <= ir; ++j)
        for (int i = -ir; i <= ir; ++i) {
          const int sx = x + i, sy = y + j;
          if (sx < 0 || sy < 0 || sx >= src.w || sy >= src.h) continue;
          const float d = std::sqrt(static_cast<float>(i * i + j * j));
          const float k = clamp01(r + 0.5f - d);
          best = std::max(best, src.at(sx, sy).a * k);
        }
      out.at(x, y) = rgb(1, 1, 1, best);
    }
  return out;
}

// Renders one styled glyph into a cell of the given height with the baseline at `baseline`.
Image styledGlyph(const GlyphImage& g, const Style& s, int cellW, int height, int baseline,
                  int pad) {
  Image cov(cellW, height);
  over(cov, g.coverage, pad, baseline - g.top);
  Image out(cellW, height);
  if (s.shadow > 0)
    over(out, silhouette(dilate(cov, s.outlineWidth), rgb(0, 0, 0, s.shadow)), 1, 1);
  if (s.outlineWidth > 0) over(out, silhouette(dilate(cov, s.outlineWidth), s.outline), 0, 0);
  Image fill(cellW, height);
  for (int y = 0; y < height; ++y) {
    const float t = clamp01((static_cast<float>(y) - static_cast<float>(pad)) /
                            std::max(1.0f, static_cast<float>(height - 2 * pad)));
    const Rgba c = mix(s.top, s.bottom, t);
    for (int x = 0; x < cellW; ++x) {
      fill.at(x, y) = c;
      fill.at(x, y).a = cov.at(x, y).a;
    }
  }
  over(out, fill, 0, 0);
  return out;
}

// A glyph that reaches above `above` (an accent over a capital) keeps everything up to the
// capital height and has the rows above pressed into the room left between the two.
GlyphImage fitted(GlyphImage g, int capital, int above) {
  if (g.top <= above || g.top <= capital) return g;
  const int rows = g.top - capital;  // rows above the capital height
  const int room = std::max(1, above - capital);
  const Image top = resized(crop(g.coverage, 0, 0, g.coverage.w, rows), g.coverage.w, room);
  const Image rest = crop(g.coverage, 0, rows, g.coverage.w, g.coverage.h - rows);
  Image pressed(g.coverage.w, room + rest.h);
  over(pressed, top, 0, 0);
  over(pressed, rest, 0, room);
  g.coverage = pressed;
  g.top = capital + room;
  return g;
}

uint32_t glyphCode(int byte) {
  const uint32_t u = cp1252(static_cast<uint8_t>(byte));
  return u ? u : '?';
}

void buildFont(Output& out, const FontRecipe& recipe, const std::string& fontDir) {
  Face face(recipe.ttf.front() == '/' ? recipe.ttf : fontDir + "/" + recipe.ttf, recipe.pixels);
  face.setEmbolden(recipe.embolden);
  const float ow = recipe.sets[0].outlineWidth;
  const int pad = static_cast<int>(std::ceil(ow)) + (recipe.sets[0].shadow > 0 ? 1 : 0);
  // The game advances a space by half the line height, so the line is kept as tight as the plain
  // letters allow: as tall as the ASCII glyphs reach plus a little room, and the accents of the
  // accented capitals are pressed into that room (see fitted()).
  int ascii = 0, below = 0;
  for (int byte = 33; byte < 256; ++byte) {
    const GlyphImage g = face.glyph(glyphCode(byte));
    if (byte < 127) ascii = std::max(ascii, g.top);
    below = std::max(below, g.coverage.h - g.top);
  }
  const int capital = face.glyph('H').top;
  int above = ascii + std::max(2, recipe.pixels / 10);
  if (recipe.maxLineHeight) above = std::min(above, recipe.maxLineHeight - below - 2 * pad);
  const int lineHeight = above + below + 2 * pad;
  const int baseline = above + pad;
  std::printf("assetgen: %-28s line height %d, space %d\n", recipe.picture.c_str(), lineHeight,
              lineHeight / 2);
  struct Cell {
    int byte, x, w, lead, trail;
    GlyphImage g;
  };
  std::vector<Cell> cells;
  int x = 0;
  for (int byte = 33; byte < 256; ++byte) {
    Cell c;
    c.byte = byte;
    c.g = fitted(face.glyph(glyphCode(byte)), capital, above);
    c.w = std::min(127, std::max(1, c.g.coverage.w + 2 * pad));
    c.x = x;
    c.lead = c.g.left - pad;
    // Outlines may touch between letters; only thick ones get one extra pixel.
    const int advance = static_cast<int>(std::lround(c.g.advance)) + (ow >= 2 ? 1 : 0);
    c.trail = advance - c.lead - c.w;
    x += c.w;
    cells.push_back(c);
  }
  const int sets = static_cast<int>(recipe.sets.size());
  Image picture(x, lineHeight * sets);
  for (int s = 0; s < sets; ++s)
    for (const Cell& c : cells)
      over(picture,
           styledGlyph(c.g, recipe.sets[static_cast<size_t>(s)], c.w, lineHeight, baseline, pad),
           c.x, s * lineHeight);
  // Description: an unused number, lineHeight, count, then code x y lead width trail per glyph.
  std::ostringstream fh;
  fh << "1 " << lineHeight << " " << cells.size() << "\r\n";
  for (const Cell& c : cells)
    fh << c.byte << " " << c.x << " 0 " << c.lead << " " << c.w << " " << c.trail << "\r\n";
  out.text(recipe.fh, fh.str());
  if (recipe.jpeg) {
    // The colour spreads past the glyph edges so that compression leaves no dark fringe; the
    // mask carries the shape.
    Image spread = flatten(picture, recipe.sets[0].outline);
    out.jpeg(recipe.picture, spread, 95);
    const size_t slash = recipe.picture.rfind('/');
    const size_t dot = recipe.picture.rfind('.');
    out.grey(recipe.picture.substr(0, slash + 1) + "_" +
                 recipe.picture.substr(slash + 1, dot - slash - 1) + ".tga",
             picture);
  } else {
    out.tga32(recipe.picture, picture, 1);
  }
}

}  // namespace

void makeFonts(Output& out, const std::string& fontDir) {
  const std::string display = displayFace();
  const Style menuNormal{hex(0xFFF0B0), hex(0xE0A030), hex(0x3A1C04), 2.0f, 0.5f};
  const Style menuHover{hex(0xFFFFFF), hex(0xFFE060), hex(0x8A3A00), 2.0f, 0.5f};
  const Style menuPressed{hex(0xF0B050), hex(0xA05810), hex(0x2A1002), 2.0f, 0.5f};
  const std::vector<FontRecipe> fonts = {
      {"data/fonts/fontmenu.tga",
       "data/fonts/fontmenu.fh",
       display,
       21,
       0.4f,
       {menuNormal, menuHover, menuPressed},
       false},
      {"data/fonts/fontstatic.tga",
       "data/fonts/fontstatic.fh",
       "DejaVuSans-Bold.ttf",
       15,
       0,
       {{hex(0xFFFFFF), hex(0xD0DCF0), hex(0x0A0E24), 1.6f, 0.5f}},
       false},
      {"data/fonts/font_dark.tga",
       "data/fonts/font_dark.fh",
       "DejaVuSans-Bold.ttf",
       18,
       0,
       {{hex(0xFFFBE0), hex(0xFFB028), hex(0x3A1400), 2.0f, 0.6f}},
       false},
      // The tutorial lines are 16 pixels apart: the largest face whose line fits in 16.
      {"data/fonts/font_help.tga",
       "data/fonts/font_help.fh",
       "DejaVuSans.ttf",
       13,
       0.3f,
       {{hex(0x10183A), hex(0x24305A), rgb(1.0f, 0.98f, 0.9f, 0.55f), 1.0f, 0.0f}},
       false,
       16},
      {"data/fonts/combo.jpg",
       "data/fonts/combo.fh",
       display,
       42,
       0.8f,
       {{hex(0xFFF8C0), hex(0xF03A10), hex(0x3A0804), 3.0f, 0.0f}},
       true},
  };
  for (const FontRecipe& f : fonts) buildFont(out, f, fontDir);
}

void makeLetters(Output& out, const std::string&, const BannerTexts& texts) {
  // Banner words are titles: the display face.
  Face face(displayFace(), 56);
  face.setEmbolden(1.4f);
  const Style style{hex(0xFFFBD8), hex(0xF0A020), hex(0x3A1A02), 3.0f, 0.55f};
  std::string chars = "0123456789-";
  for (const char* t : {texts.level, texts.go, texts.levelComplete, texts.puzzleSolved, texts.bonus,
                        texts.timeUp, texts.noMoves})
    for (const char* p = t; *p; ++p) {
      const char up = static_cast<char>(std::toupper(static_cast<unsigned char>(*p)));
      if (up != ' ' && chars.find(up) == std::string::npos) chars += up;
    }
  const GlyphImage capital = face.glyph('H');
  const int pad = 5;
  const int height = capital.top + 2 * pad + 1;
  const int baseline = capital.top + pad;
  for (char ch : chars) {
    const GlyphImage g = face.glyph(static_cast<unsigned char>(ch));
    const int w = std::max(g.coverage.w + 2 * pad, static_cast<int>(std::lround(g.advance)) + 2);
    GlyphImage centred = g;
    Image img = styledGlyph(centred, style, w, height, baseline, (w - g.coverage.w) / 2);
    // A gloss line across the upper half of the letter.
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < w; ++x) {
        Rgba& p = img.at(x, y);
        const float band = std::exp(
            -std::pow((static_cast<float>(y) - static_cast<float>(height) * 0.33f) / 3.0f, 2.0f));
        p.r = clamp01(p.r + band * 0.25f);
        p.g = clamp01(p.g + band * 0.25f);
        p.b = clamp01(p.b + band * 0.2f);
      }
    // Bonus digits stand 40 pixels apart: a wider digit is narrowed to fit.
    if (ch >= '0' && ch <= '9' && img.w > 40) img = resized(img, 40, img.h);
    std::string name = "data/letters/";
    name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    out.tga32(name + ".tga", img);
  }
}

BitmapFont loadBitmapFont(const Output& out, const std::string& pictureName,
                          const std::string& fhName) {
  BitmapFont f;
  f.picture = out.picture(pictureName);
  std::ifstream in(out.path(fhName), std::ios::binary);
  std::vector<int> numbers;
  int v;
  while (in >> v) numbers.push_back(v);
  if (numbers.size() < 3) return f;
  f.lineHeight = numbers[1];
  const size_t n = static_cast<size_t>(numbers[2]);
  for (size_t i = 0; i < n && 3 + i * 6 + 5 < numbers.size(); ++i) {
    const int* r = &numbers[3 + i * 6];
    const int c = r[0] & 255;
    f.x[c] = r[1];
    f.y[c] = r[2];
    f.lead[c] = r[3];
    f.width[c] = r[4];
    f.trail[c] = r[5];
    f.has[c] = true;
  }
  return f;
}

void drawBitmapText(Image& dst, const BitmapFont& font, int x, int y, const std::string& text,
                    int style, int halign, int valign) {
  const int rows = font.lineHeight > 0 ? font.picture.h / font.lineHeight : 0;
  if (rows == 0) return;
  if (style == 3) ++y;
  int row = style;
  if (rows == 2) row = style >= 2 ? 1 : 0;
  else if (rows == 3) row = style <= 1 ? 0 : style - 1;
  int width = 0;
  for (unsigned char c : text)
    width += c >= 33 ? font.lead[c] + font.width[c] + font.trail[c] : font.lineHeight / 2;
  if (halign == 0) x -= width / 2;
  else if (halign > 0) x -= width;
  if (valign == 0) y -= font.lineHeight / 2;
  else if (valign > 0) y -= font.lineHeight;
  for (unsigned char c : text) {
    if (c < 33) {
      x += font.lineHeight / 2;
      continue;
    }
    over(dst,
         crop(font.picture, font.x[c], font.y[c] + row * font.lineHeight, font.width[c],
              font.lineHeight),
         x + font.lead[c], y);
    x += font.lead[c] + font.width[c] + font.trail[c];
  }
}
