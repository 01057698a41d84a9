// SPDX-License-Identifier: MIT
// Scenery helpers; every operation works in place on an opaque image.
#include "scenery.h"

#include <cmath>

#include "noise.h"

// Each row gets t from 0 on the top row to 1 on the bottom row, and the gradient is split at mid.
// For example, with mid 0.5 the halfway row has t = 0.5, which is not below mid, so it takes
// mix(middle, bottom, 0), which is the middle colour. Only the mixed r, g and b are written back
// through rgb.
void paintSky(Image& img, Rgba top, Rgba middle, Rgba bottom, float mid) {
  for (int y = 0; y < img.h; ++y) {
    const float t = static_cast<float>(y) / static_cast<float>(img.h - 1);
    const Rgba c = t < mid ? mix(top, middle, t / mid) : mix(middle, bottom, (t - mid) / (1 - mid));
    for (int x = 0; x < img.w; ++x) img.at(x, y) = rgb(c.r, c.g, c.b);
  }
}

// Adds Gaussian light to r, g and b, each clamped at 1, and leaves alpha alone. At a distance of
// one radius from the centre the added amount is strength/e, about 0.37 × strength. colour.a plays
// no part.
void paintGlow(Image& img, float cx, float cy, float radius, Rgba colour, float strength) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float dx = static_cast<float>(x) - cx, dy = static_cast<float>(y) - cy;
      const float v = std::exp(-(dx * dx + dy * dy) / (radius * radius)) * strength;
      Rgba& p = img.at(x, y);
      p.r = clamp01(p.r + colour.r * v);
      p.g = clamp01(p.g + colour.g * v);
      p.b = clamp01(p.b + colour.b * v);
    }
}

void paintRidge(Image& img, const std::function<float(float)>& ridge, Rgba top, Rgba bottom,
                Rgba rim, float rimWidth) {
  for (int x = 0; x < img.w; ++x) {
    // Four sub-columns for a smooth edge.
    float edges[4];
    // Samples the ridge at x + 0.125, 0.375, 0.625 and 0.875, so partial coverage can be averaged
    // across the column.
    for (int s = 0; s < 4; ++s)
      edges[s] = ridge(static_cast<float>(x) + (static_cast<float>(s) + 0.5f) / 4);
    float top0 = edges[0];
    for (float e : edges) top0 = std::min(top0, e);
    // y grows downward, so the smallest edge is the highest point. Scanning starts one row above
    // it and stops at the bottom of the image.
    for (int y = std::max(0, static_cast<int>(top0) - 1); y < img.h; ++y) {
      float cover = 0;
      // Each sub-column adds a quarter of the share of row y..y+1 that lies below its edge. For
      // example, an edge at 10.3 gives 0.7 × 0.25 on row 10 and the full 0.25 on every row after
      // it.
      for (float e : edges) cover += clamp01(static_cast<float>(y) + 1 - e) * 0.25f;
      if (cover <= 0) continue;
      const float depth = static_cast<float>(y) - edges[1];
      // The gradient runs from the second sub-column's edge down to the image bottom. The max with
      // 1 keeps the divisor positive when the ridge sits at or below the bottom.
      const float t = clamp01(depth / std::max(1.0f, static_cast<float>(img.h) - edges[1]));
      Rgba c = mix(top, bottom, t);
      // Rim light fades exponentially with depth below the edge and is scaled by rim.a. At depth =
      // rimWidth its weight is rim.a/e.
      if (rimWidth > 0) c = mix(c, rim, std::exp(-depth / rimWidth) * rim.a);
      Rgba& p = img.at(x, y);
      p = mix(p, rgb(c.r, c.g, c.b), cover);
    }
  }
}

void paintDots(Image& img, int n, uint32_t seed, float x0, float y0, float x1, float y1,
               Rgba colour, float minRadius, float maxRadius) {
  // The generator is seeded from the parameter, so the same seed scatters the same dots.
  Rng rng(seed);
  for (int i = 0; i < n; ++i) {
    const float cx = rng.range(x0, x1), cy = rng.range(y0, y1);
    const float r = rng.range(minRadius, maxRadius);
    const float bright = rng.range(0.4f, 1.0f);
    // The loop only visits pixels within 3r + 1 of the centre. Past 3r the Gaussian weight is
    // below exp(-9), and cells off the image are skipped.
    const int reach = static_cast<int>(r * 3) + 1;
    for (int y = static_cast<int>(cy) - reach; y <= static_cast<int>(cy) + reach; ++y)
      for (int x = static_cast<int>(cx) - reach; x <= static_cast<int>(cx) + reach; ++x) {
        if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
        const float dx = static_cast<float>(x) + 0.5f - cx, dy = static_cast<float>(y) + 0.5f - cy;
        // Each dot gets a random brightness between 0.4 and 1, which is further scaled by colour.a
        // before being added.
        const float v = std::exp(-(dx * dx + dy * dy) / (r * r)) * bright * colour.a;
        Rgba& p = img.at(x, y);
        p.r = clamp01(p.r + colour.r * v);
        p.g = clamp01(p.g + colour.g * v);
        p.b = clamp01(p.b + colour.b * v);
      }
  }
}

void paintRays(Image& img, float originX, float spread, Rgba colour, float strength,
               uint32_t seed) {
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float dy = static_cast<float>(y) + 60;
      // a is the horizontal offset divided by (y + 60). Every line of constant a therefore fans
      // out from a point at originX, 60 pixels above the top row. Noise is sampled along a alone,
      // so each beam keeps its value down its whole slant.
      const float a = (static_cast<float>(x) - originX) / dy * spread;
      // Cubing the noise suppresses mid values, leaving a few bright beams over dark gaps.
      const float beams = std::pow(valueNoise(a * 6, 0.5f, seed), 3.0f);
      // Beams fade with depth; at y = 0.7 × height they fall to 1/e of their top strength.
      const float fade = std::exp(-static_cast<float>(y) / (static_cast<float>(img.h) * 0.7f));
      const float v = beams * fade * strength;
      Rgba& p = img.at(x, y);
      p.r = clamp01(p.r + colour.r * v);
      p.g = clamp01(p.g + colour.g * v);
      p.b = clamp01(p.b + colour.b * v);
    }
}

void vignette(Image& img, float strength) {
  const float cx = static_cast<float>(img.w) / 2, cy = static_cast<float>(img.h) / 2;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      // dx and dy are normalised so the image edges sit at ±1. The centre gives k = 1, the middle
      // of an edge gives 1 − strength/2, and a corner gives (1 + 1) × 0.5 = 1, so k = 1 − strength
      // there.
      const float dx = (static_cast<float>(x) - cx) / cx, dy = (static_cast<float>(y) - cy) / cy;
      const float k = 1 - strength * clamp01((dx * dx + dy * dy) * 0.5f);
      Rgba& p = img.at(x, y);
      p.r *= k;
      p.g *= k;
      p.b *= k;
    }
}
