// SPDX-License-Identifier: MIT
// Every picture the code names: present, decodable by the game's own loader, the right frames
// and size, and transparent the way its drawing path needs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "content_fixture.h"
#include "graphics/font.h"
#include "graphics/image_file.h"

namespace {

// Animation period the code gives each frame count (only the count matters for the checks).
constexpr int PERIOD = 1000;

}  // namespace

TEST_F(ContentTest, EveryNamedPictureLoadsWithItsFramesSizeAndTransparency) {
  int checked = 0;
  for (const Row& row : manifest()) {
    if (row.rule == "font" || row.rule == "mask" || row.rule == "cursor" ||
        row.rule.rfind("letters:", 0) == 0)
      continue;
    SCOPED_TRACE(row.path);
    Sprite* s = LoadSprite(row.path.c_str());
    ASSERT_NE(s, nullptr);
    ASSERT_GT(s->width, 0) << "missing or undecodable";
    ASSERT_EQ(s->height % row.frames, 0) << "frames must divide the picture height";
    s->Animate(row.frames, PERIOD);
    EXPECT_EQ(s->frames, row.frames);
    if (row.width) {
      EXPECT_EQ(s->width, row.width);
    }
    if (row.height) {
      EXPECT_EQ(s->height, row.height);
    }
    const Census first = census(s, 0);
    if (row.rule == "opaque") {
      EXPECT_FALSE(s->bMask) << "an opaque picture must have no pure black pixel";
      EXPECT_TRUE(!s->hasAlpha() || first.opaque == first.total);
    } else if (row.rule == "keyed") {
      // Layer plates and shadows are see-through everywhere; the rest has solid parts too.
      ASSERT_TRUE(s->hasAlpha()) << "drawn through its alpha plane";
      EXPECT_GT(first.transparent, 0);
      EXPECT_GT(first.total - first.transparent, first.total / 20);
    } else if (row.rule == "masked") {
      ASSERT_TRUE(s->hasAlpha()) << "the mask file gives the shape";
      EXPECT_GT(first.transparent, 0);
      EXPECT_GT(first.opaque, first.total / 10);
    } else if (row.rule == "additive") {
      // Light on pure black: the background adds nothing.
      EXPECT_GT(first.black, first.total / 8);
      EXPECT_GT(first.bright, 0);
    } else if (row.rule == "pieces") {
      // Turned in software where only black is left out: black around, no black inside.
      EXPECT_LE(s->width, 64);
      EXPECT_LE(s->height, 64);
      EXPECT_TRUE(s->bMask);
      EXPECT_GT(first.total - first.black, first.total / 2);
    } else {
      ADD_FAILURE() << "unknown rule " << row.rule;
    }
    ++checked;
  }
  EXPECT_GT(checked, 150);
  EXPECT_TRUE(headless->messageBoxes().empty());
}

TEST_F(ContentTest, MaskFilesAreGreyPicturesOfTheirPicturesSize) {
  for (const Row& row : manifest()) {
    if (row.rule != "mask") continue;
    SCOPED_TRACE(row.path);
    auto mask = CreateImageFile(row.path.c_str());
    ASSERT_NE(mask, nullptr);
    ASSERT_EQ(mask->LoadFile(row.path.c_str()), 0);
    EXPECT_EQ(mask->bitsPerPixel, 8);
    // The picture beside it: the same name without the underscore, as a JPEG (the combo font's
    // mask shapes combo.jpg the same way).
    std::string picture = row.path;
    picture.erase(picture.rfind('\\') + 1, 1);
    picture.replace(picture.size() - 3, 3, "jpg");
    auto image = CreateImageFile(picture.c_str());
    ASSERT_EQ(image->LoadFile(picture.c_str()), 0) << picture;
    EXPECT_EQ(std::abs(mask->width), std::abs(image->width));
    EXPECT_EQ(std::abs(mask->height), std::abs(image->height));
  }
}

TEST_F(ContentTest, EpisodePicturesAndTheirShadowsFitLeftOfTheBoard) {
  // Episode picture positions; the default board's border starts at x 202 and the pictures
  // must stay clear of it and of the bottom of the screen.
  const int xs[6] = {5, 6, 6, 5, 8, 16}, ys[6] = {179, 141, 210, 158, 178, 119};
  const int stages[6] = {5, 6, 6, 7, 8, 8};
  for (int e = 0; e < 6; ++e)
    for (int n = 0; n < stages[e]; ++n) {
      const std::string name =
          "data\\BACK\\" + std::to_string(e + 1) + "\\plok0" + std::to_string(n) + ".jpg";
      SCOPED_TRACE(name);
      Sprite* s = LoadSprite(name.c_str());
      ASSERT_GT(s->width, 0);
      EXPECT_LE(xs[e] + s->width, 202);
      EXPECT_LE(ys[e] + s->height, 585);
    }
}

TEST_F(ContentTest, TutorialBoxFitsBesideTheBoardAndHoldsFiveLines) {
  Sprite* box = LoadSprite("data\\hint.tga");
  ASSERT_TRUE(box->hasAlpha()) << "the box fades in and out";
  // It stands beside the board: the strip right of the widest boards (cells up to x 587) takes
  // it with a gap at both sides. (The lines' widths are checked with the tutorial files.)
  EXPECT_LE(box->width, 800 - 587 - 12);
  // Five lines from 14 px down, 16 px apart, inside its frame (the lower 5 px are the shadow).
  Font* help = LoadFont("DATA\\fonts\\font_help.tga");
  ASSERT_NE(help, nullptr);
  EXPECT_LE(14 + 16 * 4 + help->lineHeight, box->height - 5 - 6);
}

namespace {

// Relative luminance of a 5-6-5 pixel, widened by repeating the high bits.
double luminance565(uint16_t px) {
  auto linear = [](int v, int bits) {
    const int shift = 8 - bits;
    const double c = ((v << shift) | (v >> (bits - shift))) / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(px >> 11, 5) + 0.7152 * linear((px >> 5) & 63, 6) +
         0.0722 * linear(px & 31, 5);
}

struct JewelFrame {
  int highlights = 0, width = 0;
  double luminance = 0;
};

// Pixels drawn at least half opaque in one frame of a sprite with an alpha plane.
JewelFrame measureJewel(Sprite* s, int frame) {
  JewelFrame m;
  s->Lock();
  const size_t stride = static_cast<size_t>(s->pitch / 2);
  int left = s->width, right = -1, drawn = 0;
  for (int y = 0; y < s->height; ++y)
    for (int x = 0; x < s->width; ++x) {
      const size_t row = static_cast<size_t>(frame * s->height + y);
      if (s->alphaPlane[row * static_cast<size_t>(s->width) + static_cast<size_t>(x)] < 128)
        continue;
      const double l = luminance565(s->pixels[row * stride + static_cast<size_t>(x)]);
      m.luminance += l;
      ++drawn;
      if (l >= 0.9) ++m.highlights;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  m.luminance /= std::max(1, drawn);
  m.width = right >= left ? right - left + 1 : 0;
  return m;
}

}  // namespace

// As the player sees them at 16 bits: every frame of every kind has a highlight, a similar mass
// and stands out from the field.
TEST_F(ContentTest, JewelsSparkleHaveOneMassAndStandOutFromTheField) {
  Sprite* field = LoadSprite("data\\field.tga");
  ASSERT_GT(field->width, 0);
  double fieldLuminance = 0;
  field->Lock();
  const size_t fieldStride = static_cast<size_t>(field->pitch / 2);
  for (int y = 0; y < field->height; ++y)
    for (int x = 0; x < field->width; ++x)
      fieldLuminance += luminance565(
          field->pixels[static_cast<size_t>(y) * fieldStride + static_cast<size_t>(x)]);
  fieldLuminance /= field->width * field->height;
  for (int kind = 0; kind < 10; ++kind) {
    const std::string name = kind == 9
                                 ? "data\\Ploks\\raduga.tga"
                                 : "data\\ploks\\NONE\\active" + std::to_string(kind) + ".tga";
    SCOPED_TRACE(name);
    Sprite* s = LoadSprite(name.c_str());
    ASSERT_TRUE(s->hasAlpha());
    s->Animate(20, 500);
    for (int f = 0; f < 20; ++f) {
      SCOPED_TRACE(f);
      const JewelFrame m = measureJewel(s, f);
      EXPECT_GT(m.highlights, 0);
      EXPECT_GE(m.width, 30);
      EXPECT_LE(m.width, 42);
      EXPECT_GE((m.luminance + 0.05) / (fieldLuminance + 0.05), 3.0);
    }
  }
}
