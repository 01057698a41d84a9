// SPDX-License-Identifier: MIT
// TGA decoding and the shared conversion rules, plus the choice of decoder by file name.
#include "graphics/image_tga.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "graphics/image_jpeg.h"
#include "graphics/image_tva.h"
#include "image_test_util.h"

using namespace image_test;

namespace {

enum class Kind { None, Base, Tga, Jpeg, Tva };

// Tests the classes in the order TgaFile, JpegFile, TvaFile, so an object is named by the first of
// these it casts to. Any other non-null ImageFile counts as Base.
Kind kindOf(const ImageFile* f) {
  if (!f) return Kind::None;
  if (dynamic_cast<const TgaFile*>(f)) return Kind::Tga;
  if (dynamic_cast<const JpegFile*>(f)) return Kind::Jpeg;
  if (dynamic_cast<const TvaFile*>(f)) return Kind::Tva;
  return Kind::Base;
}

// Each name goes through CreateImageFile and the class of the result is checked. The cases pin
// these rules: letter case is ignored, only three-letter extensions are known, ".tga" wins over
// ".jpg" wherever each appears in the name, 1023 characters is the longest accepted name, and a
// null name gives a null pointer.
TEST(CreateImageFile, ChoosesByFirstExtensionFoundAnywhereInTheName) {
  struct Case {
    std::string name;
    Kind kind;
  } cases[] = {
      {"data\\field.tga", Kind::Tga},
      {"DATA\\FIELD.TGA", Kind::Tga},  // tested on a lower-cased copy
      {"DATA\\BACK\\puzzle.jpg", Kind::Jpeg},
      {"photo.jpeg", Kind::None},  // the four-letter extension is not known
      {"a.tga.jpg", Kind::Tga},    // ".tga" is tested first, anywhere in the name
      {"anim.tva", Kind::Tva},
      {"movie.avi", Kind::Base},  // known but loads nothing
      {"pic.bmp", Kind::Base},
      {"noise.rdr", Kind::Base},
      {"readme.txt", Kind::None},
      {"", Kind::None},
      {std::string(1019, 'x') + ".tga", Kind::Tga},   // 1023 characters fit
      {std::string(1020, 'x') + ".tga", Kind::None},  // 1024 would be cut: refused
  };
  for (const Case& c : cases) {
    // Names over 40 characters are traced by their length alone, so the 1023- and 1024-character
    // cases keep the failure output short.
    SCOPED_TRACE(c.name.size() > 40 ? std::to_string(c.name.size()) + " chars" : c.name);
    EXPECT_EQ(kindOf(CreateImageFile(c.name.c_str()).get()), c.kind);
  }
  EXPECT_EQ(CreateImageFile(nullptr), nullptr);
}

// A known extension with no decoder still gives an object, but its load reports failure and leaves
// the width at zero.
TEST(CreateImageFile, UnbuiltFormatsLoadNothing) {
  auto f = CreateImageFile("movie.avi");
  ASSERT_NE(f, nullptr);
  EXPECT_NE(loadBytes(*f, {1, 2, 3}), 0);
  EXPECT_EQ(f->width, 0);
}

// Each case loads a 1 x 1 TGA holding one stored pixel, in blue, green, red order. It converts
// that pixel over a target that already holds `before`. Narrowing keeps the top bits: 7 >> 3 is 0
// in the 5-bit fields and 7 >> 2 is 1 in the 6-bit green field, giving 0x0020. Bit 15 lies outside
// every 5-5-5 field, so it keeps its old value. Channel fields are replaced whole, as the
// green-over-0xFFFF case shows.
TEST(TgaFile, ChannelsAreNarrowedAndOtherBitsKept) {
  struct Case {
    const char* what;
    std::vector<uint8_t> pixel;  // one stored pixel
    unsigned bits;
    Layout16 layout;
    uint16_t before;
    uint16_t expected;
  } cases[] = {
      {"white 24 -> 565", {255, 255, 255}, 24, RGB565, 0x0000, 0xFFFF},
      {"white 24 -> 555, bit 15 clear", {255, 255, 255}, 24, RGB555, 0x0000, 0x7FFF},
      {"white 24 -> 555, bit 15 kept", {255, 255, 255}, 24, RGB555, 0x8000, 0xFFFF},
      {"white 32 -> 565", {255, 255, 255, 0}, 32, RGB565, 0x0000, 0xFFFF},
      {"7 drops to 0 in 5 bits, 1 in 6", {7, 7, 7}, 24, RGB565, 0x0000, 0x0020},
      {"channel 8 is 1 in 5 bits", {8, 0, 0}, 24, RGB565, 0x0000, 0x0001},
      {"red 24 -> 565", {0, 0, 255}, 24, RGB565, 0x0000, 0xF800},
      {"pure green 24 -> 565 over old bits", {0, 255, 0}, 24, RGB565, 0xFFFF, 0x07E0},
      {"16-bit white (widened without replication)", {0xFF, 0x7F}, 16, RGB565, 0, 0xFFDF},
      {"16-bit red", {0x00, 0x7C}, 16, RGB555, 0, 0x7C00},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TgaFile tga;
    // Descriptor 0 marks bottom-up storage, which makes no difference for a single pixel.
    ASSERT_EQ(loadBytes(tga, tgaBytes(1, 1, c.bits, 0, c.pixel)), 0);
    EXPECT_EQ(convert16(tga, 1, 1, 0, c.layout, c.before)[0], c.expected);
  }
}

// Descriptor bit 0x20 marks top-down storage. Without it the first stored row is the bottom one.
// Both files must convert to red, blue over green, white, read top to bottom.
TEST(TgaFile, BottomUpAndTopDownGiveTheSamePicture) {
  // Stored rows for a 2 x 2 picture whose top row is red, blue and bottom row green, white.
  const std::vector<uint8_t> top = {0, 0, 255, 255, 0, 0};
  const std::vector<uint8_t> bottom = {0, 255, 0, 255, 255, 255};
  std::vector<uint8_t> bottomUp = bottom, topDown = top;
  bottomUp.insert(bottomUp.end(), top.begin(), top.end());
  topDown.insert(topDown.end(), bottom.begin(), bottom.end());

  TgaFile a, b;
  ASSERT_EQ(loadBytes(a, tgaBytes(2, 2, 24, 0x00, bottomUp)), 0);
  ASSERT_EQ(loadBytes(b, tgaBytes(2, 2, 24, 0x20, topDown)), 0);
  EXPECT_EQ(a.height, -2);  // stored bottom to top; callers use the absolute value
  EXPECT_EQ(b.height, 2);
  const std::vector<uint16_t> expected = {0xF800, 0x001F, 0x07E0, 0xFFFF};
  EXPECT_EQ(convert16(a, 2, 2), expected);
  EXPECT_EQ(convert16(b, 2, 2), expected);
}

// With no colour map, tgaBytes writes image type 3 and each byte is a grey level. For example, 128
// gives red 128 >> 3 = 16 (0x8000), green 128 >> 2 = 32 (0x0400) and blue 16 (0x10), which sum to
// 0x8410.
TEST(TgaFile, EightBitPicturesUseTheColourMapOrGreyLevels) {
  TgaFile grey;
  ASSERT_EQ(loadBytes(grey, tgaBytes(3, 1, 8, 0x20, {0, 128, 255})), 0);
  EXPECT_EQ(convert16(grey, 3, 1), (std::vector<uint16_t>{0x0000, 0x8410, 0xFFFF}));
  EXPECT_EQ(extract8(grey, 3, 1), (std::vector<uint8_t>{0, 128, 255}));

  // 256 entries of three bytes each, one for every 8-bit index.
  std::vector<uint8_t> map(768, 0);
  map[3 * 1 + 2] = 255;  // entry 1: red (blue, green, red bytes)
  map[3 * 2 + 0] = 200;  // entry 2: blue 200, its first byte is the mask value
  TgaFile mapped;
  ASSERT_EQ(loadBytes(mapped, tgaBytes(2, 1, 8, 0x20, {1, 2}, map)), 0);
  // Entry 2 has only blue, so 200 >> 3 = 25 lands in the low 5-bit field.
  EXPECT_EQ(convert16(mapped, 2, 1), (std::vector<uint16_t>{0xF800, 200 >> 3}));
  // The mask of a mapped pixel is its entry's first (blue) byte, so the red entry gives 0.
  EXPECT_EQ(extract8(mapped, 2, 1), (std::vector<uint8_t>{0, 200}));
}

// A 32-bit pixel's extracted channel is its fourth byte. A 24-bit pixel's is its first byte, blue.
TEST(TgaFile, ExtractsAlphaOr24BitBlueIntoBytes) {
  TgaFile alpha;
  ASSERT_EQ(loadBytes(alpha, tgaBytes(2, 1, 32, 0x20, {1, 2, 3, 40, 5, 6, 7, 250})), 0);
  EXPECT_EQ(alpha.bitsPerPixel, 32);
  EXPECT_EQ(extract8(alpha, 2, 1), (std::vector<uint8_t>{40, 250}));
  // Into 32-bit pixels with an alpha field: every channel lands whole.
  uint32_t wide[2] = {0, 0};
  // The arguments are 4 bytes per pixel, 8 bytes per row, 8-bit fields for every channel, and
  // shifts of 16, 8, 0 and 24. So the stored blue 1, green 2, red 3 and alpha 40 (0x28) become
  // 0x28030201.
  alpha.ConvertPixels(wide, 0, 4, 8, 8, 8, 8, 8, 16, 8, 0, 24, 2, 1);
  EXPECT_EQ(wide[0], 0x28030201u);
  EXPECT_EQ(wide[1], 0xFA070605u);

  TgaFile mask;
  ASSERT_EQ(loadBytes(mask, tgaBytes(2, 1, 24, 0x20, {90, 1, 2, 17, 3, 4})), 0);
  EXPECT_EQ(extract8(mask, 2, 1), (std::vector<uint8_t>{90, 17}));
}

TEST(TgaFile, SmallerTargetGetsBlockAverages) {
  // 2 x 2 greys 0, 100, 200, 255 average to 138.75 -> 138 (block sums scaled by 65536 / 4).
  TgaFile tga;
  ASSERT_EQ(loadBytes(tga, tgaBytes(2, 2, 8, 0x20, {0, 100, 200, 255})), 0);
  std::vector<uint8_t> out(1, 0);
  // A 1 x 1 target over a 2 x 2 picture makes the one output byte the truncated mean of all four
  // source bytes.
  tga.ExtractChannel(out.data(), 0, 1, 1, 8, 0, 1, 1);
  EXPECT_EQ(out[0], 138);
}

TEST(TgaFile, TruncatedPixelsReadAsZeroAndBadSizesAreRefused) {
  // A 4 x 4 picture with only 5 of its 48 pixel bytes: the first pixel is whole, the rest 0.
  std::vector<uint16_t> pixels;
  {
    TgaFile tga;
    ASSERT_EQ(loadBytes(tga, tgaBytes(4, 4, 24, 0x20, {255, 255, 255, 9, 9})), 0);
    // The converted pixels are kept after the decoder goes out of scope. The 0x1234 fill shows
    // which pixels get written.
    pixels = convert16(tga, 4, 4, 0, RGB565, 0x1234);
  }
  EXPECT_EQ(pixels[0], 0xFFFF);
  EXPECT_EQ(pixels[1], 0x0041);  // blue and green 9 survive, the red byte is missing
  // The missing bytes are still written, as zeros, over the 0x1234 fill. In the second pixel, blue
  // 9 >> 3 = 1 and green 9 >> 2 = 2 shifted by 5 = 0x40 make 0x0041.
  for (size_t i = 2; i < pixels.size(); ++i) EXPECT_EQ(pixels[i], 0) << i;

  // Each refused file must fail and leave width, height and frames at zero. A later conversion
  // must then leave its target untouched.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } refused[] = {
      {"width 40000", tgaBytes(40000, 1, 24, 0, {1, 2, 3})},
      {"height 32768", tgaBytes(1, 32768, 24, 0, {1, 2, 3})},
      {"width 0", tgaBytes(0, 5, 24, 0, {})},
      {"header cut short", {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 4}},
      {"empty", {}},
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(c.what);
    TgaFile tga;
    EXPECT_NE(loadBytes(tga, c.bytes), 0);
    EXPECT_EQ(tga.width, 0);
    EXPECT_EQ(tga.height, 0);
    EXPECT_EQ(tga.frames, 0);
    uint16_t untouched = 0x5555;
    tga.ConvertPixels(&untouched, 0, 2, 2, 5, 6, 5, 0, 11, 5, 0, 0, 1, 1);
    EXPECT_EQ(untouched, 0x5555);
  }
  TgaFile widest;
  // 32767 is the widest accepted width, and the file loads even with no pixel bytes at all.
  EXPECT_EQ(loadBytes(widest, tgaBytes(32767, 1, 24, 0, {})), 0);
  EXPECT_EQ(widest.width, 32767);
}

// Writes the file under a lower-case name in the working directory and opens it by the upper-case
// name. Once the file is removed, the same name gives 1. So do missing files and a null name, for
// every decoder.
TEST(TgaFile, LoadFileReadsMaskFilesByGameName) {
  const std::vector<uint8_t> bytes = tgaBytes(2, 1, 24, 0x20, {10, 0, 0, 20, 0, 0});
  std::ofstream("_mask_probe.tga", std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
  TgaFile tga;
  ASSERT_EQ(tga.LoadFile("_MASK_PROBE.TGA"), 0);  // resolved ignoring case
  EXPECT_EQ(extract8(tga, 2, 1), (std::vector<uint8_t>{10, 20}));
  std::remove("_mask_probe.tga");
  EXPECT_EQ(TgaFile().LoadFile("_mask_probe.tga"), 1);
  EXPECT_EQ(JpegFile().LoadFile("missing.jpg"), 1);
  EXPECT_EQ(TvaFile().LoadFile("missing.tva"), 1);
  EXPECT_EQ(TgaFile().LoadFile(nullptr), 1);
}

// A 15-bit depth still loads, but conversion writes nothing, so the fill survives.
TEST(TgaFile, UnknownDepthConvertsNothing) {
  TgaFile tga;
  ASSERT_EQ(loadBytes(tga, tgaBytes(1, 1, 15, 0, {255, 255})), 0);
  EXPECT_EQ(convert16(tga, 1, 1, 0, RGB565, 0x1234)[0], 0x1234);
}

}  // namespace
