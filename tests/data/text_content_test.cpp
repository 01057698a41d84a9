// SPDX-License-Identifier: MIT
// Fonts, letter images and the text files: every character a text can hold has a glyph or a
// letter picture, and the texts fit where the game draws them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <string>

#include "content_fixture.h"
#include "graphics/font.h"

namespace {

const char* const kLanguage = "data\\language.ini";

std::string text(const char* key) { return iniGetString(kLanguage, "game", key); }

}  // namespace

TEST_F(ContentTest, FontsHaveAGlyphForEveryByteInEveryStyleRow) {
  const struct {
    const char* name;
    int rows;
    int maxLineHeight;
  } fonts[] = {
      {"DATA\\fonts\\fontmenu.tga", 3, 40},  {"DATA\\fonts\\fontStatic.tga", 1, 25},
      {"DATA\\fonts\\font_dark.tga", 1, 40}, {"DATA\\fonts\\font_help.tga", 1, 16},
      {"DATA\\fonts\\combo.jpg", 1, 80},
  };
  for (const auto& f : fonts) {
    SCOPED_TRACE(f.name);
    Font* font = LoadFont(f.name);
    ASSERT_NE(font, nullptr);
    ASSERT_TRUE(font->hasDescription());
    ASSERT_TRUE(font->hasAlpha()) << "glyphs are drawn through their opacity";
    EXPECT_EQ(font->styleRows, f.rows);
    EXPECT_EQ(font->height % font->lineHeight, 0);
    EXPECT_LE(font->lineHeight, f.maxLineHeight);
    // Player names may hold any byte from 32 up; every one needs a glyph inside the picture.
    for (int code = 33; code < 256; ++code)
      for (int style = 0; style <= (f.rows > 1 ? 3 : 0); ++style) {
        const uint8_t c = static_cast<uint8_t>(code);
        const int64_t rowOffset = static_cast<int64_t>(font->StyleRow(style)) * font->lineHeight;
        ASSERT_TRUE(font->GlyphFits(c, rowOffset)) << "code " << code << " style " << style;
        ASSERT_GT(font->glyphs.glyphWidth[c], 0) << "code " << code;
      }
  }
  EXPECT_TRUE(headless->messageBoxes().empty());
}

TEST_F(ContentTest, TextsFitWhereTheGameDrawsThem) {
  Font* combo = LoadFont("DATA\\fonts\\combo.jpg");
  Font* menu = LoadFont("DATA\\fonts\\fontmenu.tga");
  Font* dark = LoadFont("DATA\\fonts\\font_dark.tga");
  Font* help = LoadFont("DATA\\fonts\\font_help.tga");
  Font* plain = LoadFont("DATA\\fonts\\fontStatic.tga");
  const struct {
    const char* key;
    Font* font;
    int maxWidth;
  } texts[] = {
      // Combo texts are centred at x 416 and built into a work image.
      {"combo", combo, 760},
      {"supercombo", combo, 760},
      {"ultracombo", combo, 760},
      {"unbelievable", combo, 760},
      {"gembonus", combo, 760},
      // Episode button prompts on the quest map (172 pixels wide).
      {"restart", menu, 172},
      {"start", menu, 172},
      {"newgame", menu, 300},
      {"continue", menu, 300},
      {"pressanykey", dark, 780},
      {"dontshowtips", help, 300},
      // The first row of the profile list is 228 pixels wide.
      {"createnewplayer", plain, 224},
  };
  for (const auto& t : texts) {
    SCOPED_TRACE(t.key);
    const std::string value = text(t.key);
    ASSERT_FALSE(value.empty());
    EXPECT_LE(TextWidth(t.font, value.c_str()), t.maxWidth);
  }
  for (const char* key : {"combo", "supercombo", "ultracombo", "unbelievable", "gembonus"})
    EXPECT_LE(text(key).size(), 31u) << key;
}

TEST_F(ContentTest, BannerLettersExistShareOneHeightAndLookCentred) {
  int height = 0;
  // Width of a text made of letter images, as the result screens compose it.
  auto width = [&](const std::string& value) {
    int w = 0;
    for (char ch : value) {
      if (ch == ' ') {
        w += 30;
        continue;
      }
      const std::string name = std::string("data\\letters\\") + ch + ".tga";
      Sprite* s = LoadSprite(name.c_str());
      EXPECT_GT(s->width, 0) << name;
      EXPECT_TRUE(s->hasAlpha()) << name;
      if (height == 0) height = s->height;
      EXPECT_EQ(s->height, height) << name;
      w += s->width;
    }
    return w;
  };
  for (const char* key :
       {"level", "go", "levelcomplete", "puzzlesolved", "bonus", "timeup", "nomoves"}) {
    SCOPED_TRACE(key);
    const std::string value = text(key);
    ASSERT_FALSE(value.empty());
    for (char ch : value) {
      EXPECT_EQ(std::strchr("\\/:*?\"<>|.", ch), nullptr) << "not a file name: " << ch;
    }
    width(value);
  }
  for (char digit = '0'; digit <= '9'; ++digit) {
    Sprite* s = LoadSprite((std::string("data\\letters\\") + digit + ".tga").c_str());
    EXPECT_LE(s->width, 40) << "bonus digits stand 40 pixels apart";
  }
  // Banners start at a fixed x and grow to the right: they should end about as far from the
  // right edge as they start from the left.
  const struct {
    std::string text;
    int startX;
  } banners[] = {
      {text("levelcomplete"), 40},
      {text("puzzlesolved"), 120},
      {text("level") + " 1-5", 196},
  };
  for (const auto& b : banners) {
    SCOPED_TRACE(b.text);
    EXPECT_LE(b.text.size(), 20u);
    EXPECT_NEAR(b.startX + width(b.text) / 2, 400, 45);
  }
  EXPECT_TRUE(headless->messageBoxes().empty());
}

TEST_F(ContentTest, TextFilesAreSingleByteWithWindowsLineEnds) {
  for (const char* file : {"data\\language.ini", "data\\common.ini"}) {
    SCOPED_TRACE(file);
    const std::vector<uint8_t> bytes = readBytes(file);
    ASSERT_FALSE(bytes.empty());
    ASSERT_EQ(bytes[0], '[') << "no byte-order mark before the first section";
    for (size_t i = 0; i < bytes.size(); ++i) {
      if (bytes[i] == '\n') {
        EXPECT_TRUE(i > 0 && bytes[i - 1] == '\r') << "line end at " << i;
      }
      EXPECT_LT(bytes[i], 0x80) << "plain ASCII keeps every code page happy, at " << i;
    }
  }
  for (const char* key :
       {"createnewplayer", "levelcomplete", "puzzlesolved", "bonus", "timeup", "nomoves",
        "pressanykey", "combo", "supercombo", "ultracombo", "unbelievable", "gembonus", "restart",
        "start", "newgame", "continue", "level", "go", "dontshowtips"}) {
    const std::string value = text(key);
    EXPECT_FALSE(value.empty()) << key;
    EXPECT_NE(value.back(), ' ') << key;
  }
}

TEST_F(ContentTest, SwapsAreCrispAndFallsStartMoving) {
  const double slide = iniGetFloat("data\\common.ini", "properties", "plok_velocity");
  ASSERT_GT(slide, 0.0) << "a swap would never end";
  const double swapMs = 48.0 / slide;
  EXPECT_GE(swapMs, 150.0);
  EXPECT_LE(swapMs, 200.0);
  const double fall = iniGetFloat("data\\common.ini", "properties", "fall_velocity");
  EXPECT_GT(fall, 0.0);
  EXPECT_LT(fall, 0.7) << "falls accelerate up to 0.7 px/ms";
}
