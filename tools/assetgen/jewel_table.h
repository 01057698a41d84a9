// SPDX-License-Identifier: MIT
// Measures the jewels the way a player sees them (at the display's 5-6-5 depth) and writes the
// table kept in docs/art: highlight pixels and width across in every frame, and the contrast of
// each kind against the board's field.
#pragma once
#include "output.h"

struct FrameMeasure {
  int highlights = 0;    // opaque pixels of relative luminance 0.9 or more
  int width = 0;         // columns holding an opaque pixel, first to last
  double luminance = 0;  // mean relative luminance of the opaque pixels
  int opaque = 0;
};

// One frame of a stacked animation; a pixel counts as opaque from alpha 0.5 on.
FrameMeasure measureFrame(const Image& strip, int frame, int frameHeight);
double relativeLuminance(const Rgba& c);  // of the colour truncated to 5-6-5
double contrastRatio(double lighter, double darker);

void writeJewelTable(const Output& game, Output& docs);
