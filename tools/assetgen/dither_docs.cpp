// SPDX-License-Identifier: MIT
// The dither comparison picture of docs/art.
#include "dither_docs.h"

#include <cmath>

#include "dither.h"
#include "text.h"

void writeDitherComparison(Output& docs, const std::string& fontDir) {
  constexpr int W = 360, H = 200, GAP = 8, LABEL = 26;
  // A deep-water sky: a slow vertical blend with a soft glow, the kind of gradient that bands.
  const Image sky = supersample(W, H, 1, [](float x, float y) {
    Rgba c = mix(hex(0x061430), hex(0x1C5A78), std::pow(1 - y / H, 1.4f));
    const float dx = (x - W * 0.65f) / 120.0f, dy = (y - H * 0.3f) / 80.0f;
    const float glow = std::exp(-(dx * dx + dy * dy)) * 0.18f;
    c.r += glow * 0.6f;
    c.g += glow;
    c.b += glow;
    return c;
  });
  const Image panels[3] = {sky, truncatedTo565(sky),
                           truncatedTo565(ditherTo565(sky, H, Levels::Exact))};
  const char* labels[3] = {"24 bits", "16 bits, low bits dropped",
                           "16 bits, dithered (as shipped)"};
  Image page(3 * W + 4 * GAP, H + LABEL + 2 * GAP, rgb(0.1f, 0.1f, 0.12f));
  const Face face(fontDir + "/DejaVuSans-Bold.ttf", 14);
  for (int i = 0; i < 3; ++i) {
    const int x = GAP + i * (W + GAP);
    over(page, panels[i], x, GAP + LABEL);
    drawLine(page, face, static_cast<float>(x), GAP + 16.0f, labels[i], rgb(0.92f, 0.92f, 0.95f));
  }
  // Magnified twice, so the contour lines and the dither can be seen.
  Image big(page.w * 2, page.h * 2);
  for (int y = 0; y < big.h; ++y)
    for (int x = 0; x < big.w; ++x) big.at(x, y) = page.at(x / 2, y / 2);
  docs.png("dither_comparison.png", big, false);
}
