// SPDX-License-Identifier: MIT
// Additive pictures are drawn on pure black (black adds nothing); the rest carry alpha.
#include "effects_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "noise.h"
#include "ploks.h"

namespace {

constexpr float PI = 3.14159265f;

// Over the six frames drawn, life runs from 0 to 5/6. So fade never reaches zero, size shrinks
// from 10 to 5, and the star turns by up to 0.67 radians.
Image sparkFrame(Rgba colour, int frame) {
  const float life = static_cast<float>(frame) / 6.0f;
  const float fade = std::pow(1 - life, 0.9f);
  const float size = 10.0f - 6.0f * life;
  const float turn = life * 0.8f;
  return supersample(24, 24, 3, [=](float x, float y) {
    const float dx = x - 12, dy = y - 12;
    const float c = std::cos(turn), s = std::sin(turn);
    const float rx = std::fabs(c * dx + s * dy), ry = std::fabs(-s * dx + c * dy);
    // The rx * ry term stays large only near the two rotated axes, which gives the four arms; the
    // (rx + ry) term and the round core fade it outward.
    const float star = std::exp(-(rx * ry) / (size * 0.35f)) * std::exp(-(rx + ry) / size);
    const float core = std::exp(-(dx * dx + dy * dy) / (size * 1.2f));
    const float v = (star + core) * fade;
    const Rgba tint = mix(colour, rgb(1, 1, 1), clamp01(core * 0.8f));
    // Alpha is 1 because the picture adds light over black. Brightness lives in the colour,
    // boosted by 1.3 and clamped.
    return rgb(clamp01(tint.r * v * 1.3f), clamp01(tint.g * v * 1.3f), clamp01(tint.b * v * 1.3f),
               1);
  });
}

Image splashFrame(int frame) {
  const float life = static_cast<float>(frame) / 8.0f;
  // The radius is 6 at frame 0 and about 26.6 at frame 7 (6 + 22 * sqrt(7/8)), inside the 32-pixel
  // half-width. The ring widens from 2 to about 4.6 pixels.
  const float radius = 6 + 22 * std::sqrt(life);
  const float fade = std::pow(1 - life, 1.3f);
  return supersample(64, 64, 3, [=](float x, float y) {
    const float r = std::sqrt((x - 32) * (x - 32) + (y - 32) * (y - 32));
    const float ring = std::exp(-std::pow((r - radius) / (2.0f + 3 * life), 2.0f));
    const float inner = std::exp(-r * r / (60.0f * (1 - life) + 1)) * (1 - life) * 0.5f;
    const float v = (ring + inner) * fade;
    return rgb(0.75f * v, 0.88f * v, 1.0f * v, 1);
  });
}

Image glowFrame(int size, Rgba colour, float radius, float ring, float strength) {
  const float c = static_cast<float>(size) / 2;
  return supersample(size, size, 2, [=](float x, float y) {
    const float r = std::sqrt((x - c) * (x - c) + (y - c) * (y - c));
    float v = std::exp(-r * r / (radius * radius)) * strength;
    if (ring > 0) v += std::exp(-std::pow((r - ring) / 3.0f, 2.0f)) * strength * 0.6f;
    v *= smooth(c, c - 4, r);
    return rgb(clamp01(colour.r * v), clamp01(colour.g * v), clamp01(colour.b * v), 1);
  });
}

// A jagged steel shard; `glowing` makes it a light-adding ember of steel.
Image chunk(int variant, bool glowing) {
  // The shape is seeded from the variant alone. Five corners at jittered angles, at radius 4.5 to
  // 8 around (9, 9), reach at most 17, inside the 18-pixel square.
  Rng rng(static_cast<uint32_t>(variant) + 40);
  float px[5], py[5];
  for (int i = 0; i < 5; ++i) {
    const float a = static_cast<float>(i) * 2 * PI / 5 + rng.range(-0.3f, 0.3f);
    const float r = rng.range(4.5f, 8.0f);
    px[i] = 9 + r * std::cos(a);
    py[i] = 9 + r * std::sin(a);
  }
  return supersample(18, 18, 4, [&](float x, float y) {
    bool inside = false;
    // Even-odd test: each edge that straddles row y and crosses right of x flips inside. The
    // division runs only for such an edge, whose end rows differ, so it never divides by zero.
    for (int i = 0, j = 4; i < 5; j = i++)
      if ((py[i] > y) != (py[j] > y) && x < (px[j] - px[i]) * (y - py[i]) / (py[j] - py[i]) + px[i])
        inside = !inside;
    if (!inside) return Rgba{};
    // The shard is lighter toward the top-left: l is 0.9 where x + y = 10 and falls to 0 at x + y
    // = 26.2.
    const float l = clamp01(0.9f - (x + y - 10) / 18);
    if (glowing) return rgb(0.45f + 0.5f * l, 0.6f + 0.4f * l, 0.95f, 1);
    Rgba c = mix(hex(0x4A5060), hex(0xE8EEF8), l);
    c.a = 1;
    return c;
  });
}

// A paper square turning in 3-D: its visible width follows the turn, its face shades.
Image confettiFrame(Rgba colour, int size, int frame, int variant) {
  // Frame 15 would equal frame 0, so the 15 frames loop without a jump.
  const float t = static_cast<float>(frame) / 15.0f * 2 * PI;
  const float tilt = static_cast<float>(variant) * 0.7f;
  const float cx = static_cast<float>(size) / 2;
  const float half = static_cast<float>(size) * 0.38f;
  const float squash = std::cos(t);
  const float spin = tilt + t * 0.5f;
  return supersample(size, size, 4, [=](float x, float y) {
    const float dx = x - cx, dy = y - cx;
    const float c = std::cos(spin), s = std::sin(spin);
    float u = c * dx + s * dy;
    const float v = -s * dx + c * dy;
    // When the square is nearly edge-on, with |cos t| under 0.08, it is drawn empty; this also
    // keeps the division below away from near-zero values.
    if (std::fabs(squash) < 0.08f) return Rgba{};
    // Dividing by |squash| narrows the visible width to half * |squash|. For size 16, half is 6.08
    // and the other side reaches 4.26.
    u /= std::fabs(squash);
    if (std::fabs(u) > half || std::fabs(v) > half * 0.7f) return Rgba{};
    const float light = 0.55f + 0.45f * std::fabs(squash) * (squash > 0 ? 1.0f : 0.7f);
    Rgba p = scaled(colour, light);
    p.a = 1;
    return p;
  });
}

}  // namespace

void makeEffectArt(Output& out) {
  for (int kind = 0; kind < 8; ++kind) {
    // Kind 7 takes a fixed pale gold. The others take their plok colour mixed 20% toward white.
    const Rgba colour = kind == 7 ? hex(0xFFE8A0) : mix(plokColour(kind), rgb(1, 1, 1), 0.2f);
    std::vector<Image> frames;
    for (int f = 0; f < 6; ++f) frames.push_back(sparkFrame(colour, f));
    out.tga24("data/fx/spark" + std::to_string(kind) + ".tga", stack(frames), 6);
  }
  std::vector<Image> splash;
  for (int f = 0; f < 8; ++f) splash.push_back(splashFrame(f));
  out.tga24("data/fx/splash.tga", stack(splash), 8);
  out.tga24("data/fx/glow.tga", glowFrame(48, hex(0xFFE0A0), 13, 0, 0.9f));
  for (int colourIndex = 0; colourIndex < 2; ++colourIndex) {
    const Rgba c = colourIndex == 0 ? hex(0x60FF90) : hex(0x60B0FF);
    std::vector<Image> frames;
    for (int f = 0; f < 5; ++f) {
      const float life = static_cast<float>(f) / 5.0f;
      // Across five frames, life runs from 0 to 0.8: the radius grows from 12 to 23.2, the ring
      // from 10 to 27.6, and the strength falls from 1 to 0.4.
      frames.push_back(glowFrame(72, c, 12 + 14 * life, 10 + 22 * life, 1.0f - 0.75f * life));
    }
    out.tga24(colourIndex == 0 ? "data/fx/glow_green.tga" : "data/fx/glow_blue.tga", stack(frames),
              5);
  }
  // The glowing chunks go to 24-bit files on black. The plain steel one keeps its alpha in a
  // 32-bit file.
  out.tga24("data/fx/chunk0.tga", chunk(0, true));
  out.tga24("data/fx/chunk1.tga", chunk(1, true));
  out.tga32("data/fx/chunk2.tga", chunk(2, false));
  struct Confetti {
    int index;
    uint32_t colour;
  };
  for (const Confetti& c : {Confetti{1, 0xFF4060}, Confetti{2, 0xFFD030}, Confetti{4, 0x40E070},
                            Confetti{5, 0x40A0FF}, Confetti{6, 0xE070FF}}) {
    std::vector<Image> big, small;
    for (int f = 0; f < 15; ++f) {
      big.push_back(confettiFrame(hex(c.colour), 16, f, c.index));
      // Using index + 3 gives the small confetti a different tilt from the big confetti of the
      // same colour.
      small.push_back(confettiFrame(hex(c.colour), 10, f, c.index + 3));
    }
    out.tga32("data/fx/konfeti_big" + std::to_string(c.index) + ".tga", stack(big), 15);
    out.tga32("data/fx/konfeti_small" + std::to_string(c.index) + ".tga", stack(small), 15);
  }
}
