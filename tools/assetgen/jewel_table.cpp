// SPDX-License-Identifier: MIT
// The jewel table of docs/art/jewels.md.
#include "jewel_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "dither.h"
#include "ploks.h"

namespace {

// Converts an sRGB channel in 0..1 to linear light: a straight segment up to 0.04045, a 2.4 power
// curve above it. For example, 0.5 gives (0.555 / 1.055)^2.4, about 0.214.
double linear(float v) {
  const double c = static_cast<double>(v);
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Row labels indexed by kind. Index 9 names the picture read from raduga.tga rather than a
// numbered active strip.
const char* const kNames[10] = {
    "0 ruby heart",   "1 amber pyramid",       "2 topaz star", "3 emerald cube", "4 aqua crystal",
    "5 sapphire orb", "6 amethyst octahedron", "7 pearl ring", "8 bad plok",     "raduga"};

// Every frame of every kind on the field, twice the size, as the display shows it.
Image jewelBoard(const Output& game, const Image& field) {
  // Cells are 48 pixels square. Each frame is drawn 2 pixels in from its cell's corner over a
  // fresh copy of the field.
  constexpr int CELL = 48;
  Image board(CELL * PLOK_FRAMES, CELL * 10);
  for (int kind = 0; kind < 10; ++kind) {
    const std::string name = kind == 9 ? "data/ploks/raduga.tga"
                                       : "data/ploks/none/active" + std::to_string(kind) + ".tga";
    const Image strip = game.picture(name);
    for (int f = 0; f < PLOK_FRAMES; ++f) {
      over(board, field, f * CELL, kind * CELL);
      // A missing picture has width 0, and its row then shows only the field.
      if (strip.w)
        over(board, crop(strip, 0, f * PLOK_SIZE, PLOK_SIZE, PLOK_SIZE), f * CELL + 2,
             kind * CELL + 2);
    }
  }
  // Quantising before doubling keeps the 5-6-5 banding. Each pixel then becomes a 2 x 2 block,
  // because (x / 2, y / 2) picks the nearest source pixel.
  const Image shown = truncatedTo565(board);
  Image big(shown.w * 2, shown.h * 2);
  for (int y = 0; y < big.h; ++y)
    for (int x = 0; x < big.w; ++x) big.at(x, y) = shown.at(x / 2, y / 2);
  return big;
}

}  // namespace

// The colour goes through a one-pixel image so the luminance is that of the truncated colour. The
// Rec. 709 weights are applied to the linearised channels, and alpha plays no part.
double relativeLuminance(const Rgba& c) {
  Image one(1, 1, c);
  const Rgba t = truncatedTo565(one).px[0];
  return 0.2126 * linear(t.r) + 0.7152 * linear(t.g) + 0.0722 * linear(t.b);
}

// Taking max and min makes the argument order irrelevant. White against black gives (1 + 0.05) /
// (0 + 0.05) = 21.
double contrastRatio(double a, double b) {
  return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

FrameMeasure measureFrame(const Image& strip, int frame, int frameHeight) {
  FrameMeasure m;
  // Starting left at the width and right at -1 leaves right < left when no pixel is opaque, so the
  // width comes out 0.
  int left = strip.w, right = -1;
  for (int y = 0; y < frameHeight; ++y)
    for (int x = 0; x < strip.w; ++x) {
      const Rgba& c = strip.at(x, frame * frameHeight + y);
      if (c.a < 0.5f) continue;
      const double l = relativeLuminance(c);
      m.luminance += l;
      ++m.opaque;
      if (l >= 0.9) ++m.highlights;
      left = std::min(left, x);
      right = std::max(right, x);
    }
  // With no opaque pixel the mean stays 0 instead of dividing by zero.
  if (m.opaque) m.luminance /= m.opaque;
  m.width = right >= left ? right - left + 1 : 0;
  return m;
}

void writeJewelTable(const Output& game, Output& docs) {
  const Image field = game.picture("data/field.tga");
  double fieldLum = 0;
  // The mean runs over every field pixel, transparent ones included. The max(1, ...) keeps a
  // missing field from dividing by zero, and its luminance is then 0.
  for (const Rgba& c : field.px) fieldLum += relativeLuminance(c);
  fieldLum /= static_cast<double>(std::max<size_t>(1, field.px.size()));
  std::string doc =
      "# Jewels as the player sees them\n\n"
      "Measured by `tools/assetgen` on the generated files at the display's 5-6-5 depth (a pixel\n"
      "counts from alpha 0.5). *Highlights*: pixels of relative luminance 0.9 or more in each of\n"
      "the 20 frames. *Width*: columns across the jewel in each frame (the frame is 44 wide).\n"
      "*Contrast*: mean luminance of the jewel against the mean luminance of the field\n";
  char line[512];
  std::snprintf(
      line, sizeof line,
      "(`data/field.tga`, %.3f), as (L1 + 0.05) / (L2 + 0.05); the worst frame beside it.\n\n",
      fieldLum);
  doc += line;
  doc +=
      "| kind | highlights per frame | width per frame (px) | mean luminance | contrast (worst "
      "frame) |\n"
      "|---|---|---|---|---|\n";
  for (int kind = 0; kind < 10; ++kind) {
    const std::string name = kind == 9 ? "data/ploks/raduga.tga"
                                       : "data/ploks/none/active" + std::to_string(kind) + ".tga";
    const Image strip = game.picture(name);
    // A kind whose picture is missing gets no row.
    if (strip.w == 0) continue;
    std::string highlights, widths;
    double lum = 0, worst = 1e9;
    int opaque = 0;
    for (int f = 0; f < PLOK_FRAMES; ++f) {
      const FrameMeasure m = measureFrame(strip, f, PLOK_SIZE);
      highlights += (f ? " " : "") + std::to_string(m.highlights);
      widths += (f ? " " : "") + std::to_string(m.width);
      // Weighting each frame's mean by its opaque count gives the mean over all opaque pixels of
      // the strip. A frame of 10 pixels at 0.2 and one of 30 at 0.6 give (2 + 18) / 40 = 0.5, not
      // 0.4.
      lum += m.luminance * m.opaque;
      opaque += m.opaque;
      // The worst frame is the one with the lowest ratio, and 1e9 starts above any real ratio.
      worst = std::min(worst, contrastRatio(m.luminance, fieldLum));
    }
    // A fully transparent strip divides by 1 and reports 0.
    lum /= std::max(1, opaque);
    std::snprintf(line, sizeof line, "| %s | %s | %s | %.3f | %.2f (%.2f) |\n", kNames[kind],
                  highlights.c_str(), widths.c_str(), lum, contrastRatio(lum, fieldLum), worst);
    doc += line;
  }
  docs.text("jewels.md", doc);
  docs.png("jewels.png", jewelBoard(game, field), false);
}
