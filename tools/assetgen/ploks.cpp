// SPDX-License-Identifier: MIT
// Plok kinds: each has its own colour and its own shape, so the board reads without colour.
#include "ploks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "gem.h"
#include "noise.h"

namespace {

constexpr float PI = 3.14159265f;
// The trial scale fittedScale renders at; each kind's final scale is this times the ratio it
// measures.
constexpr float PLOK_SCALE = 20.0f;  // pixels per object unit
// Samples per pixel for the final frames; fittedScale passes 1 for its quick pass.
constexpr int SAMPLES = 4;

// A convex solid as the intersection of half-spaces n.p <= d.
struct Solid {
  // add() normalises each normal, so dot(p, n) - d is the signed distance to that plane.
  std::vector<Vec3> normals;
  std::vector<float> offsets;
  void add(Vec3 n, float d) {
    normals.push_back(normalize(n));
    offsets.push_back(d);
  }
  // The largest plane distance is negative inside, zero on the surface and positive outside; a
  // solid with no planes returns -1e9 everywhere.
  float distance(Vec3 p) const {
    float best = -1e9f;
    for (size_t i = 0; i < normals.size(); ++i)
      best = std::max(best, dot(p, normals[i]) - offsets[i]);
    return best;
  }
};

// The base keeps y >= -0.62; each side plane passes through (0, 0.85, 0), because its offset is
// 0.85 * n.y, so the four sides meet in an apex at y = 0.85.
Solid pyramid() {
  Solid s;
  s.add({0, -1, 0}, 0.62f);
  for (int k = 0; k < 4; ++k) {
    const float a = static_cast<float>(k) * PI / 2;
    const Vec3 n = normalize({1.45f * std::cos(a), 0.68f, 1.45f * std::sin(a)});
    s.add(n, 0.85f * n.y);
  }
  return s;
}

Solid crystal() {
  Solid s;
  // Six upright planes 0.6 from the axis, rotated by 30 degrees, make a hexagonal prism; each pair
  // of tilted planes passes through (0, +-0.9, 0) and closes the prism into points at both ends.
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * PI / 3 + PI / 6;
    s.add({std::cos(a), 0, std::sin(a)}, 0.6f);
    for (float side : {1.0f, -1.0f}) {
      const Vec3 n = normalize({1.1f * std::cos(a), side, 1.1f * std::sin(a)});
      s.add(n, 0.9f * std::fabs(n.y));
    }
  }
  return s;
}

Solid octahedron() {
  Solid s;
  for (int k = 0; k < 8; ++k) {
    const float sx = (k & 1) ? 1.0f : -1.0f, sy = (k & 2) ? 1.0f : -1.0f,
                sz = (k & 4) ? 1.0f : -1.0f;
    // With the offset 1/len each plane satisfies raw.p = 1, so the corners sit at x, z = +-0.8 and
    // y = +-0.96: a slightly tall octahedron.
    const Vec3 raw = {sx / 0.8f, sy / 0.96f, sz / 0.8f};
    const float len = length(raw);
    s.add(raw, 1.0f / len);
  }
  return s;
}

// Two caps and 32 facets, all at distance r, so the solid wraps a sphere of radius r; the lats are
// elevation angles in radians, and alternate rings are turned half a step (pi/8) so the facets
// stagger.
Solid facetedBall(float r) {
  Solid s;
  s.add({0, 1, 0}, r);
  s.add({0, -1, 0}, r);
  const float lats[4] = {0.95f, 0.36f, -0.36f, -0.95f};
  for (int ring = 0; ring < 4; ++ring)
    for (int k = 0; k < 8; ++k) {
      const float a = static_cast<float>(k) * PI / 4 + ((ring & 1) ? PI / 8 : 0.0f);
      const float c = std::cos(lats[ring]);
      s.add({c * std::cos(a), std::sin(lats[ring]), c * std::sin(a)}, r);
    }
  return s;
}

Solid brilliant() {
  Solid s;
  s.add({0, 1, 0}, 0.34f);  // table
  // A facet through the girdle circle (radius 0.92 at y = 0) tilted by `rise`.
  auto facet = [&s](float a, float rise) {
    const Vec3 n = normalize({std::cos(a), rise, std::sin(a)});
    s.add(n, 0.92f * std::sqrt(n.x * n.x + n.z * n.z));
  };
  // Crown and first pavilion facets use angle a; girdle and second pavilion facets use a + pi/8,
  // half a step between them.
  for (int k = 0; k < 8; ++k) {
    const float a = static_cast<float>(k) * PI / 4;
    const float b = a + PI / 8;
    facet(a, 1.25f);   // crown
    facet(b, 0.0f);    // girdle
    facet(a, -0.92f);  // pavilion
    facet(b, -0.8f);
  }
  return s;
}

// Polynomial smooth minimum: it equals min(a, b) once they differ by k or more, and where a = b it
// dips k/4 below, which fillets the spikes into the ball.
float smin(float a, float b, float k) {
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1 - h);
}

// The hostile plok: a dark ball with fourteen spikes.
float spikyBall(Vec3 p) {
  float d = length(p) - 0.56f;
  // Built once on first use: the six axis directions, then the eight normalised cube diagonals,
  // fourteen in all.
  static const std::array<Vec3, 14> dirs = [] {
    std::array<Vec3, 14> v{};
    int i = 0;
    for (int a = 0; a < 3; ++a)
      for (int s = -1; s <= 1; s += 2) {
        Vec3 e{};
        (a == 0 ? e.x : a == 1 ? e.y : e.z) = static_cast<float>(s);
        v[static_cast<size_t>(i++)] = e;
      }
    for (int k = 0; k < 8; ++k)
      v[static_cast<size_t>(i++)] =
          normalize({(k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f});
    return v;
  }();
  for (const Vec3& dir : dirs) {
    const float h = dot(p, dir);
    const float q = length(p - dir * h);
    // A cone along dir with radius 0.38 at h = 0, narrowing to a point at h = 0.95 and clipped to
    // 0 <= h <= 0.95; the 0.93 factor shortens the distance estimate.
    const float cone = (q - 0.2f * (0.95f - h) / 0.5f) * 0.93f;
    d = smin(d, std::max(std::max(cone, h - 0.95f), -h), 0.08f);
  }
  return d;
}

Rgba hsv(float h, float s, float v) {
  // Hue is wrapped into [0, 1); with h = 0 the factors for r, g, b come to 0, 1, 1, giving (v, v -
  // vs, v - vs), a red.
  h = h - std::floor(h);
  const float k[3] = {5, 3, 1};
  float c[3];
  for (int i = 0; i < 3; ++i) {
    const float kk = std::fmod(k[i] + h * 6, 6.0f);
    c[i] = v - v * s * std::max(0.0f, std::min({kk, 4 - kk, 1.0f}));
  }
  return rgb(c[0], c[1], c[2]);
}

// A kind is its shape, its look, its pose as a function of loop time, and the shadow strength
// passed to finishGem.
struct Kind {
  GemShape shape;
  GemLook look;
  std::function<Mat3(float)> turn;  // t in [0, 1) to the frame's turn
  float shadow = 0.45f;
};

// Body colours, light enough that every kind stands out from the dark field.
const std::array<uint32_t, 9> kColours = {0xFF2A4E, 0xFF8A1C, 0xFFD21C, 0x2EE05A, 0x30DCF2,
                                          0x4F8CFF, 0xB860FF, 0xE9EDF5, 0x4C4460};

Kind makeKind(int index) {
  Kind k;
  // Kinds 0..8 take their body colour from the table; kind 9 paints its colour per point.
  if (index < 9) k.look.colour = hex(kColours[static_cast<size_t>(index)]);
  switch (index) {
    case 0: {  // ruby heart, rocking
      k.shape.distance = [](Vec3 p) {
        const float s = 1.55f;
        // The 2-D heart is evaluated at 1/1.55 scale and its distance multiplied back by 1.55, so
        // it stays in object units.
        return extrudeRounded(sdHeart2(p.x / s, p.y / s + 0.52f) * s, p.z, 0.34f, 0.3f);
      };
      // Every turn is built from sin(2 pi t) or a symmetry step, so frame PLOK_FRAMES would match
      // frame 0 and the strip loops.
      k.turn = [](float t) { return rotX(0.12f) * rotY(0.45f * std::sin(2 * PI * t)); };
      break;
    }
    case 1: {  // amber pyramid
      auto solid = std::make_shared<Solid>(pyramid());
      // Sampling at y + 0.08 lowers the pyramid by 0.08: base at -0.70, apex at 0.77.
      k.shape.distance = [solid](Vec3 p) { return solid->distance({p.x, p.y + 0.08f, p.z}); };
      // Rocks about a corner-on view: no face turns fully to the lamp, the width stays even.
      k.turn = [](float t) { return rotX(0.3f) * rotY(PI / 4 + 0.3f * std::sin(2 * PI * t)); };
      k.look.gloss = 90;
      k.shape.extent = 1.2f;
      break;
    }
    case 2: {  // topaz star, turning in its plane
      k.shape.distance = [](Vec3 p) {
        const float d = sdStar5(p.x, p.y + 0.06f, 1.0f, 0.5f);
        // The thickness limit |z| <= 0.1 - 0.6 d grows toward the middle, bevelling the faces;
        // sqrt(1.36) = sqrt(1 + 0.6^2) rescales that term into a distance.
        return std::max(d, (std::fabs(p.z) - 0.1f + 0.6f * d) / std::sqrt(1.36f));
      };
      // One fifth of a turn per loop, which a five-pointed star repeats.
      k.turn = [](float t) { return rotX(0.25f) * rotZ(-2 * PI / 5 * t); };
      k.look.glow = 0.35f;
      break;
    }
    case 3: {  // emerald cube
      k.shape.distance = [](Vec3 p) { return sdRoundBox(p, {0.55f, 0.55f, 0.55f}, 0.06f); };
      // Stands on a corner and turns a third of a turn about that diagonal: three faces show
      // in every frame and none lies flat toward the viewer.
      k.turn = [](float t) {
        // rotY(-pi/4) then rotX(-0.9553) stand the cube on a corner; 2 pi / 3 matches the
        // three-fold symmetry about that diagonal, so the loop closes.
        return rotX(0.3f) * rotY(2 * PI / 3 * t) * rotX(-0.9553f) * rotY(-PI / 4);
      };
      k.shape.extent = 0.98f;
      break;
    }
    case 4: {  // aqua crystal
      auto solid = std::make_shared<Solid>(crystal());
      k.shape.distance = [solid](Vec3 p) { return solid->distance(p); };
      // A sixth of a turn per loop matches the hexagonal prism.
      k.turn = [](float t) { return rotZ(-0.32f) * rotX(0.2f) * rotY(PI / 3 * t); };
      k.look.gloss = 120;
      break;
    }
    case 5: {  // sapphire faceted orb
      auto solid = std::make_shared<Solid>(facetedBall(0.86f));
      k.shape.distance = [solid](Vec3 p) { return solid->distance(p); };
      // An eighth of a turn maps each ring of eight facets onto itself, staggered rings included.
      k.turn = [](float t) { return rotX(0.3f) * rotY(PI / 4 * t); };
      break;
    }
    case 6: {  // amethyst octahedron
      auto solid = std::make_shared<Solid>(octahedron());
      k.shape.distance = [solid](Vec3 p) { return solid->distance(p); };
      k.turn = [](float t) { return rotX(0.2f) * rotY(0.4f * std::sin(2 * PI * t)); };
      k.look.gloss = 100;
      break;
    }
    case 7: {  // pearl ring with a rainbow sheen
      k.shape.distance = [](Vec3 p) { return sdTorus(p, 0.6f, 0.29f); };
      k.turn = [](float t) { return rotX(0.15f) * rotY(0.5f * std::sin(2 * PI * t)); };
      k.look.paint = [](Vec3 p) {
        // The hue follows the angle around the ring's axis at low saturation, mixed half with a
        // pale silver.
        const float a = std::atan2(p.y, p.x);
        Rgba sheen = hsv(a / (2 * PI) + 0.1f, 0.18f, 1.0f);
        return mix(hex(0xDDE3EE), sheen, 0.5f);
      };
      k.look.ambient = 0.45f;
      k.look.glow = 0.2f;
      break;
    }
    case 8: {  // the bad plok: spiked obsidian with a burning core
      k.shape.distance = spikyBall;
      k.shape.extent = 1.05f;
      k.turn = [](float t) { return rotX(0.35f) * rotY(PI / 2 * t); };
      k.look.colour = hex(kColours[8]);
      k.look.glow = 0.15f;
      k.look.reflect = 0.7f;
      k.look.gloss = 40;
      k.look.rim = 1.3f;
      k.look.rimColour = rgb(1.0f, 0.16f, 0.22f);
      k.look.sparkle = 0.0f;
      break;
    }
    default: {  // raduga: a rainbow orb
      k.shape.distance = [](Vec3 p) { return length(p) - 0.88f; };
      // A full turn per loop; the hue runs twice around the globe in longitude and shifts with
      // height.
      k.turn = [](float t) { return rotZ(0.35f) * rotX(0.3f) * rotY(2 * PI * t); };
      k.look.paint = [](Vec3 p) {
        const float lon = std::atan2(p.z, p.x) / (2 * PI);
        return hsv(lon * 2 + p.y * 0.35f, 0.78f, 1.0f);
      };
      k.look.glow = 0.5f;
      k.look.highlight = 1.1f;
      break;
    }
  }
  return k;
}

GemLook lookOfFrame(const Kind& kind, int index, float t) {
  // Each frame gets a copy of the kind's look; only the bad plok gains an emit term, whose pulse
  // swings from 0.5 to 1 once per loop.
  GemLook look = kind.look;
  if (index == 8) {
    const float pulse = 0.75f + 0.25f * std::sin(2 * PI * t);
    look.emit = [pulse](Vec3 p) {
      // Folded coordinates give the veins the spikes' symmetry, so a quarter turn loops cleanly.
      float a = std::fabs(p.x), b = std::fabs(p.y), c = std::fabs(p.z);
      // Three compare-swaps sort the absolute coordinates so that a <= b <= c.
      if (a > b) std::swap(a, b);
      if (b > c) std::swap(b, c);
      if (a > b) std::swap(a, b);
      const float n = valueNoise3(a * 2.6f + 7, b * 2.6f, c * 2.6f, 88);
      // Veins light where the noise is near 0.5, and only inside radius 0.62, around the 0.56 core
      // ball.
      const float vein =
          smooth(0.12f, 0.0f, std::fabs(n - 0.5f)) * (length(p) < 0.62f ? 1.0f : 0.0f);
      return rgb(1.5f * vein * pulse, 0.3f * vein * pulse, 0.2f * vein * pulse);
    };
  }
  return look;
}

// Pixels per object unit that give the kind its visual mass: the widest frame 38 pixels across
// (40 with its outline) and no frame taller than 39, measured on a quick one-sample pass.
float fittedScale(const Kind& kind, int index) {
  // Starting at 1 keeps the ratios finite: a frame with no opaque pixel gives a negative span, and
  // max leaves it at 1.
  int widest = 1, tallest = 1;
  // Only every second frame is measured, halving the cost of this pass.
  for (int f = 0; f < PLOK_FRAMES; f += 2) {
    const float t = static_cast<float>(f) / PLOK_FRAMES;
    const Image gem =
        renderGem(kind.shape, lookOfFrame(kind, index, t), kind.turn(t), PLOK_SIZE, PLOK_SCALE, 1);
    int x0 = PLOK_SIZE, x1 = -1, y0 = PLOK_SIZE, y1 = -1;
    for (int y = 0; y < gem.h; ++y)
      for (int x = 0; x < gem.w; ++x)
        if (gem.at(x, y).a >= 0.5f) {
          x0 = std::min(x0, x);
          x1 = std::max(x1, x);
          y0 = std::min(y0, y);
          y1 = std::max(y1, y);
        }
    widest = std::max(widest, x1 - x0 + 1);
    tallest = std::max(tallest, y1 - y0 + 1);
  }
  // With a widest frame of 50 pixels and a tallest of 45 at scale 20, this gives min(15.2, 17.3) =
  // 15.2.
  return PLOK_SCALE *
         std::min(38.0f / static_cast<float>(widest), 39.0f / static_cast<float>(tallest));
}

Image renderFrame(const Kind& kind, int index, int frame, int frames, float scale) {
  const float t = static_cast<float>(frame) / static_cast<float>(frames);
  const GemLook look = lookOfFrame(kind, index, t);
  Image gem = renderGem(kind.shape, look, kind.turn(t), PLOK_SIZE, scale, SAMPLES);
  // Kind 9 has no table colour, so its outline is a fixed violet.
  const Rgba c = index < 9 ? look.colour : hex(0x503080);
  // The bad plok's outline glows like its veins; the others have a thin rim of their own colour.
  const Rgba outline =
      index == 8 ? rgb(0.95f, 0.2f, 0.2f, 0.9f) : rgb(c.r * 0.4f, c.g * 0.4f, c.b * 0.4f, 0.9f);
  Image out = finishGem(gem, outline, kind.shadow);
  // The glint flashes twice per loop, and the phase offset per kind keeps the kinds from flashing
  // in step.
  addGlint(out, 0.7f + 0.3f * std::sin(2 * PI * (2 * t + 0.13f * static_cast<float>(index))));
  return out;
}

// The hint: the resting plok breathes and lights up a bright rim.
Image hintFrame(const Image& still, Rgba colour, int frame) {
  // The pulse starts at 0 on frame 0, peaks halfway and returns to 0, so the hint strip loops.
  const float pulse = 0.5f - 0.5f * std::cos(2 * PI * static_cast<float>(frame) / HINT_FRAMES);
  Image body = zoomed(still, 1.0f + 0.08f * pulse);
  // The blurred inner silhouette thins near the edge, so 1 - alpha marks the rim below.
  Image inner = blurred(silhouette(body, rgb(1, 1, 1)), 1.6f);
  Image glow = blurred(silhouette(body, mix(colour, rgb(1, 1, 1), 0.6f)), 2.2f);
  Image out(body.w, body.h);
  // The outer glow is strengthened 1.8 times, capped at full alpha, and fades to 35% at the
  // pulse's low point.
  for (Rgba& g : glow.px) g.a = std::min(1.0f, g.a * 1.8f) * (0.35f + 0.65f * pulse);
  over(out, glow, 0, 0);
  Image lit = body;
  for (size_t i = 0; i < lit.px.size(); ++i) {
    Rgba& p = lit.px[i];
    const float rim = clamp01((1.0f - inner.px[i].a) * 2.2f) * pulse;  // near the edge
    const float lift = 1.0f + 0.3f * pulse;
    p.r = clamp01(p.r * lift + rim * 0.9f);
    p.g = clamp01(p.g * lift + rim * 0.9f);
    p.b = clamp01(p.b * lift + rim * 0.9f);
  }
  over(out, lit, 0, 0);
  return out;
}

// Frame 0 of each kind, filled by makePloks; each worker writes only its own slot, so no lock is
// taken.
std::array<Image, 10> g_stills;

}  // namespace

Rgba plokColour(int kind) {
  // Out-of-range kinds, kind 9 among them, fall back to entry 7.
  return hex(kColours[static_cast<size_t>(kind < 0 || kind > 8 ? 7 : kind)]);
}

// Valid after makePloks has returned; index 9 is the rainbow orb.
const Image& plokStill(int index) { return g_stills[static_cast<size_t>(index)]; }

Image diamondFrame(int variant, int frame, int size) {
  // Built once on first call, and the lambda below needs no capture because cut is static.
  static const Solid cut = brilliant();
  static const uint32_t colours[4] = {0xCFEFFF, 0xFF4F8A, 0x3CE07A, 0xFFC530};
  GemShape shape;
  shape.distance = [](Vec3 p) { return cut.distance({p.x, p.y - 0.15f, p.z}); };
  shape.extent = 1.12f;
  GemLook look;
  // Variants 1..4 select colours 0..3 through (variant - 1) & 3.
  look.colour = hex(colours[(variant - 1) & 3]);
  look.gloss = 140;
  look.reflect = 0.8f;
  const float t = static_cast<float>(frame) / 15.0f;
  // An eighth of a turn over the 15 frames matches the cut's eight-fold symmetry, so frame 15
  // would match frame 0.
  const Mat3 turn = rotX(0.45f) * rotY(PI / 4 * t);
  const float scale = static_cast<float>(size) * 0.5f / 1.0f;
  Image gem = renderGem(shape, look, turn, size, scale * 0.95f, 4);
  // The outline is a fifth of the body colour, with no shadow.
  return finishGem(gem, rgb(look.colour.r * 0.2f, look.colour.g * 0.2f, look.colour.b * 0.2f, 0.9f),
                   0.0f);
}

void makePloks(Output& out) {
  std::vector<std::thread> workers;
  // Ten kind workers and four diamond workers run together; they share out by reference, which is
  // safe because every thread is joined before return and Output locks its maps.
  for (int index = 0; index < 10; ++index)
    workers.emplace_back([&out, index] {
      const Kind kind = makeKind(index);
      const float scale = fittedScale(kind, index);
      std::vector<Image> frames;
      for (int f = 0; f < PLOK_FRAMES; ++f)
        frames.push_back(renderFrame(kind, index, f, PLOK_FRAMES, scale));
      g_stills[static_cast<size_t>(index)] = frames[0];
      if (index == 9) {
        // The rainbow orb gets only its animated strip, with no hint strip.
        out.tga32("data/ploks/raduga.tga", stack(frames), PLOK_FRAMES);
        return;
      }
      out.tga32("data/ploks/none/active" + std::to_string(index) + ".tga", stack(frames),
                PLOK_FRAMES);
      std::vector<Image> hints;
      for (int f = 0; f < HINT_FRAMES; ++f)
        hints.push_back(hintFrame(frames[0], kind.look.colour, f));
      out.tga32("data/ploks/help/help" + std::to_string(index) + ".tga", stack(hints), HINT_FRAMES);
    });
  for (int v = 1; v <= 4; ++v)
    workers.emplace_back([&out, v] {
      std::vector<Image> small, big;
      for (int f = 0; f < 15; ++f) {
        small.push_back(diamondFrame(v, f, 24));
        big.push_back(diamondFrame(v, f, 36));
      }
      out.tga32("data/fx/diamond_small" + std::to_string(v) + ".tga", stack(small), 15);
      out.tga32("data/fx/diamond_big" + std::to_string(v) + ".tga", stack(big), 15);
    });
  for (std::thread& w : workers) w.join();
}
