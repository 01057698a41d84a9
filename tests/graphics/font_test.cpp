// SPDX-License-Identifier: MIT
// Fonts: the description reader on hostile text, measuring, alignment, the style rows, drawing
// into work sprites one column left, and glyph boxes that leave the picture.
#include "graphics/font.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "image_test_util.h"
#include "sprite_fixture.h"

using namespace image_test;

namespace {

// Reads a description from an exactly sized heap block, so a read past its end is caught by
// the address sanitizer.
int readDescription(const std::string& text, int pictureHeight, GlyphTables& tables) {
  std::unique_ptr<uint8_t[]> block(new uint8_t[text.size() + (text.empty() ? 1 : 0)]);
  std::memcpy(block.get(), text.data(), text.size());
  return ReadFontDescription(block.get(), text.size(), pictureHeight, tables);
}

TEST(FontDescription, ReadsNumbersWithinTheText) {
  struct Case {
    const char* what;
    std::string text;
    int lineHeight;
    int code;  // the record to look at
    int x, y, lead, width, trail;
  } cases[] = {
      {"plain record", "20 30 1 65 1 2 3 4 5", 30, 65, 1, 2, 3, 4, 5},
      {"any separators, 12.5 reads 12", "20,30;1\r\n65:12.5 x2 -3 4 5", 30, 65, 12, 2, -3, 4, 5},
      {"digits run to the end of the text", "7 30 1 66 0 0 0 8 123", 30, 66, 0, 0, 0, 8, 123},
      {"width above 127 reads negative", "0 30 1 67 0 0 0 200 0", 30, 67, 0, 0, 0, -56, 0},
      {"a later record replaces", "0 30 2 68 1 1 1 1 1 68 9 9 9 9 9", 30, 68, 9, 9, 9, 9, 9},
      {"code 300 is dropped", "0 30 2 300 1 1 1 1 1 69 4 4 4 4 4", 30, 69, 4, 4, 4, 4, 4},
      {"negative code is dropped", "0 30 1 -1 5 5 5 5 5", 30, 255, 0, 0, 0, 0, 0},
      {"cut record is dropped", "0 30 2 70 3 3 3 3 3 71 6 6", 30, 71, 0, 0, 0, 0, 0},
      {"count above the records", "0 30 99 72 3 0 0 5 0", 30, 72, 3, 0, 0, 5, 0},
      {"a lone minus reads 0", "0 30 1 73 - 1 1 1 1", 30, 73, 0, 1, 1, 1, 1},
      {"line height 0 is no description", "20 0 1 65 1 1 1 1 1", 0, 65, 0, 0, 0, 0, 0},
      {"line height above the picture", "20 91 1 65 1 1 1 1 1", 0, 65, 0, 0, 0, 0, 0},
      {"negative line height", "20 -5 1 65 1 1 1 1 1", 0, 65, 0, 0, 0, 0, 0},
      {"only one number", "20", 0, 65, 0, 0, 0, 0, 0},
      {"no numbers at all", "fonts!", 0, 65, 0, 0, 0, 0, 0},
      {"empty", "", 0, 65, 0, 0, 0, 0, 0},
      {"huge numbers saturate", "0 30 1 74 99999999999999999999 0 0 1 0", 30, 74,
       static_cast<int16_t>(1'000'000'000 & 0xFFFF), 0, 0, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GlyphTables t;  // all zero: untouched entries stay 0
    EXPECT_EQ(readDescription(c.text, 90, t), c.lineHeight);
    const auto i = static_cast<size_t>(c.code);
    EXPECT_EQ(t.glyphX[i], c.x);
    EXPECT_EQ(t.glyphY[i], c.y);
    EXPECT_EQ(t.lead[i], c.lead);
    EXPECT_EQ(t.glyphWidth[i], c.width);
    EXPECT_EQ(t.trail[i], c.trail);
  }
}

TEST(FontDescription, DefaultBoxesLieBelowThePicture) {
  GlyphTables t;
  SetDefaultGlyphs(t, 300, 12);
  EXPECT_EQ(t.glyphY[0], 0);
  EXPECT_EQ(t.glyphY[65], 65 * 12);
  EXPECT_EQ(t.glyphWidth[65], 300 - 256);  // the width's low 8 bits
  SetDefaultGlyphs(t, 8, 600);
  EXPECT_EQ(t.glyphY[255], static_cast<int16_t>((255 * 600) & 0xFFFF));  // kept to 16 bits
}

// Colours of the glyph-set rows in the fixture fonts (5-6-5).
constexpr uint16_t ROW_COLOURS[] = {0xF800, 0x07E0, 0x001F, 0xFFE0};
constexpr int ROW_HEIGHT = 4;
constexpr int PICTURE_WIDTH = 48;

// Glyphs: 'A' 20 wide, 'B' 19 wide (each with trail 1: "AB" is 41 wide), 'C' lead 2, 'Z' a box
// that runs off the picture's right edge, '[' a box in the last row only, 'w' negative width.
constexpr const char* DESCRIPTION =
    "20 4 6\n"
    "65 0 0 0 20 1\n"
    "66 20 0 0 19 1\n"
    "67 40 0 2 8 -1\n"
    "90 40 0 0 20 0\n"
    "91 0 8 0 3 0\n"
    "119 0 0 0 200 0\n";

class FontTest : public SpriteTest {
 protected:
  // Writes fonts/<name>.tga (rows glyph sets, each row its own colour; in 32 bits, alpha 128
  // in each glyph's first column and 255 elsewhere)
  // and, unless description is null, fonts/<name>.fh.
  static std::string writeFont(const std::string& name, int rows, unsigned bits,
                               const char* description = DESCRIPTION) {
    std::filesystem::create_directories("fonts");
    std::vector<uint8_t> pixels;
    const uint8_t bgr[4][3] = {{0, 0, 255}, {0, 255, 0}, {255, 0, 0}, {0, 255, 255}};
    for (int y = 0; y < rows * ROW_HEIGHT; ++y)
      for (int x = 0; x < PICTURE_WIDTH; ++x) {
        const uint8_t* c = bgr[(y / ROW_HEIGHT) % 4];
        pixels.insert(pixels.end(), c, c + 3);
        if (bits == 32) pixels.push_back(x % 20 == 0 ? uint8_t{128} : uint8_t{255});
      }
    writeFile(
        "fonts/" + name + ".tga",
        tgaBytes(PICTURE_WIDTH, static_cast<unsigned>(rows * ROW_HEIGHT), bits, 0x20, pixels));
    std::filesystem::remove("fonts/" + name + ".fh");
    if (description)
      writeFile("fonts/" + name + ".fh", {description, description + std::strlen(description)});
    return "FONTS\\" + name + ".TGA";  // the game's own spelling: resolved ignoring case
  }
  static void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }
  static uint16_t at(Sprite* s, int x, int y) {
    s->Lock();
    return s->pixels[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 2) +
                     static_cast<size_t>(x)];
  }
  // The first column drawn in row y, or -1.
  static int firstColumn(Sprite* s, int y) {
    for (int x = 0; x < s->width; ++x)
      if (at(s, x, y) != 0) return x;
    return -1;
  }
};

TEST_F(FontTest, LoadsOnceAndDerivesItsMetrics) {
  Font* font = LoadFont(writeFont("menu", 3, 24).c_str());
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->width, PICTURE_WIDTH);
  EXPECT_EQ(font->lineHeight, 4);
  EXPECT_EQ(font->spaceAdvance, 2);
  EXPECT_EQ(font->styleRows, 3);
  // The first number of the description has no effect; a second load reads nothing again.
  writeFont("menu", 3, 24, "999 2 0");
  EXPECT_EQ(LoadFont("fonts\\menu.tga"), font);
  EXPECT_EQ(font->lineHeight, 4);
  EXPECT_EQ(LoadFont(""), nullptr);
  EXPECT_EQ(LoadFont(nullptr), nullptr);
}

TEST_F(FontTest, MeasuresGlyphsAndSpaces) {
  Font* font = LoadFont(writeFont("measure", 1, 24).c_str());
  EXPECT_EQ(TextWidth(font, "AB"), 41);
  EXPECT_EQ(TextWidth(font, "AB", 1), 21);
  EXPECT_EQ(TextWidth(font, "AB", 99), 41);
  EXPECT_EQ(TextWidth(font, "A B\t"), 21 + 2 + 20 + 2);  // codes below 33 advance lineHeight / 2
  EXPECT_EQ(TextWidth(font, ""), 0);
  EXPECT_EQ(TextWidth(font, "C"), 9);
}

TEST_F(FontTest, AlignsOnThePen) {
  Font* font = LoadFont(writeFont("align", 1, 24).c_str());
  struct Case {
    int horizontal, vertical;
    int left, top;
  } cases[] = {
      {0, 0, 80, 18},     // a 41-pixel text centred at 100 starts at 80; 4 rows centred at 20
      {1, 1, 59, 16},     // right end and bottom at the point
      {-1, -1, 100, 20},  // left end and top at the point
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.horizontal);
    Sprite* target = CreateSprite(200, 40, "");
    DrawText(target, font, 100, 20, "AB", 0, c.horizontal, c.vertical);
    EXPECT_EQ(firstColumn(target, c.top), c.left);
    EXPECT_EQ(firstColumn(target, c.top - 1), -1);
    EXPECT_EQ(firstColumn(target, c.top + ROW_HEIGHT), -1);
    EXPECT_EQ(at(target, c.left + 20, c.top), 0);  // the trail after 'A' stays empty
    EXPECT_EQ(at(target, c.left + 21, c.top + 3), ROW_COLOURS[0]);
    DestroyImage(target);
  }
}

TEST_F(FontTest, StylesPickGlyphRows) {
  // {rows in the picture, style, row drawn (-1: none), extra pixel down}
  struct Case {
    int rows, style, row, down;
  } cases[] = {
      {2, 0, 0, 0},
      {2, 1, 0, 0},
      {2, 2, 1, 0},
      {2, 3, 1, 1},
      {3, 0, 0, 0},
      {3, 1, 0, 0},
      {3, 2, 1, 0},
      {3, 3, 2, 1},
      {4, 1, 1, 0},
      {4, 3, 3, 1},  // other row counts use the style
                     // itself
      {1, 0, 0, 0},
      {1, 2, -1, 0},  // a row past the picture draws nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rows << " rows, style " << c.style);
    Font* font = LoadFont(writeFont("rows" + std::to_string(c.rows), c.rows, 24).c_str());
    Sprite* target = CreateSprite(60, 20, "");
    DrawText(target, font, 10, 10, "A", c.style, -1, -1);
    const int top = 10 + c.down;
    if (c.row < 0) {
      EXPECT_EQ(firstColumn(target, top), -1);
    } else {
      EXPECT_EQ(at(target, 10, top), ROW_COLOURS[c.row]);
      EXPECT_EQ(at(target, 10, top + ROW_HEIGHT - 1), ROW_COLOURS[c.row]);
      EXPECT_EQ(at(target, 10, top - 1), 0);
      EXPECT_EQ(at(target, 10, top + ROW_HEIGHT), 0);
    }
    DestroyImage(target);
  }
}

TEST_F(FontTest, GlyphsOutsideThePictureAreSkippedButAdvance) {
  Font* font = LoadFont(writeFont("skip", 3, 24).c_str());
  Sprite* target = CreateSprite(200, 20, "");
  // 'Z' runs off the right edge (20 wide from 40 in 48); 'q' is not listed, so its default box
  // lies far below the picture and it advances the picture width; 'w' has a negative width.
  DrawText(target, font, 0, 0, "ZqA", 0, -1, -1);
  EXPECT_EQ(firstColumn(target, 0), 20 + PICTURE_WIDTH);
  // '[' sits in the third row: with style 2 its box moves down past the picture.
  Sprite* second = CreateSprite(200, 20, "");
  DrawText(second, font, 0, 0, "[", 2, -1, -1);
  DrawText(second, font, 0, 5, "[", 0, -1, -1);
  EXPECT_EQ(firstColumn(second, 0), -1);
  EXPECT_EQ(at(second, 0, 5), ROW_COLOURS[2]);
  EXPECT_EQ(TextWidth(font, "w"), -56);
  DrawText(second, font, 100, 15, "w", 0, -1, -1);  // nothing to draw, nothing read
  EXPECT_EQ(firstColumn(second, 15), -1);
}

TEST_F(FontTest, WithoutUsableDescriptionNothingIsDrawn) {
  for (const char* description : {static_cast<const char*>(nullptr), "1 0 0", "1 13 0"}) {
    SCOPED_TRACE(description ? description : "missing");
    const std::string name = description ? std::string("bad") + description[2] : "nofh";
    Font* font = LoadFont(writeFont(name, 3, 24, description).c_str());
    ASSERT_NE(font, nullptr);
    EXPECT_FALSE(font->hasDescription());
    EXPECT_EQ(font->styleRows, 0);
    Sprite* target = CreateSprite(100, 20, "");
    DrawText(target, font, 50, 10, "ABC", 0, 0, 0);
    DrawTextInto(target, font, 10, 2, "ABC");
    for (int y = 0; y < 20; ++y) EXPECT_EQ(firstColumn(target, y), -1) << y;
    DestroyImage(target);
  }
}

TEST_F(FontTest, DrawTextIntoIsOneColumnLeftAndCopiesOpacity) {
  Font* font = LoadFont(writeFont("combo", 1, 32).c_str());
  ASSERT_TRUE(font->hasAlpha());
  Sprite* drawn = CreateAlphaSprite(100, 10, "", 0);
  Sprite* into = CreateAlphaSprite(100, 10, "", 0);
  DrawText(drawn, font, 10, 2, "AC", 0, -1, -1);
  DrawTextInto(into, font, 10, 2, "AC");
  for (int x = 0; x < 99; ++x) EXPECT_EQ(at(into, x, 3), at(drawn, x + 1, 3)) << x;
  EXPECT_EQ(firstColumn(into, 2), 9);
  // 'C' (lead 2) starts at pen 31 + 2, one column left: 32.
  EXPECT_EQ(at(into, 31, 2), 0);
  EXPECT_NE(at(into, 32, 2), 0);  // half opaque
  EXPECT_EQ(at(into, 33, 2), ROW_COLOURS[0]);
  // Opacities travel with the pixels: a glyph's first column has 128, the rest 255.
  EXPECT_EQ(into->alphaPlane[2 * 100 + 9], 128);
  EXPECT_EQ(into->alphaPlane[2 * 100 + 10], 255);
  EXPECT_EQ(into->alphaPlane[2 * 100 + 8], 0);
  EXPECT_EQ(drawn->alphaPlane[2 * 100 + 10], 0);  // DrawText leaves the target's opacity
}

TEST_F(FontTest, DrawTextIntoCutsGlyphsAtTheTargetEdges) {
  Font* font = LoadFont(writeFont("edge", 1, 32).c_str());
  Sprite* into = CreateAlphaSprite(30, 3, "", 0);
  // At pen 0 the first glyph would start at column -1; a 3-row target cuts its last row, and
  // 'B' runs past the right edge.
  DrawTextInto(into, font, 0, 0, "AB");
  EXPECT_EQ(at(into, 0, 0), ROW_COLOURS[0]);
  EXPECT_EQ(into->alphaPlane[0], 255);   // column 1 of the glyph: its 128 column is cut off
  EXPECT_EQ(into->alphaPlane[20], 128);  // 'B' starts at 21 - 1 with its own first column
  EXPECT_EQ(at(into, 29, 2), ROW_COLOURS[0]);
}

}  // namespace
