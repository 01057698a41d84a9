// SPDX-License-Identifier: MIT
// The six episode landscapes and the puzzle and cube pictures.
#include "landscapes.h"

#include <algorithm>
#include <cmath>

#include "backgrounds.h"
#include "noise.h"
#include "scenery.h"

namespace {

constexpr float PI = 3.14159265f;

// Returns a y coordinate, so a larger fbm value lifts the ridge above base. The fixed second
// coordinate 0.37 makes a one-dimensional slice of five octaves, and scale stretches it sideways.
float ridgeNoise(float x, float scale, float height, float base, uint32_t seed) {
  return base - fbm(x / scale, 0.37f, seed, 5) * height;
}

// Faceted crystals standing on a line: a lit left face, a shaded right face, a bright ridge.
void paintCrystals(Image& img, uint32_t seed, float baseY, int count, float minH, float maxH,
                   Rgba lit, Rgba dark, Rgba edge) {
  // Every random value comes from this generator in a fixed order, so a seed always paints the
  // same crystals.
  Rng rng(seed);
  for (int i = 0; i < count; ++i) {
    // Centres reach 20 pixels past either side so crystals can be cut by the frame.
    const float cx = rng.range(-20, static_cast<float>(img.w) + 20);
    const float h = rng.range(minH, maxH);
    const float halfw = h * rng.range(0.13f, 0.22f);
    const float lean = rng.range(-0.25f, 0.25f);
    // The body fills the lower 78% of the height; the upper 22% is the tip, tapering to a point at
    // baseY - h.
    const float bodyTop = baseY - h * 0.78f;
    // Rows run from just above the tip to 40 below the base line, clamped to the image. Columns
    // are widened by 0.3h because the lean shifts the axis by at most 0.25h at the tip.
    for (int y = std::max(0, static_cast<int>(baseY - h) - 1);
         y < std::min(img.h, static_cast<int>(baseY) + 40); ++y)
      for (int x = static_cast<int>(cx - halfw - h * 0.3f);
           x <= static_cast<int>(cx + halfw + h * 0.3f); ++x) {
        if (x < 0 || x >= img.w) continue;
        const float fy = static_cast<float>(y) + 0.5f;
        // The axis moves by lean pixels for each row above the base line, tilting the crystal.
        const float axis = cx + lean * (baseY - fy);
        const float fx = static_cast<float>(x) + 0.5f - axis;
        // Half width: a prism body under a pointed tip.
        const float w = fy > bodyTop ? halfw : halfw * (fy - (baseY - h)) / (bodyTop - (baseY - h));
        if (w <= 0) continue;
        // One-pixel anti-aliasing ramp: full cover within w - 0.5 of the axis, none beyond w +
        // 0.5.
        const float cover = clamp01(w - std::fabs(fx) + 0.5f);
        if (cover <= 0) continue;
        // Depth is 0 at the tip and 1 at the base line. It darkens the colour up to 80% of the way
        // toward 45% brightness.
        const float depth = clamp01((fy - (baseY - h)) / h);
        Rgba c = fx < -w * 0.15f ? lit : dark;
        c = mix(c, scaled(c, 0.45f), depth * 0.8f);
        // A bright ridge along the face join and a fainter rim near the outline, both strongest
        // toward the tip.
        if (std::fabs(fx + w * 0.15f) < 0.9f) c = mix(c, edge, 0.8f * (1 - depth));
        if (w - std::fabs(fx) < 1.2f) c = mix(c, edge, 0.35f * (1 - depth));
        Rgba& p = img.at(x, y);
        // The colour is painted opaque and blended by coverage, so later crystals hide earlier
        // ones.
        p = mix(p, rgb(c.r, c.g, c.b), cover);
      }
  }
}

// Pine tree silhouettes.
float forestRidge(float x, float base, float height, uint32_t seed) {
  // Trees sit in 26-pixel cells, one at a random place in each cell. Each x checks its own cell
  // and both neighbours, so a nearby tree's branches can reach across.
  const float cell = 26;
  const float i = std::floor(x / cell);
  // The starting value is a low rolling ground line up to 0.3 of the height above base.
  float best = base - fbm(x / 120, 1.0f, seed, 3) * height * 0.3f;
  for (int k = -1; k <= 1; ++k) {
    // Seeding by cell index gives a tree the same place and height whichever x asks for it.
    Rng rng(seed + static_cast<uint32_t>(static_cast<int>(i) + k + 2000));
    const float cx = (i + static_cast<float>(k)) * cell + rng.range(0, cell);
    const float h = rng.range(0.5f, 1.0f) * height;
    const float dx = std::fabs(x - cx);
    // Three tiers of branches.
    float top = base;
    // Each tier is a triangle whose apex is at ty and whose sides drop 0.36h for every w across.
    // For h = 100 the apexes are 100, 72 and 44 above base, with w of 16, 25 and 34. The minimum
    // over tiers and trees is the highest outline.
    for (int tier = 0; tier < 3; ++tier) {
      const float ty = base - h + static_cast<float>(tier) * h * 0.28f;
      const float w = (0.16f + 0.09f * static_cast<float>(tier)) * h;
      top = std::min(top, ty + dx / w * h * 0.36f);
    }
    best = std::min(best, top);
  }
  return best;
}

// The sine alone gives a height between 0 and the full height above base, with a period of about
// 597 pixels. The noise factor then varies that swell.
float dunes(float x, float base, float height, float phase, uint32_t seed) {
  return base - height * (0.5f + 0.5f * std::sin(x / 95 + phase)) *
                    (0.6f + 0.4f * fbm(x / 200, 0, seed, 3));
}

// Three 45-degree peaks with fixed apexes, using the lowest y. With base 340 and x = 200, the
// first gives 270 + 50 = 320 and the second 295 + 30 = 325, so 320 wins.
float pyramids(float x, float base) {
  float best = base;
  const float centres[3] = {150, 230, 470};
  const float sizes[3] = {70, 45, 55};
  for (int i = 0; i < 3; ++i) best = std::min(best, base - sizes[i] + std::fabs(x - centres[i]));
  return best;
}

void seaweed(Image& img, uint32_t seed) {
  Rng rng(seed);
  // There are 22 strands rising from the bottom row. Each sways more toward its top (amplitude
  // 14t) and narrows to 20% of its width there.
  for (int s = 0; s < 22; ++s) {
    const float x0 = rng.range(0, static_cast<float>(img.w));
    const float h = rng.range(120, 300);
    const float phase = rng.range(0, 6);
    const float width = rng.range(3, 7);
    const Rgba c = mix(hex(0x0A3A30), hex(0x1E6A50), rng.uniform());
    // Rows run upward and stop short of h rows above the bottom edge.
    for (int y = img.h - 1; y > img.h - static_cast<int>(h); --y) {
      const float t = static_cast<float>(img.h - y) / h;
      const float cx = x0 + std::sin(t * 5 + phase) * 14 * t;
      const float wv = width * (1 - t * 0.8f);
      for (int x = static_cast<int>(cx - wv - 1); x <= static_cast<int>(cx + wv + 1); ++x) {
        if (x < 0 || x >= img.w) continue;
        const float cover = clamp01(wv - std::fabs(static_cast<float>(x) + 0.5f - cx) + 0.5f);
        // Coverage is capped at 0.9 so the water still shows faintly through.
        img.at(x, y) = mix(img.at(x, y), rgb(c.r, c.g, c.b), cover * 0.9f);
      }
    }
  }
}

void bubbles(Image& img, uint32_t seed) {
  Rng rng(seed);
  // There are 70 bubbles. Each is a faint ring at radius r plus a soft highlight shifted 0.4r up
  // and left, added to the colour as brightening.
  for (int i = 0; i < 70; ++i) {
    const float cx = rng.range(0, static_cast<float>(img.w)),
                cy = rng.range(0, static_cast<float>(img.h));
    const float r = rng.range(1.5f, 6.0f);
    for (int y = static_cast<int>(cy - r - 2); y <= static_cast<int>(cy + r + 2); ++y)
      for (int x = static_cast<int>(cx - r - 2); x <= static_cast<int>(cx + r + 2); ++x) {
        if (x < 0 || y < 0 || x >= img.w || y >= img.h) continue;
        const float d =
            std::sqrt((static_cast<float>(x) + 0.5f - cx) * (static_cast<float>(x) + 0.5f - cx) +
                      (static_cast<float>(y) + 0.5f - cy) * (static_cast<float>(y) + 0.5f - cy));
        // The ring is at full strength on the radius and gone about 0.83 pixels either side.
        const float ring = clamp01(1 - std::fabs(d - r) * 1.2f) * 0.5f;
        const float spot = std::exp(-((static_cast<float>(x) - cx + r * 0.4f) *
                                          (static_cast<float>(x) - cx + r * 0.4f) +
                                      (static_cast<float>(y) - cy + r * 0.4f) *
                                          (static_cast<float>(y) - cy + r * 0.4f)) /
                                    (r * 0.3f + 0.5f)) *
                           0.6f;
        Rgba& p = img.at(x, y);
        const float v = ring + spot;
        p.r = clamp01(p.r + 0.6f * v);
        p.g = clamp01(p.g + 0.9f * v);
        p.b = clamp01(p.b + 1.0f * v);
      }
  }
}

void aurora(Image& img) {
  // Curtains of light: a sharp lower edge along a wavy line, fading upward in streaks.
  for (int y = 0; y < img.h * 2 / 3; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      float v = 0;
      for (int band = 0; band < 2; ++band) {
        const float fb = static_cast<float>(band);
        const float edge =
            170 + fb * 70 + std::sin(fx / 110 + fb * 2.3f) * 35 + fbm(fx / 160, fb, 77, 3) * 40;
        const float dy = fy - edge;
        const float shape = dy > 0 ? std::exp(-dy / 6) : std::exp(dy / (70 - fb * 20));
        const float streaks = 0.45f + 0.55f * fbm(fx / 9, fb * 3, 78, 3);
        const float strength = smooth(0.25f, 0.7f, fbm(fx / 140, fb * 5, 79, 3));
        // The second band, lower by 70 pixels, adds at 0.6 strength. The fixed noise seeds keep
        // the curtains the same each run.
        v += shape * streaks * strength * (band == 0 ? 1.0f : 0.6f);
      }
      Rgba& p = img.at(x, y);
      p.r = clamp01(p.r + 0.10f * v);
      p.g = clamp01(p.g + 0.55f * v);
      p.b = clamp01(p.b + 0.40f * v);
    }
}

// A cog wheel outline (negative inside).
float gear(float x, float y, float cx, float cy, float r, int teeth) {
  const float dx = x - cx, dy = y - cy;
  const float d = std::sqrt(dx * dx + dy * dy);
  const float a = std::atan2(dy, dx);
  // Where cos(teeth * angle) exceeds 0.2 the radius grows by 14%, giving square-edged teeth.
  const float tooth = std::cos(a * static_cast<float>(teeth)) > 0.2f ? r * 0.14f : 0;
  const float outer = d - (r + tooth);
  const float hole = r * 0.35f - d;
  // The larger of the outer distance and the hole distance is negative only in the ring between
  // the hole (0.35r) and the toothed rim.
  return std::max(outer, hole);
}

}  // namespace

Image landscape(int which) {
  Image img(SCENE_W, SCENE_H);
  const float W = SCENE_W, H = SCENE_H;
  // Values 0 to 6 pick a scene, and any other value, negatives included, paints the cube hall.
  // Inside each case, layers are painted back to front, so each later call covers the earlier
  // ones.
  switch (which) {
    case 0: {  // crystal grotto
      paintSky(img, hex(0x0C0620), hex(0x241A5A), hex(0x0E2A4A), 0.55f);
      paintGlow(img, 470, 120, 170, hex(0x40C0FF), 0.45f);
      // Cave ceiling, then three rows of crystals, far to near.
      paintRidge(
          img, [](float x) { return ridgeNoise(x, 60, 120, 330, 10); }, hex(0x1E1850),
          hex(0x141040), hex(0x6090E0, 0.4f), 8);
      paintCrystals(img, 11, 360, 26, 60, 160, hex(0x6A58C8), hex(0x3A2C80), hex(0xC0E8FF));
      paintRidge(
          img, [](float x) { return ridgeNoise(x, 90, 30, 380, 14); }, hex(0x201A50), hex(0x100C30),
          hex(0x80B0F0, 0.3f), 4);
      paintCrystals(img, 12, 470, 18, 80, 200, hex(0x4A90E0), hex(0x24407A), hex(0xD0F4FF));
      paintRidge(
          img, [](float x) { return ridgeNoise(x, 80, 30, 485, 15); }, hex(0x141438), hex(0x0A0A20),
          hex(0x6090E0, 0.3f), 4);
      paintCrystals(img, 13, 580, 12, 90, 210, hex(0x7A4AD0), hex(0x301860), hex(0xF0D8FF));
      paintDots(img, 60, 16, 0, 0, W, H, hex(0x80E0FF), 0.6f, 1.6f);
      break;
    }
    case 1: {  // emerald forest
      paintSky(img, hex(0x06200E), hex(0x2E6A2A), hex(0xB8D070), 0.62f);
      paintGlow(img, 140, 200, 200, hex(0xFFF0A0), 0.5f);
      paintRays(img, 120, 1.4f, hex(0xFFF4C0), 0.35f, 21);
      paintRidge(
          img, [](float x) { return forestRidge(x, 390, 170, 31); }, hex(0x3E7A44), hex(0x2A5A30),
          hex(0xD0F0A0, 0.3f), 5);
      paintRidge(
          img, [](float x) { return forestRidge(x + 300, 470, 210, 32); }, hex(0x1C4A24),
          hex(0x10301A), hex(0xA0E080, 0.3f), 4);
      paintRidge(
          img, [](float x) { return forestRidge(x + 700, 575, 230, 33); }, hex(0x0A2410),
          hex(0x051208), hex(0x60A040, 0.25f), 3);
      paintDots(img, 60, 2, 0, H * 0.3f, W, H, hex(0xFFF080), 0.8f, 2.2f);
      break;
    }
    case 2: {  // desert temple at sunset
      paintSky(img, hex(0x2A0E3A), hex(0xD04A3A), hex(0xFFC060), 0.55f);
      paintGlow(img, 360, 300, 90, hex(0xFFE8A0), 0.9f);
      paintGlow(img, 360, 300, 26, hex(0xFFFFFF), 1.0f);
      // Taking the minimum merges the pyramids with low dunes, keeping whichever outline is
      // higher.
      paintRidge(
          img, [](float x) { return std::min(pyramids(x, 340), dunes(x, 340, 20, 0, 41)); },
          hex(0x8A3A40), hex(0x6A2A38), hex(0xFFC080, 0.5f), 3);
      paintRidge(
          img, [](float x) { return dunes(x, 440, 60, 1.5f, 42); }, hex(0xC06A3A), hex(0x8A4028),
          hex(0xFFD8A0, 0.7f), 5);
      paintRidge(
          img, [](float x) { return dunes(x * 1.3f, 540, 70, 3.0f, 43); }, hex(0x7A3420),
          hex(0x401810), hex(0xFFB070, 0.6f), 5);
      break;
    }
    case 3: {  // ocean depths
      paintSky(img, hex(0x3AB0C8), hex(0x0E5A80), hex(0x06183A), 0.4f);
      paintRays(img, 310, 1.0f, hex(0xC0FFFF), 0.45f, 51);
      paintRidge(
          img, [](float x) { return ridgeNoise(x, 140, 90, 520, 52); }, hex(0x0A3A50),
          hex(0x041828), hex(0x40A0B0, 0.4f), 5);
      seaweed(img, 53);
      bubbles(img, 54);
      break;
    }
    case 4: {  // volcanic forge
      paintSky(img, hex(0x080304), hex(0x3A0A08), hex(0xC03A10), 0.6f);
      paintGlow(img, 420, 250, 120, hex(0xFF6020), 0.6f);
      paintRidge(
          img,
          [](float x) {
            // A cone of slope 0.9 peaks at (420, 220) and levels off at 420 once |x - 420| reaches
            // about 222. Noise then roughens the slope.
            return std::min(220 + std::fabs(x - 420) * 0.9f, 420.0f) - fbm(x / 40, 1, 61, 3) * 20;
          },
          hex(0x2A1410), hex(0x140808), hex(0xFF7030, 0.8f), 4);
      // A glow sits on the crater, just above the cone's peak.
      paintGlow(img, 420, 222, 30, hex(0xFFC060), 0.9f);
      paintRidge(
          img, [](float x) { return ridgeNoise(x, 80, 110, 500, 62); }, hex(0x1A0C0A),
          hex(0x0C0505), hex(0xFF5010, 0.7f), 5);
      paintDots(img, 90, 3, 0, 0, W, H, hex(0xFF9040), 0.7f, 2.0f);
      break;
    }
    case 5: {  // starlit palace
      paintSky(img, hex(0x03041A), hex(0x1A1050), hex(0x3A2070), 0.7f);
      paintDots(img, 260, 4, 0, 0, W, H * 0.75f, hex(0xFFFFFF), 0.4f, 1.3f);
      aurora(img);
      paintRidge(
          img,
          [](float x) {
            // Each of the five spires has a flat-topped body within 8 pixels of its centre, with
            // steep 8-per-pixel shoulders out to 12. A cone 40 pixels higher, of slope 6, gives it
            // a point. For height 190 at x = 420, the point is at y 230 and the body top at 270;
            // at dx = 5 the cone gives 260.
            float spires = 460;
            const float xs[5] = {380, 420, 455, 500, 530};
            const float hs[5] = {120, 190, 150, 210, 130};
            for (int i = 0; i < 5; ++i) {
              const float dx = std::fabs(x - xs[i]);
              if (dx < 12) spires = std::min(spires, 460 - hs[i] + (dx < 8 ? 0.0f : (dx - 8) * 8));
              spires = std::min(spires, 460 - hs[i] - 40 + dx * 6);
            }
            return std::min(spires, ridgeNoise(x, 160, 60, 480, 71));
          },
          hex(0x201848), hex(0x0C0820), hex(0xB0A0FF, 0.5f), 4);
      paintRidge(
          img, [](float x) { return ridgeNoise(x, 100, 70, 560, 72); }, hex(0x100C28),
          hex(0x06040E), hex(0x8070E0, 0.4f), 3);
      break;
    }
    case 6: {  // puzzle: a clockwork study
      paintSky(img, hex(0x2A1808), hex(0x4A2E14), hex(0x1A0E06), 0.5f);
      paintGlow(img, 420, 200, 220, hex(0xFFB060), 0.35f);
      struct G {
        float x, y, r;
        int teeth;
      };
      for (const G& g : {G{120, 140, 90, 12}, G{260, 300, 60, 9}, G{480, 420, 130, 16},
                         G{80, 470, 70, 10}, G{560, 120, 50, 8}}) {
        // Each gear scans the whole image.
        for (int y = 0; y < img.h; ++y)
          for (int x = 0; x < img.w; ++x) {
            const float d = gear(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, g.x,
                                 g.y, g.r, g.teeth);
            // Cover ramps over one pixel across the outline.
            const float cover = clamp01(0.5f - d);
            if (cover <= 0) continue;
            // The rim is brightest (0.5) on any edge, the hole's included, and fades inward over
            // about 3 pixels.
            const float rim = std::exp(-(-d) / 3) * 0.5f;
            Rgba c = mix(hex(0x5A3A18), hex(0xD8A050), rim);
            // A 55% mix leaves the background showing through the gears.
            img.at(x, y) = mix(img.at(x, y), c, cover * 0.55f);
          }
      }
      paintDots(img, 40, 5, 0, 0, W, H, hex(0xFFC070), 2.0f, 6.0f);
      break;
    }
    default: {  // cube: a glowing geometric hall
      paintSky(img, hex(0x020A18), hex(0x06203A), hex(0x0A0A20), 0.5f);
      // Floor grid from y = 300: depth runs from 10/280 there to 1 at the bottom. Columns converge
      // on x = 310, and rows crowd toward the horizon through 3 / depth. Line width scales with
      // depth. At depth 1, columns fall every 60 pixels; at depth 0.5, every 30.
      for (int y = 300; y < img.h; ++y)
        for (int x = 0; x < img.w; ++x) {
          const float depth = (static_cast<float>(y) - 290) / 280;
          const float gx = (static_cast<float>(x) - 310) / depth / 60;
          const float gz = 1 / depth * 3;
          const float line =
              std::max(std::exp(-std::pow((gx - std::round(gx)) * 40 * depth, 2.0f)),
                       std::exp(-std::pow((gz - std::round(gz)) * 20 * depth, 2.0f)));
          Rgba& p = img.at(x, y);
          const float v = line * depth * 0.8f;
          p.r = clamp01(p.r + 0.1f * v);
          p.g = clamp01(p.g + 0.8f * v);
          p.b = clamp01(p.b + 1.0f * v);
        }
      // The glow is centred on the grid's vanishing point.
      paintGlow(img, 310, 290, 260, hex(0x2080C0), 0.35f);
      paintDots(img, 150, 6, 0, 0, W, 300, hex(0x80E0FF), 0.5f, 1.4f);
      break;
    }
  }
  (void)PI;
  // Every scene ends with the same vignette.
  vignette(img, 0.45f);
  return img;
}
