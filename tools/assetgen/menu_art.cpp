// SPDX-License-Identifier: MIT
// The menus' material: navy glass in brass, the same as the board's side panel, with gold
// lettering in the display face. Controls are 32-bit pictures with soft edges; backgrounds are
// opaque JPEGs.
#include "menu_art.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <vector>

#include "dialog_art.h"
#include "faces.h"
#include "menu_screens.h"
#include "noise.h"
#include "ploks.h"
#include "scenery.h"
#include "text.h"

Rgba brassBevel(float t, bool lit) {
  // A rounded rim: bright where it faces the light, dark where it turns away.
  const float s = std::sin(t * 3.14159f);
  const float l = lit ? 0.35f + 0.65f * s : 0.15f + 0.35f * s;
  Rgba c = mix(hex(0x5A3C0E), hex(0xF6D478), clamp01(l));
  c.a = 1;
  return c;
}

namespace {

// The panel glass: a deep blue gradient with the engraved lattice of the side panel.
Rgba glass(float x, float y, float h, Rgba top, Rgba bottom) {
  Rgba c = mix(top, bottom, clamp01(y / h));
  const float u = std::fmod(x + y + 2400.0f, 24.0f), v = std::fmod(x - y + 2400.0f, 24.0f);
  const float line =
      std::max(smooth(1.2f, 0.0f, std::fabs(u - 12)), smooth(1.2f, 0.0f, std::fabs(v - 12)));
  c = mix(c, scaled(top, 1.45f), line * 0.25f);
  const float n = valueNoise(x * 0.05f, y * 0.05f, 7) * 0.04f;
  c.r += n;
  c.g += n;
  c.b += n * 1.4f;
  c.a = 1;
  return c;
}

// A glass plate in a brass rim with a drop shadow, inside w x h with `m` pixels of margin.
struct Plate {
  float radius = 12, rim = 3, margin = 3;
  Rgba top, bottom;     // glass
  float rimLight = 1;   // 1 polished, lower for dull
  float glow = 0;       // golden halo outside the rim
  float gloss = 0.14f;  // highlight over the upper half
  bool sunken = false;  // light from below: a pressed look
  bool grey = false;
};

Image plate(int w, int h, const Plate& p) {
  const float m = p.margin;
  return supersample(w, h, 3, [&](float x, float y) {
    // The body sits 2 pixels low: captions are drawn 4 pixels below the centre.
    const float top = m + 2, bottom = static_cast<float>(h) - m + 1;
    const float d = roundRect(x, y, m, top, static_cast<float>(w) - m, bottom, p.radius);
    if (d > 0) {
      const float sd = roundRect(x - 1, y - 1, m, top, static_cast<float>(w) - m, bottom, p.radius);
      Rgba c = rgb(0, 0, 0, clamp01(0.45f - sd * 0.18f));
      if (p.glow > 0) {
        const Rgba g = rgb(1.0f, 0.85f, 0.4f, clamp01(p.glow * (1 - d / m)));
        c = g.a > c.a ? g : c;
      }
      return c;
    }
    const float inside = -d;
    Rgba c;
    if (inside < p.rim) {
      const float t = inside / p.rim;
      const bool upperLeft = (y < (top + bottom) / 2) != p.sunken;
      c = brassBevel(p.sunken ? 1 - t : t, upperLeft);
      c = mix(scaled(c, 0.55f), c, p.rimLight);
    } else {
      const float gh = bottom - top;
      c = mix(p.top, p.bottom, clamp01((y - top) / gh));
      if (p.sunken) c = mix(p.bottom, p.top, clamp01((y - top) / gh));
      // The rim's shade on the glass and a gloss band over the upper half.
      c = scaled(c, 0.75f + 0.25f * clamp01((inside - p.rim) / 4));
      const float band =
          smooth(top + gh * 0.55f, top + gh * 0.15f, y) * smooth(top + p.rim, top + p.rim + 3, y);
      c = mix(c, hex(0xFFFFFF), band * p.gloss);
    }
    if (p.grey) {
      const float l = 0.3f * c.r + 0.55f * c.g + 0.15f * c.b;
      c = mix(c, rgb(l, l, l * 1.05f), 0.8f);
    }
    c.a = clamp01(0.5f - d);
    return c;
  });
}

// The four looks of a control: normal, under the mouse, pressed, disabled.
Plate look(int state, float radius) {
  Plate p;
  p.radius = radius;
  switch (state) {
    case 0:
      p.top = hex(0x2E3A80);
      p.bottom = hex(0x121840);
      break;
    case 1:
      p.top = hex(0x4658B8);
      p.bottom = hex(0x1E2864);
      p.glow = 0.55f;
      p.gloss = 0.2f;
      break;
    case 2:
      p.top = hex(0x283270);
      p.bottom = hex(0x0C1030);
      p.sunken = true;
      p.gloss = 0.05f;
      p.rimLight = 0.7f;
      break;
    default:
      p.top = hex(0x3A3E50);
      p.bottom = hex(0x22242E);
      p.grey = true;
      p.rimLight = 0.5f;
      p.gloss = 0.05f;
      break;
  }
  return p;
}

void writeStates(Output& out, const std::string& base, int w, int h, float radius, int states = 4) {
  static const char* suffix[4] = {"", "_a", "_p", "_d"};
  for (int s = 0; s < states; ++s)
    out.tga32("data/ui/" + base + suffix[s] + ".tga", plate(w, h, look(s, radius)));
}

// A triangle pointing up or down on a small button.
void arrowButtons(Output& out, const std::string& base, bool up) {
  static const char* suffix[4] = {"", "_a", "_p", "_d"};
  for (int s = 0; s < 4; ++s) {
    Image img = plate(36, 30, look(s, 9));
    const float cx = 18, cy = s == 2 ? 16 : 15;
    Image tri = supersample(36, 30, 4, [&](float x, float y) {
      const float dy = up ? cy + 5 - y : y - (cy - 5);  // 0 at the base, 10 at the tip
      const float half = 7 * (1 - dy / 10);
      if (dy < 0 || dy > 10 || std::fabs(x - cx) > half) return Rgba{};
      Rgba c = mix(hex(0xFFF0B0), hex(0xE0A030), clamp01((y - cy + 5) / 10));
      if (s == 3) c = hex(0x8A8A90);
      return c;
    });
    over(img, blurred(silhouette(tri, rgb(0, 0, 0, 0.8f)), 1.0f), 1, 1);
    over(img, tri, 0, 0);
    out.tga32("data/ui/" + base + suffix[s] + ".tga", img);
  }
}

Image checkBox(int state) {
  const bool checked = state == 2;
  Plate p = look(state == 2 ? 0 : state, 7);
  p.top = state == 3 ? hex(0x2A2C36) : hex(0x0A0E26);
  p.bottom = state == 3 ? hex(0x3A3E4A) : hex(0x1C2450);
  p.sunken = true;
  p.rim = 3.5f;
  Image img = plate(CHECK_SIZE, CHECK_SIZE, p);
  if (checked) {
    // A gold tick with a dark edge.
    Image tick = supersample(CHECK_SIZE, CHECK_SIZE, 4, [](float x, float y) {
      auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
        const float ex = bx - ax, ey = by - ay;
        const float t =
            std::clamp(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        return std::hypot(px - ax - ex * t, py - ay - ey * t);
      };
      const float d = std::min(seg(x, y, 9, 16, 14, 22), seg(x, y, 14, 22, 24, 9)) - 2.6f;
      if (d > 1.2f) return Rgba{};
      if (d > 0) return rgb(0.16f, 0.07f, 0.0f, clamp01(1.2f - d));
      Rgba c = mix(hex(0xFFF6C8), hex(0xE8A028), clamp01((y - 8) / 15));
      return c;
    });
    over(img, tick, 0, 0);
  }
  return img;
}

// A groove: empty (dark) or full (a golden glow), rounded at the ends.
Image groove(int w, int h, bool full) {
  return supersample(w, h, 3, [&](float x, float y) {
    const float r = static_cast<float>(h) / 2;
    const float d = roundRect(x, y, 0, 0, static_cast<float>(w), static_cast<float>(h), r);
    if (d > 0) return Rgba{};
    const float inside = -d;
    Rgba c;
    if (inside < 2) {
      c = brassBevel(1 - inside / 2, y > r);
    } else if (full) {
      const float v = std::exp(-std::pow((y - r * 0.8f) / (r * 0.6f), 2.0f));
      c = mix(hex(0xB85A08), hex(0xFFF0A0), v);
    } else {
      c = mix(hex(0x04060E), hex(0x1A2250), clamp01(y / static_cast<float>(h)));
    }
    c.a = clamp01(0.5f - d);
    return c;
  });
}

// The slider knob: a brass bead holding a blue jewel.
Image knob(int state) {
  const float k = state == 1 ? 1.15f : state == 2 ? 0.8f : 1.0f;
  Image img = supersample(KNOB_SIZE, KNOB_SIZE, 4, [&](float x, float y) {
    const float cx = KNOB_SIZE / 2.0f, cy = KNOB_SIZE / 2.0f;
    const float r = std::hypot(x - cx, y - cy);
    if (r > 12.5f) {
      const float s = std::hypot(x - cx - 1, y - cy - 2);
      return rgb(0, 0, 0, clamp01((13.5f - s) * 0.3f));
    }
    Rgba c;
    if (r > 7) {
      const float l = 0.5f - ((x - cx) + (y - cy)) / 30;
      c = mix(hex(0x5A3C0E), hex(0xFFE28A),
              clamp01(l + 0.25f * std::sin((r - 7) / 5.5f * 3.14159f)));
    } else {
      const float l = clamp01(1 - std::hypot(x - cx + 2.5f, y - cy + 2.5f) / 7);
      c = mix(hex(0x10307A), hex(0x9AD8FF), l);
    }
    c = scaled(c, k);
    c.a = clamp01(12.5f + 0.5f - r);
    return c;
  });
  return img;
}

}  // namespace

Image controlPlate(int w, int h, int state, float radius) {
  return plate(w, h, look(state, radius));
}

void drawHeading(Image& img, const std::string& faceFile, int pixels, float cx, float baseline,
                 const std::string& text, bool light) {
  const Face face(faceFile, pixels);
  const float w = lineWidth(face, text);
  Image layer(img.w, img.h);
  drawLine(layer, face, cx - w / 2, baseline, text, rgb(1, 1, 1));
  // Dark edge and shadow under a gold (or deep blue) gradient.
  const Rgba edge = light ? hex(0x2A1402) : hex(0xFFF8E4);
  Image outline = blurred(silhouette(layer, edge), std::max(1.0f, static_cast<float>(pixels) / 22));
  for (Rgba& p : outline.px) p.a = clamp01(p.a * 3.0f);
  over(img, blurred(silhouette(layer, rgb(0, 0, 0, light ? 0.6f : 0.2f)), 2.0f), 2, 3);
  over(img, outline, 0, 0);
  const float top = baseline - static_cast<float>(pixels) * 0.72f;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      Rgba& p = layer.at(x, y);
      if (p.a <= 0) continue;
      const float t = clamp01((static_cast<float>(y) - top) / (baseline - top));
      Rgba c = light ? mix(hex(0xFFF6CC), hex(0xE8A430), t) : mix(hex(0x2A3A7A), hex(0x101838), t);
      c.a = p.a;
      p = c;
    }
  over(img, layer, 0, 0);
}

Image dialogPanel(int w, int h, const std::string& heading, const std::string& faceFile) {
  const float m = 8;
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  Image img = supersample(w, h, 2, [&](float x, float y) {
    const float d = roundRect(x, y, m, m - 2, fw - m, fh - m - 2, 16);
    if (d > 0) {
      const float sd = roundRect(x - 2, y - 4, m, m - 2, fw - m, fh - m - 2, 16);
      return rgb(0, 0, 0, clamp01(0.55f - sd * 0.09f) * (sd < 7 ? 1.0f : 0.0f));
    }
    const float inside = -d;
    Rgba c;
    if (inside < 8) {
      // The top and left sides face the light, the bottom and right turn away.
      const float ex = std::min(x, fw - x), ey = std::min(y, fh - y);
      const bool lit = ex < ey ? x < fw / 2 : y < fh / 2;
      c = brassBevel(inside / 8, lit);
      const float streak = valueNoise(x * 0.1f + y * 0.1f, inside, 5) * 0.1f;
      c.r += streak;
      c.g += streak;
      if (inside > 6.5f) c = scaled(c, 0.6f);
    } else {
      c = glass(x, y, fh, hex(0x1E2656), hex(0x0C1030));
      c = scaled(c, 0.6f + 0.4f * clamp01((inside - 8) / 5));
    }
    c.a = clamp01(0.5f - d);
    return c;
  });
  if (!heading.empty()) {
    drawHeading(img, faceFile, 30, fw / 2, 52, heading);
    // A brass rule under the heading with a jewel at each end.
    for (int x = 40; x < w - 40; ++x) {
      Rgba& a = img.at(x, 66);
      Rgba& b = img.at(x, 67);
      const float fade =
          clamp01(std::min(static_cast<float>(x - 40), static_cast<float>(w - 40 - x)) / 40);
      a = mix(a, hex(0xE8C068), fade * 0.9f);
      b = mix(b, hex(0x3A2408), fade * 0.9f);
    }
    const Image gem = resized(plokStill(5), 16, 16);
    over(img, gem, 30, 59);
    over(img, gem, w - 46, 59);
  }
  return img;
}

void makeMenuArt(Output& out) {
  writeStates(out, "button", BUTTON_W, BUTTON_H, 14);
  writeStates(out, "button_small", 124, 40, 13);
  writeStates(out, "button_wide", WIDE_W, WIDE_H, 16);
  arrowButtons(out, "arrow_up", true);
  arrowButtons(out, "arrow_down", false);
  static const char* suffix[4] = {"", "_a", "_p", "_d"};
  for (int s = 0; s < 4; ++s)
    out.tga32(std::string("data/ui/check") + suffix[s] + ".tga", checkBox(s));
  out.tga32("data/ui/slider_full.tga", groove(SLIDER_W, SLIDER_H, true));
  out.tga32("data/ui/slider_empty.tga", groove(SLIDER_W, SLIDER_H, false));
  out.tga32("data/ui/loading_full.tga", groove(320, 18, true));
  out.tga32("data/ui/loading_empty.tga", groove(320, 18, false));
  for (int s = 0; s < 3; ++s) out.tga32(std::string("data/ui/knob") + suffix[s] + ".tga", knob(s));
  // The name field: a sunken strip the edit control writes into.
  Plate field = look(0, 10);
  field.top = hex(0x060A1E);
  field.bottom = hex(0x1A2252);
  field.sunken = true;
  out.tga32("data/ui/editframe.tga", plate(250, 44, field));
}

void makeMenus(Output& out, const std::string& fontDir) {
  std::thread screens([&] { makeMenuScreens(out, fontDir); });
  std::thread dialogs([&] { makeDialogArt(out); });
  makeMenuArt(out);
  screens.join();
  dialogs.join();
}
