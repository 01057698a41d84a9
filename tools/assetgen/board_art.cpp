// SPDX-License-Identifier: MIT
// Board pieces. Cells are dark blue glass; the border is polished brass; layers are frosted
// glass plates; locks are steel chains with a brass padlock.
#include "board_art.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "noise.h"

namespace {

constexpr float PI = 3.14159265f;
constexpr int CELL = 48;
constexpr float BAND = 10.0f;   // brass bar width
constexpr float SHADOW = 4.0f;  // soft shadow beyond the bar
constexpr float REACH = BAND + SHADOW;

// Light from the upper left, in screen axes (x right, y down, z toward the viewer).
struct Light {
  float x = -0.55f, y = -0.65f, z = 0.52f;
};

float shadeNormal(float nx, float ny, float nz) {
  const Light l;
  const float len = std::sqrt(nx * nx + ny * ny + nz * nz);
  return (nx * l.x + ny * l.y + nz * l.z) / len;
}

// Brass bar cross-section at distance d from the cells, g = outward direction.
Rgba brass(float d, float gx, float gy, float along) {
  if (d > REACH) return {};
  if (d > BAND) {
    const float k = 1 - (d - BAND) / SHADOW;
    return rgb(0, 0, 0, 0.55f * k * k);
  }
  const float u = d / BAND;  // 0 next to the cells
  // A rounded bar with a small step down on the inside.
  const float s = 2 * u - 1;
  const float height = std::sqrt(std::max(0.0f, 1 - s * s));
  const float slope = -s / std::max(0.15f, height);
  const float nx = -slope * gx, ny = -slope * gy;
  const float diffuse = std::max(0.0f, shadeNormal(nx, ny, 1.0f));
  const float hx = nx - 0.55f, hy = ny - 0.65f, hz = 1 + 1.52f;
  const float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
  const float nl = std::sqrt(nx * nx + ny * ny + 1);
  const float shine =
      std::pow(std::max(0.0f, (-0.55f * nx - 0.65f * ny + 1.52f) / (hl * nl)), 18.0f);
  const float streak = valueNoise(along * 0.08f, d * 1.7f, 5) * 0.18f;
  Rgba base = mix(hex(0x4A2E08), hex(0xF2C458), std::pow(diffuse, 1.3f));
  base = mix(base, hex(0xFFF8E0), clamp01(shine * 1.2f));
  base.r += streak - 0.09f;
  base.g += streak - 0.09f;
  base.b += (streak - 0.09f) * 0.6f;
  if (u < 0.12f) base = scaled(base, 0.55f);  // dark seam against the glass
  base.a = 1;
  return base;
}

enum Side { LEFT, RIGHT, TOP, BOTTOM };

// Straight bar along a side, covering [from, to) along the tile.
Rgba straight(float x, float y, Side side, float from, float to) {
  float d, gx = 0, gy = 0, along;
  switch (side) {
    case LEFT:
      d = x;
      gx = 1;
      along = y;
      break;
    case RIGHT:
      d = CELL - x;
      gx = -1;
      along = y;
      break;
    case TOP:
      d = y;
      gy = 1;
      along = x;
      break;
    default:
      d = CELL - y;
      gy = -1;
      along = x;
      break;
  }
  if (along < from || along >= to) return {};
  return brass(d, gx, gy, along);
}

// Concave corner where the cells lie along two sides: a mitred join.
Rgba inner(float x, float y, bool cellRight, bool cellBelow) {
  const float dx = cellRight ? CELL - x : x;
  const float dy = cellBelow ? CELL - y : y;
  if (dx > REACH || dy > REACH) return {};
  if (dx < dy) return brass(dx, cellRight ? -1.0f : 1.0f, 0, y);
  return brass(dy, 0, cellBelow ? -1.0f : 1.0f, x);
}

// Convex corner around a cell corner at (cx, cy): a rounded turn.
Rgba outer(float x, float y, float cx, float cy) {
  const float qx = cx > 0 ? CELL - REACH : 0, qy = cy > 0 ? CELL - REACH : 0;
  if (x < qx || x >= qx + REACH || y < qy || y >= qy + REACH) return {};
  const float vx = x - cx, vy = y - cy;
  const float d = std::sqrt(vx * vx + vy * vy);
  if (d <= 0) return {};
  return brass(d, vx / d, vy / d, std::atan2(vy, vx) * 10);
}

std::function<Rgba(float, float)> tileShape(int tile) {
  const float lo = REACH, hi = CELL - REACH;
  switch (tile) {
    case 0: return [](float x, float y) { return outer(x, y, 0, CELL); };
    case 1: return [](float x, float y) { return outer(x, y, CELL, CELL); };
    case 2: return [](float x, float y) { return outer(x, y, CELL, 0); };
    case 3: return [](float x, float y) { return outer(x, y, 0, 0); };
    case 4:
      return [=](float x, float y) {
        return x < REACH && y >= hi ? inner(x, y, false, true) : Rgba{};
      };
    case 5:
      return [](float x, float y) {
        return x >= CELL - REACH && y >= CELL - REACH ? inner(x, y, true, true) : Rgba{};
      };
    case 6:
      return [](float x, float y) {
        return x >= CELL - REACH && y < REACH ? inner(x, y, true, false) : Rgba{};
      };
    case 7:
      return [](float x, float y) {
        return x < REACH && y < REACH ? inner(x, y, false, false) : Rgba{};
      };
    case 8: return [=](float x, float y) { return straight(x, y, LEFT, lo, hi); };
    case 9: return [=](float x, float y) { return straight(x, y, BOTTOM, lo, hi); };
    case 10: return [=](float x, float y) { return straight(x, y, RIGHT, lo, hi); };
    case 11: return [=](float x, float y) { return straight(x, y, TOP, lo, hi); };
    case 12: return [=](float x, float y) { return straight(x, y, RIGHT, hi, CELL); };
    case 13: return [=](float x, float y) { return straight(x, y, RIGHT, 0, lo); };
    case 14: return [=](float x, float y) { return straight(x, y, LEFT, 0, lo); };
    case 15: return [=](float x, float y) { return straight(x, y, LEFT, hi, CELL); };
    case 16: return [=](float x, float y) { return straight(x, y, BOTTOM, 0, lo); };
    case 17: return [=](float x, float y) { return straight(x, y, BOTTOM, hi, CELL); };
    case 18: return [=](float x, float y) { return straight(x, y, TOP, 0, lo); };
    default: return [=](float x, float y) { return straight(x, y, TOP, hi, CELL); };
  }
}

// Dark glass cell: deep blue with a bright upper-left bevel and a soft centre.
Rgba field(float x, float y) {
  const float cx = x - 24, cy = y - 24;
  const float r = std::sqrt(cx * cx + cy * cy) / 34;
  Rgba c = mix(hex(0x1E2A5C), hex(0x121836), clamp01(r));
  const float grain = valueNoise(x * 0.35f, y * 0.35f, 11) * 0.035f;
  c.r += grain;
  c.g += grain;
  c.b += grain * 1.5f;
  const float edge = std::min(std::min(x, y), std::min(CELL - x, CELL - y));
  if (edge < 2.5f) {
    const bool lit = (x < y) ? (x < CELL - y) : (y < CELL - x);  // left or top edge
    c = lit ? mix(c, hex(0x5A6CB0), 0.7f * (1 - edge / 2.5f))
            : mix(c, hex(0x0C1024), 0.8f * (1 - edge / 2.5f));
  }
  // Reflection streak across the upper left of the glass.
  const float streak = smooth(6, 0, std::fabs((x + y) - 26)) * smooth(40, 10, x + y) * 0.10f;
  c.r += streak;
  c.g += streak;
  c.b += streak;
  c.a = 1;
  return c;
}

// A glass plate over the cell: tint, opacity and number of bevels.
Rgba plate(float x, float y, Rgba tint, float opacity, int bevels) {
  const float d = roundRect(x, y, 2, 2, 46, 46, 6);
  if (d > 0) return {};
  const float inside = -d;
  Rgba c = tint;
  c.a = opacity;
  float bevel = 0;
  for (int b = 0; b < bevels; ++b) {
    const float at = 1.5f + static_cast<float>(b) * 6.0f;
    bevel += smooth(1.6f, 0.0f, std::fabs(inside - at));
  }
  const bool lit = (x + y) < 48;
  if (bevel > 0) {
    c = mix(c, lit ? rgb(1, 1, 1) : scaled(tint, 0.35f), clamp01(bevel) * 0.75f);
    c.a = std::max(c.a, 0.85f * clamp01(bevel));
  }
  const float frost = valueNoise(x * 0.5f, y * 0.5f, 3) * 0.12f;
  c.r += frost;
  c.g += frost;
  c.b += frost;
  const float gloss = smooth(5, 0, std::fabs(x - y * 0.35f - 10)) * smooth(30, 10, y) * 0.25f;
  c = mix(c, rgb(1, 1, 1, c.a), gloss);
  return c;
}

// A four-pointed sparkle (negative inside).
float sparkle(float x, float y, float cx, float cy, float r) {
  const float dx = std::fabs(x - cx), dy = std::fabs(y - cy);
  return std::sqrt(dx) + std::sqrt(dy) - std::sqrt(r);
}

Rgba emblemCell(float x, float y, bool wand) {
  const Rgba tint = wand ? hex(0x7A3CE0) : hex(0xE0A020);
  Rgba c = plate(x, y, tint, 0.62f, 2);
  if (c.a <= 0) return c;
  // Thin under the plok, so a jewel of the plate's own colour does not sink into it.
  const float centre = std::sqrt((x - 24) * (x - 24) + (y - 24) * (y - 24));
  c.a *= 0.4f + 0.6f * smooth(13, 21, centre);
  // Emblem in the corners (a plok covers the middle): four small sparkles.
  const float corners[4][2] = {{9, 9}, {39, 9}, {9, 39}, {39, 39}};
  for (const auto& p : corners) {
    const float s = sparkle(x, y, p[0], p[1], 5.5f);
    if (s < 0) {
      const Rgba star = wand ? hex(0xE8D8FF) : hex(0xFFF6C0);
      c = mix(c, star, smooth(0.0f, -0.5f, s));
      c.a = std::max(c.a, smooth(0.0f, -0.5f, s));
    }
  }
  return c;
}

// Steel chain links along the segment a-b; returns the link shading or transparent.
Rgba chain(float x, float y, float ax, float ay, float bx, float by) {
  const float dx = bx - ax, dy = by - ay;
  const float len = std::sqrt(dx * dx + dy * dy);
  const float ux = dx / len, uy = dy / len;
  const float along = (x - ax) * ux + (y - ay) * uy;
  const float across = -(x - ax) * uy + (y - ay) * ux;
  if (along < -4 || along > len + 4) return {};
  const float pitch = 7.0f;
  Rgba best{};
  for (int k = -1; k <= static_cast<int>(len / pitch) + 1; ++k) {
    const float c = static_cast<float>(k) * pitch + 1;
    const float lx = along - c, ly = across;
    float dist, nx, ny;
    if (k % 2 == 0) {  // face-on ring: an ellipse outline
      const float ex = lx / 5.0f, ey = ly / 3.2f;
      const float re = std::sqrt(ex * ex + ey * ey);
      dist = std::fabs(re - 0.8f) * 3.4f;
      nx = ex * (re > 0.8f ? 1.0f : -1.0f);
      ny = ey * (re > 0.8f ? 1.0f : -1.0f);
    } else {  // edge-on link: a short bar
      const float bx2 = std::max(std::fabs(lx) - 3.5f, 0.0f);
      dist = std::sqrt(bx2 * bx2 + ly * ly);
      nx = 0;
      ny = ly;
    }
    const float radius = 1.35f;
    if (dist < radius) {
      const float h = std::sqrt(1 - (dist / radius) * (dist / radius));
      const float sx = nx * ux - ny * uy, sy = nx * uy + ny * ux;  // back to screen axes
      const float l = shadeNormal(sx * (1 - h), sy * (1 - h), h + 0.2f);
      Rgba steel = mix(hex(0x3A404C), hex(0xE4EAF4), clamp01(l));
      steel.a = 1;
      best = steel;
    }
  }
  return best;
}

Rgba padlock(float x, float y) {
  const float body = roundRect(x, y, 16, 28, 32, 42, 3);
  const float sx = x - 24, sy = y - 28;
  const float ring = std::fabs(std::sqrt(sx * sx + sy * sy) - 5.5f) - 1.5f;
  if (body < 0) {
    const float l = 1 - (y - 28) / 14 * 0.6f - (x - 16) / 16 * 0.3f;
    Rgba c = mix(hex(0x7A5010), hex(0xF8D070), clamp01(l));
    const float key = roundRect(x, y, 23, 33, 25, 38, 1);
    if (key < 0) c = hex(0x2A1A06);
    if (body > -1.2f) c = scaled(c, 0.6f);
    c.a = 1;
    return c;
  }
  if (ring < 0 && sy < 0.5f) {
    Rgba c = mix(hex(0x50586A), hex(0xE0E6F0), clamp01(0.6f - sx / 8));
    c.a = 1;
    return c;
  }
  return {};
}

Image lockArt(bool heavy) {
  return supersample(CELL, CELL, 4, [heavy](float x, float y) {
    Rgba c = padlock(x, y);
    if (c.a > 0) return c;
    c = chain(x, y, 3, 3, 45, 45);
    if (heavy && c.a <= 0) c = chain(x, y, 45, 3, 3, 45);
    return c;
  });
}

// Additive swirl: a ring of light with three arms turning one third per loop.
Image teleportFrame(int frame) {
  const float phase = 2 * PI * static_cast<float>(frame) / 6.0f / 3.0f;
  return supersample(CELL, CELL, 3, [phase](float x, float y) {
    const float dx = x - 24, dy = y - 24;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = std::atan2(dy, dx);
    const float ring = std::exp(-std::pow((r - 19) / 2.2f, 2.0f));
    // The arms keep to the rim, so the plok inside stays its own colour.
    const float arms = std::pow(0.5f + 0.5f * std::sin(3 * a + r * 0.28f - phase * 3), 6.0f) *
                       smooth(23, 17, r) * smooth(12, 17, r);
    const float v = ring * (0.55f + 0.45f * std::sin(6 * a + phase * 6)) + arms * 0.8f;
    return rgb(0.35f * v, 0.8f * v, 1.0f * v + 0.25f * arms, 1);
  });
}

// Golden corner brackets that breathe.
Image selectFrame(int frame) {
  const float pulse = 0.5f + 0.5f * std::cos(2 * PI * static_cast<float>(frame) / 11.0f);
  return supersample(CELL, CELL, 4, [pulse](float x, float y) {
    const float ex = std::min(x, CELL - x), ey = std::min(y, CELL - y);
    // Distance to an L bracket of length 15 and width 3 in the nearest corner.
    const float bx = std::max(ex - 4.0f, 0.0f) + std::max(ey - 15.0f, 0.0f);
    const float by = std::max(ey - 4.0f, 0.0f) + std::max(ex - 15.0f, 0.0f);
    const float d = std::min(bx, by);
    const float edge = std::min(ex, ey);
    const float line = smooth(1.4f, 0.4f, std::fabs(edge - 2.0f)) * 0.55f;
    Rgba c = mix(hex(0xFFB020), hex(0xFFF8D0), pulse * 0.7f);
    if (d <= 0.0f && edge >= 0.5f) {
      c.a = 1;
      return c;
    }
    const float glow = std::exp(-d * d / (3.0f + 4.0f * pulse)) * (0.5f + 0.4f * pulse);
    c.a = clamp01(std::max(glow, line * (0.5f + 0.5f * pulse)));
    return c;
  });
}

// The keyboard's cell cursor: a cool rim with heavier corners and a light running round it once a
// loop. It keeps within 6 px of the cell's edge, clear of the plok's body (only a plok's empty
// corners lie there), and its colour and motion tell it from a pick's golden breathing brackets.
Image cursorFrame(int frame, int frames) {
  const float phase = static_cast<float>(frame) / static_cast<float>(frames);
  return supersample(CELL, CELL, 4, [phase](float x, float y) {
    const float depth = -roundRect(x, y, 0.5f, 0.5f, CELL - 0.5f, CELL - 0.5f, 6);
    const float ex = std::min(x, CELL - x), ey = std::min(y, CELL - y);
    const bool corner = ex < 17 && ey < 17;
    const float width = corner ? 4.5f : 2.6f;
    if (depth <= 0 || depth > width + 0.5f) return Rgba{};
    float gap = std::fabs(std::atan2(y - 24, x - 24) / (2 * PI) + 0.5f - phase);
    gap = std::min(gap, 1 - gap);
    const float run = std::exp(-gap * gap / 0.008f);
    Rgba c = mix(hex(0x40D8FF), hex(0xFFFFFF), std::max(corner ? 0.75f : 0.35f, run));
    // Dark lines on both sides keep the rim visible on light cells and light ploks.
    const Rgba dark = hex(0x06122E);
    if (depth < 1.0f) c = mix(dark, c, depth);
    if (depth > width - 0.8f) c = mix(c, dark, clamp01((depth - (width - 0.8f)) / 0.8f));
    c.a = clamp01(width + 0.5f - depth) * (corner ? 1.0f : 0.85f + 0.15f * run);
    return c;
  });
}

}  // namespace

Image tileImage(int tile) { return supersample(CELL, CELL, 4, tileShape(tile)); }

void makeBoardArt(Output& out) {
  out.tga32("data/field.tga", supersample(CELL, CELL, 4, field));
  out.tga32("data/cell0.tga", supersample(CELL, CELL, 4, [](float x, float y) {
              return plate(x, y, hex(0x8FD8FF), 0.42f, 1);
            }));
  out.tga32("data/cell1.tga", supersample(CELL, CELL, 4, [](float x, float y) {
              return plate(x, y, hex(0x5AA8F0), 0.68f, 2);
            }));
  out.tga32("data/cell_score.tga",
            supersample(CELL, CELL, 4, [](float x, float y) { return emblemCell(x, y, false); }));
  out.tga32("data/cell_wand.tga",
            supersample(CELL, CELL, 4, [](float x, float y) { return emblemCell(x, y, true); }));
  out.tga32("data/locked0.tga", lockArt(false));
  out.tga32("data/locked1.tga", lockArt(true));
  std::vector<Image> swirl, frames;
  for (int k = 0; k < 6; ++k) swirl.push_back(teleportFrame(k));
  out.tga24("data/fx/teleport.tga", stack(swirl), 6);
  // Flying pieces: the peeled plate made solid on black (only black is left out when they turn).
  struct Piece {
    const char* name;
    std::function<Rgba(float, float)> art;
  };
  const Piece pieces[4] = {
      {"data/fx/cell0.tga", [](float x, float y) { return plate(x, y, hex(0x8FD8FF), 0.42f, 1); }},
      {"data/fx/cell1.tga", [](float x, float y) { return plate(x, y, hex(0x5AA8F0), 0.68f, 2); }},
      {"data/fx/cell_score.tga", [](float x, float y) { return emblemCell(x, y, false); }},
      {"data/fx/cell_wand.tga", [](float x, float y) { return emblemCell(x, y, true); }},
  };
  for (const Piece& p : pieces)
    out.tga24(p.name, supersample(CELL, CELL, 4, [&p](float x, float y) {
                Rgba c = p.art(x, y);
                if (c.a <= 0) return c;
                const Rgba under = hex(0x1A2A50);
                Rgba solid = mix(under, c, c.a);
                solid.a = roundRect(x, y, 2, 2, 46, 46, 6) < 0 ? 1.0f : 0.0f;
                return solid;
              }));
  for (int k = 0; k < 11; ++k) frames.push_back(selectFrame(k));
  out.tga32("data/select.tga", stack(frames), 11);
  constexpr int CURSOR_FRAMES = 8;  // the game animates them over one second
  std::vector<Image> cursor;
  for (int k = 0; k < CURSOR_FRAMES; ++k) cursor.push_back(cursorFrame(k, CURSOR_FRAMES));
  out.tga32("data/cell_cursor.tga", stack(cursor), CURSOR_FRAMES);
  for (int t = 0; t < 20; ++t) {
    char name[32];
    std::snprintf(name, sizeof name, "data/tiles/%02d.tga", t);
    out.tga32(name, tileImage(t));
  }
}
