// SPDX-License-Identifier: MIT
// Interface art in the board's brass-and-glass material.
#include "ui_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "effects_art.h"
#include "ploks.h"

namespace {

// Signed distance to a polygon (negative inside).
float polygon(float x, float y, const std::vector<float>& pts) {
  // The points are x, y pairs, so n is the vertex count.
  const size_t n = pts.size() / 2;
  float best = 1e9f;
  bool inside = false;
  // j trails i, so every edge is visited once, including the closing edge from the last vertex
  // back to the first.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
    const float ex = xj - xi, ey = yj - yi;
    // Projects the point onto the edge and clamps t to the segment, so best ends up as the
    // distance to the nearest point of the outline.
    const float t = std::clamp(((x - xi) * ex + (y - yi) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    const float dx = x - xi - ex * t, dy = y - yi - ey * t;
    best = std::min(best, std::sqrt(dx * dx + dy * dy));
    // Uses the even-odd rule: each edge that crosses a ray to the right of the point flips inside;
    // the division runs only when yi and yj differ, because the first test must pass first.
    if ((yi > y) != (yj > y) && x < ex * (y - yi) / ey + xi) inside = !inside;
  }
  return inside ? -best : best;
}

// Pointer arrow with its tip at (tx, ty), `k` pixels per unit.
Image pointer(int size, float tx, float ty, float k) {
  // The outline is in unit coordinates with its tip at (0, 0); the loop scales it by k and moves
  // the tip to (tx, ty).
  std::vector<float> pts = {0, 0, 0, 23, 6, 17, 10.5f, 26, 14.5f, 24.2f, 10.2f, 15.8f, 17, 15.8f};
  for (size_t i = 0; i < pts.size(); i += 2) {
    pts[i] = tx + pts[i] * k;
    pts[i + 1] = ty + pts[i + 1] * k;
  }
  return supersample(size, size, 4, [&](float x, float y) {
    const float d = polygon(x, y, pts);
    // Past the outline band, only a glow remains, and it shows only when k is above 0.9: alpha 0.5
    // at the tip, falling to 0 at a radius of 5.
    if (d > 1.6f * k) {
      // A faint glow around the tip.
      const float r = std::sqrt((x - tx) * (x - tx) + (y - ty) * (y - ty));
      return rgb(1.0f, 0.9f, 0.5f, clamp01(0.5f - r / 10) * (k > 0.9f ? 1.0f : 0.0f));
    }
    // The band from the outline out to 1.6k is the dark edge.
    if (d > 0) return rgb(0.16f, 0.07f, 0.01f, 1);
    // Shades from light at the tip to dark along the diagonal: l is 0.9 at the tip and 0 once x +
    // y lies 27k beyond it.
    const float l = clamp01(0.9f - ((x - tx) + (y - ty)) / (30 * k));
    Rgba c = mix(hex(0xC07A18), hex(0xFFF4C0), l);
    // Lightens a strip 1.2k wide just inside the edge as a highlight.
    if (d > -1.2f * k) c = mix(c, hex(0xFFFFFF), 0.35f);
    c.a = 1;
    return c;
  });
}

Image wand() {
  return supersample(48, 48, 4, [](float x, float y) {
    // The star on the tip, centred on the hot spot (13, 13).
    const float dx = x - 13, dy = y - 13;
    const float r = std::sqrt(dx * dx + dy * dy);
    const float a = std::atan2(dy, dx);
    // The radius varies with angle: the cubed absolute cosine of 2.5a peaks five times around the
    // circle, so the points reach 10.5 and the dips go down to 5.5.
    const float star = r - (5.5f + 5.0f * std::pow(std::fabs(std::cos(a * 2.5f + 0.3f)), 3.0f));
    if (star < 0) {
      const float l = clamp01(1.1f - (dx + dy + 10) / 22);
      Rgba c = mix(hex(0xF0A020), hex(0xFFFFF0), l);
      // The outer 1.2 units of the star become a dark rim.
      if (star > -1.2f) c = hex(0x6A3A00);
      c.a = 1;
      return c;
    }
    // The shaft from the star to the lower right.
    const float u = ((x - 17) + (y - 17)) / std::sqrt(2.0f);
    const float v = ((x - 17) - (y - 17)) / std::sqrt(2.0f);
    if (u > 0 && u < 38 && std::fabs(v) < 2.8f) {
      const float l = 0.5f - v / 5;
      Rgba c = u > 32 ? mix(hex(0x8A6010), hex(0xFFE080), l) : mix(hex(0x2A0A4A), hex(0xB070FF), l);
      if (std::fabs(v) > 2.0f) c = scaled(c, 0.5f);
      c.a = 1;
      return c;
    }
    // Every other pixel gets a Gaussian glow centred on the star, with alpha 0.8 at the centre.
    const float glow = std::exp(-r * r / 90) * 0.8f;
    return rgb(1.0f, 0.95f, 0.6f, glow);
  });
}

// The card is 5 pixels smaller than the image, leaving room for the shadow offset by (3, 4).
constexpr float HINT_BODY_W = HINT_W - 5, HINT_BODY_H = HINT_H - 5;

Image hintBox() {
  // A rounded card with a soft shadow below and to the right; the game stands it beside the
  // board and rings the spot it talks about, so it has no tail.
  return supersample(HINT_W, HINT_H, 3, [](float x, float y) {
    const float d = roundRect(x, y, 1, 1, HINT_BODY_W, HINT_BODY_H, 12);
    // A d above 0.5 counts as outside the card, so those pixels can only carry the shadow.
    if (d > 0.5f) {
      const float shadow = roundRect(x - 3, y - 4, 1, 1, HINT_BODY_W, HINT_BODY_H, 12);
      // The shadow is the same card shape moved by (3, 4); it fades with distance and is cut off
      // entirely from distance 5 onward.
      return rgb(0, 0, 0, clamp01(0.35f - shadow * 0.08f) * (shadow < 5 ? 1.0f : 0.0f));
    }
    const float inside = -d;
    Rgba c = mix(hex(0xFFF9E8), hex(0xF2E2BC), clamp01(y / HINT_BODY_H));
    c.a = 0.95f;
    // The outer 3.5 pixels form a brass rim; the term (1.75 - |inside - 1.75|) peaks in the middle
    // of the rim, which gives a rounded bevel.
    if (inside < 3.5f) {
      const float l = smooth(220, 60, x + y);
      c = mix(hex(0x8A6420), hex(0xF8D880),
              clamp01(0.3f + 0.6f * l + (1.75f - std::fabs(inside - 1.75f)) * 0.2f));
      // Fades alpha over the last half pixel at the edge to smooth it.
      c.a = clamp01(d < 0 ? 1.0f : 0.5f - d);
    }
    return c;
  });
}

Image icon() {
  Image img = supersample(128, 128, 3, [](float x, float y) {
    const float d = roundRect(x, y, 4, 4, 124, 124, 22);
    if (d > 0.5f) return Rgba{};
    Rgba c = mix(hex(0x26346C), hex(0x0E1430), clamp01((x + y) / 250));
    // The outer 6 pixels of the plate form a brass ring.
    if (d > -6) c = mix(hex(0x7A5414), hex(0xF0C868), clamp01(0.5f + (64 - (x + y) / 2) / 90));
    c.a = clamp01(0.5f - d);
    return c;
  });
  // The three ploks are drawn in order, so the larger one drawn last covers the other two wherever
  // they overlap.
  over(img, resized(plokStill(5), 66, 66), 8, 52);
  over(img, resized(plokStill(0), 66, 66), 54, 54);
  over(img, resized(plokStill(2), 70, 70), 29, 8);
  return img;
}

Image collectorSlot() {
  return supersample(48, 46, 4, [](float x, float y) {
    const float cup = roundRect(x, y, 9, 2, 47, 44, 10);
    if (cup > 0.5f) return Rgba{};
    // Measured from (28, 23): a dark hole up to radius 11, a brass ring up to 13.5, and the cup
    // body beyond with a brass rim in its outer 2.5 pixels.
    const float r = std::sqrt((x - 28) * (x - 28) + (y - 23) * (y - 23));
    Rgba c;
    if (r < 11) {
      c = mix(hex(0x05060E), hex(0x1A2248), clamp01(r / 11));
    } else if (r < 13.5f) {
      c = mix(hex(0x6B4A14), hex(0xF0C868), clamp01(0.5f - (x - 28 + y - 23) / 20));
    } else {
      c = mix(hex(0x28326A), hex(0x121836), clamp01(y / 44));
      if (cup > -2.5f)
        c = mix(hex(0x6B4A14), hex(0xE8C060), clamp01(0.4f + (x < 28 ? 0.3f : -0.2f)));
    }
    c.a = clamp01(0.5f - cup);
    return c;
  });
}

Image timebarFlash() {
  return supersample(TIMEBAR_W, TIMEBAR_H, 3, [](float x, float y) {
    const float d = roundRect(x, y, 0, 0, TIMEBAR_W, TIMEBAR_H, 6);
    // A bright band centred on y = 12, where v is 1; v falls to 1/e at y = 6 and at y = 18.
    const float v = std::exp(-std::pow((y - 12) / 6.0f, 2.0f));
    Rgba c = mix(hex(0xE02808), hex(0xFFF4C0), v);
    // The outer 3 pixels get a separate red-to-orange edge.
    if (d > -3) c = mix(hex(0x7A1A04), hex(0xFFB040), clamp01(0.7f - y / 24));
    c.a = 1;
    return c;
  });
}

}  // namespace

void makeUiArt(Output& out) {
  out.tga32("data/hint.tga", hintBox());
  // The drawn cursor is 48 pixels with its tip at (19, 19), leaving room for the glow around the
  // tip.
  const Image cursor = pointer(48, 19, 19, 1.0f);
  // JPEG carries no alpha, so the colour is flattened onto a background, and the same image also
  // goes to the grey file with the underscored name.
  out.jpeg("data/custom_cursor.jpg", flatten(cursor, hex(0x2A1202)), 95);
  out.grey("data/_custom_cursor.tga", cursor);
  out.tga32("data/magic_wand.tga", wand());
  // The window cursor's hot spot (1, 1) is the same point as the arrow's tip.
  out.cursor("data/game.cur", pointer(32, 1, 1, 1.0f), 1, 1);
  out.png("data/icon.png", icon());
  const Image slot = collectorSlot();
  out.jpeg("data/fx/diamond_collector.jpg", flatten(slot, hex(0x121836)), 95);
  out.grey("data/fx/_diamond_collector.tga", slot);
  // The gem frame is shrunk to 20 x 20 for the collector and written in the same colour-plus-grey
  // pair.
  Image gem = resized(diamondFrame(1, 0, 36), 20, 20);
  out.jpeg("data/fx/diamond_collector_a.jpg", flatten(gem, hex(0x60707A)), 95);
  out.grey("data/fx/_diamond_collector_a.tga", gem);
  out.jpeg("data/timebar_n.jpg", timebarFlash(), 92);
}
