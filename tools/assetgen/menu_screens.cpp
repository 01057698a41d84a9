// SPDX-License-Identifier: MIT
// Full-screen menu pictures: the logo, the main menu, the quest map with its episode buttons and
// the frame behind the game screen. Everything is drawn in screen coordinates that the menu
// files in data/menu rely on.
#include "menu_screens.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "backgrounds.h"
#include "faces.h"
#include "menu_art.h"
#include "noise.h"
#include "ploks.h"
#include "scenery.h"
#include "text.h"

namespace {

// The night-blue room every menu stands in: a soft light in the middle, motes of light, the
// lattice of the panel glass and a brass frame around the screen.
Image backdrop(float lightX, float lightY, uint32_t seed) {
  Image img = supersample(800, 600, 1, [&](float x, float y) {
    const float r = std::hypot((x - lightX) / 560, (y - lightY) / 460);
    Rgba c = mix(hex(0x26307A), hex(0x070A1C), clamp01(r));
    const float u = std::fmod(x + y + 2400.0f, 32.0f), v = std::fmod(x - y + 2400.0f, 32.0f);
    const float line =
        std::max(smooth(1.0f, 0.0f, std::fabs(u - 16)), smooth(1.0f, 0.0f, std::fabs(v - 16)));
    c = mix(c, hex(0x3A4894), line * 0.18f * clamp01(1.2f - r));
    const float n = fbm(x * 0.01f, y * 0.01f, seed, 4) * 0.06f;
    c.r += n * 0.6f;
    c.g += n * 0.7f;
    c.b += n;
    c.a = 1;
    return c;
  });
  paintDots(img, 90, seed + 1, 20, 20, 780, 580, rgb(0.7f, 0.8f, 1.0f, 0.22f), 1.0f, 3.5f);
  paintDots(img, 40, seed + 2, 20, 20, 780, 580, rgb(1.0f, 0.85f, 0.5f, 0.25f), 0.8f, 2.2f);
  vignette(img, 0.55f);
  // The brass frame: 10 pixels, lit from the upper left.
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) {
      const int d = std::min(std::min(x, y), std::min(799 - x, 599 - y));
      if (d >= 10) continue;
      const bool lit = std::min(x, 799 - x) < std::min(y, 599 - y) ? x < 400 : y < 300;
      Rgba c = brassBevel((static_cast<float>(d) + 0.5f) / 10, lit);
      if (d == 9) c = scaled(c, 0.45f);
      img.at(x, y) = c;
    }
  return img;
}

// The title word: big gold letters of the display face with a deep edge and a gloss line.
void titleWord(Image& img, const std::string& face, int pixels, float cx, float baseline) {
  drawHeading(img, face, pixels, cx, baseline, "Ploks");
  // A glint on the top of the l.
  const Face f(face, pixels);
  const float w = lineWidth(f, "Ploks");
  const float k = static_cast<float>(pixels) / 100;
  const float sx = cx - w / 2 + lineWidth(f, "P") + 12 * k, sy = baseline - 70 * k;
  const int size = static_cast<int>(80 * k) | 1;
  const float c = static_cast<float>(size) / 2;
  Image star = supersample(size, size, 3, [&](float x, float y) {
    const float dx = std::fabs(x - c) / k, dy = std::fabs(y - c) / k;
    const float ray = std::max(std::exp(-dx / 2.2f) * std::exp(-dy / 11),
                               std::exp(-dy / 2.2f) * std::exp(-dx / 11));
    const float core = std::exp(-(dx * dx + dy * dy) / 40);
    return rgb(1.0f, 0.98f, 0.9f, clamp01(1.4f * ray + core));
  });
  over(img, star, static_cast<int>(sx - c), static_cast<int>(sy - c));
}

// A sunken glass plaque in a brass rim (the main menu's player plate, the list recess).
void plaque(Image& img, int x0, int y0, int x1, int y1, Rgba top, Rgba bottom) {
  const Image p = supersample(x1 - x0 + 8, y1 - y0 + 8, 3, [&](float x, float y) {
    const float w = static_cast<float>(x1 - x0), h = static_cast<float>(y1 - y0);
    const float d = roundRect(x, y, 4, 4, w + 4, h + 4, 10);
    if (d > 0) return rgb(0, 0, 0, clamp01(0.4f - d * 0.12f));
    const float inside = -d;
    // A sunken rim: the bottom and right sides catch the light.
    const float ex = std::min(x, w + 8 - x), ey = std::min(y, h + 8 - y);
    const bool lit = ex < ey ? x > (w + 8) / 2 : y > (h + 8) / 2;
    Rgba c = inside < 3 ? brassBevel(1 - inside / 3, lit) : mix(top, bottom, clamp01((y - 4) / h));
    if (inside >= 3) c = scaled(c, 0.7f + 0.3f * clamp01((inside - 3) / 5));
    c.a = clamp01(0.5f - d);
    return c;
  });
  over(img, p, x0 - 4, y0 - 4);
}

void jewel(Image& img, int kind, int size, int cx, int cy) {
  const Image g = resized(plokStill(kind), size, size);
  over(img, g, cx - size / 2, cy - size / 2);
}

Image logoScreen(const std::string& face) {
  Image img = backdrop(400, 250, 31);
  titleWord(img, face, 170, 400, 270);
  Image tag(800, 600);
  drawLine(tag, Face(face, 26),
           400 - lineWidth(Face(face, 26), "swap  \xB7  match  \xB7  shine") / 2, 326,
           "swap  \xB7  match  \xB7  shine", hex(0xBFD4FF));
  over(img, tag, 0, 0);
  // A gentle arc of the eight jewels.
  for (int k = 0; k < 8; ++k) {
    const float t = (static_cast<float>(k) - 3.5f) / 3.5f;
    jewel(img, k, 54, 400 + static_cast<int>(t * 210), 392 + static_cast<int>(t * t * 22));
  }
  return img;
}

Image mainMenuScreen(const std::string& face) {
  Image img = backdrop(260, 330, 47);
  titleWord(img, face, 100, 196, 142);
  Image tag(800, 600);
  const Face small(face, 19);
  drawLine(tag, small, 196 - lineWidth(small, "swap  \xB7  match  \xB7  shine") / 2, 186,
           "swap  \xB7  match  \xB7  shine", hex(0xBFD4FF));
  over(img, tag, 0, 0);
  // A pyramid of jewels in the lower left.
  const int rows[4][4] = {{2, -1, -1, -1}, {5, 0, -1, -1}, {3, 6, 1, -1}, {7, 4, 2, 5}};
  for (int r = 0; r < 4; ++r)
    for (int i = 0; i <= r; ++i) jewel(img, rows[r][i], 66, 190 + (2 * i - r) * 38, 300 + r * 64);
  // The player plate (the profile area 360..665 x 80..170) and the glass behind the buttons.
  plaque(img, 372, 88, 654, 162, hex(0x2A3678), hex(0x141A44));
  plaque(img, 374, 186, 652, 548, hex(0x161C48), hex(0x0A0E26));
  return img;
}

// The picture behind the game screen. Quest, puzzle and cube levels cover it with their scene
// and side panel, so only its 15-pixel margin shows; action levels show it whole: the night-blue
// room behind the board and a side panel like the cube's, titled for action.
Image gameFrame(const Output& out, const std::string& fontDir) {
  Image img = backdrop(325, 300, 53);
  Image side = out.picture("data/back/quad_right.jpg");
  if (side.w == 0) return img;
  // Cover the cube's title with the panel's own plain glass from 288 rows lower (the lattice repeats
  // every 24 rows), then write the new title in the panel's lettering.
  // The glass darkens downwards, so the copy is lifted by the ratio of the gradient's colours.
  const Rgba top = hex(0x1E2450), bottom = hex(0x0E1230);
  for (int y = 24; y < 66; ++y) {
    const Rgba want = mix(top, bottom, static_cast<float>(y) / PANEL_H);
    const Rgba have = mix(top, bottom, static_cast<float>(y + 288) / PANEL_H);
    for (int x = 12; x < side.w - 12; ++x) {
      const Rgba c = side.at(x, y + 288);
      side.at(x, y) = rgb(clamp01(c.r * want.r / have.r), clamp01(c.g * want.g / have.g),
                          clamp01(c.b * want.b / have.b));
    }
  }
  const Face big(fontDir + "/DejaVuSerif-Bold.ttf", 19);
  const float tw = lineWidth(big, "ACTION");
  const float left = (static_cast<float>(side.w) - tw) / 2;
  drawLine(side, big, left + 1, 52, "ACTION", rgb(0, 0, 0, 0.7f));
  drawLine(side, big, left, 51, "ACTION", hex(0xF4D488));
  const Image gem = diamondFrame(1, 0, 18);
  over(side, gem, static_cast<int>(left) - 24, 36);
  over(side, gem, static_cast<int>(left + tw) + 6, 36);
  over(img, side, 635, 15);
  return img;
}

// Episode buttons: 172 x 206, a picture (156 high) over a brass strip for the prompt text.
Image episodeButton(int e, bool finished, int state, const std::string& face) {
  static const char* names[6] = {"Crystal Cave", "Emerald Forest", "Desert Temple",
                                 "Ocean Depths", "Volcanic Forge", "Starlit Palace"};
  Image img = supersample(172, 206, 3, [&](float x, float y) {
    const float d = roundRect(x, y, 2, 2, 170, 204, 14);
    if (d > 0) return Rgba{};
    const float inside = -d;
    Rgba c;
    if (inside < 4) {
      c = brassBevel(state == 2 ? 1 - inside / 4 : inside / 4, y < 103);
      if (state == 1) c = mix(c, hex(0xFFF0B0), 0.35f);
    } else if (y > 156) {
      c = mix(hex(0x6B4A14), hex(0x2E1E06), clamp01((y - 156) / 50));
      if (y < 159) c = hex(0xE8C068);
    } else {
      const Rgba top = state == 1 ? hex(0x3A4CA8) : hex(0x26307A);
      c = mix(top, hex(0x0A0E28), clamp01(y / 156));
      if (state == 2) c = scaled(c, 0.75f);
    }
    c.a = clamp01(0.5f - d);
    return c;
  });
  const Image medal = medallion(e, finished ? EPISODE_LEVELS[e] : 0);
  const int mh = 118, mw = medal.w * mh / medal.h;
  over(img, resized(medal, mw, mh), 86 - mw / 2, 34 + (state == 2 ? 1 : 0));
  const Face f(face, 14);
  Image label(172, 206);
  const std::string name = std::to_string(e + 1) + "  " + names[e];
  drawLine(label, f, 86 - lineWidth(f, name) / 2 + 1, 25, name, rgb(0, 0, 0, 0.8f));
  drawLine(label, f, 86 - lineWidth(f, name) / 2, 24, name,
           finished ? hex(0xFFE08A) : hex(0xDDE6FF));
  over(img, label, 0, 0);
  if (finished) {
    // A gold seal with a tick in the upper right corner.
    const Image seal = supersample(34, 34, 4, [](float x, float y) {
      const float r = std::hypot(x - 17, y - 17);
      if (r > 15) return Rgba{};
      Rgba c = mix(hex(0xFFF0A0), hex(0xC07A18), clamp01((x + y) / 34));
      auto seg = [](float px, float py, float ax, float ay, float bx, float by) {
        const float ex = bx - ax, ey = by - ay;
        const float t =
            std::clamp(((px - ax) * ex + (py - ay) * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        return std::hypot(px - ax - ex * t, py - ay - ey * t);
      };
      if (std::min(seg(x, y, 10, 17, 15, 22), seg(x, y, 15, 22, 24, 11)) < 2.2f) c = hex(0x3A1A02);
      if (r > 13.5f) c = hex(0x5A3C0E);
      c.a = clamp01(15.5f - r);
      return c;
    });
    over(img, seal, 132, 112);
  }
  return img;
}

// The quest map: six pedestals joined by a golden path, with the title at the top.
Image questMap(const std::string& face) {
  Image img = backdrop(400, 300, 61);
  drawHeading(img, face, 42, 400, 54, "The Quest");
  const int px[6] = {71, 314, 557, 557, 314, 71}, py[6] = {76, 76, 76, 318, 318, 318};
  // The path: dots from one pedestal centre to the next.
  for (int e = 0; e < 5; ++e) {
    const float ax = static_cast<float>(px[e] + 86), ay = static_cast<float>(py[e] + 103);
    const float bx = static_cast<float>(px[e + 1] + 86), by = static_cast<float>(py[e + 1] + 103);
    const int steps = static_cast<int>(std::hypot(bx - ax, by - ay) / 16);
    for (int s = 1; s < steps; ++s) {
      const float t = static_cast<float>(s) / static_cast<float>(steps);
      paintGlow(img, ax + (bx - ax) * t, ay + (by - ay) * t, 4.5f, hex(0xF0C868), 0.8f);
    }
  }
  // Empty pedestals where episodes not yet open stand.
  for (int e = 0; e < 6; ++e) {
    const Image slot = supersample(172, 206, 2, [](float x, float y) {
      const float d = roundRect(x, y, 2, 2, 170, 204, 14);
      if (d > 0) return Rgba{};
      Rgba c = -d < 3 ? hex(0x4A3A20) : mix(hex(0x101638), hex(0x060818), clamp01(y / 206));
      c.a = clamp01(0.5f - d) * 0.9f;
      return c;
    });
    over(img, slot, px[e], py[e]);
    const Face f(face, 60);
    Image num(172, 206);
    const std::string n = std::to_string(e + 1);
    drawLine(num, f, 86 - lineWidth(f, n) / 2, 125, n, rgb(0.35f, 0.4f, 0.6f, 0.5f));
    over(img, num, px[e], py[e]);
  }
  return img;
}

// The player plate's light when the mouse or the keyboard focus is on it: a golden halo around
// the plate (372..654 x 88..162 on screen), transparent inside so the name still shows.
Image plateGlow(float strength) {
  return supersample(298, 90, 3, [&](float x, float y) {
    const float d = roundRect(x, y, 8, 8, 290, 82, 10);
    const float ring = std::exp(-std::pow(d / 3.0f, 2.0f));
    return rgb(1.0f, 0.86f, 0.45f, clamp01(ring * strength));
  });
}

}  // namespace

void makeMenuScreens(Output& out, const std::string& fontDir) {
  const std::string face = displayFace();
  out.jpeg("data/ui/logo.jpg", logoScreen(face), 94);
  out.jpeg("data/ui/mainmenu.jpg", mainMenuScreen(face), 94);
  out.jpeg("data/ui/questmap.jpg", questMap(face), 94);
  out.tga32("data/ui/plate_glow.tga", plateGlow(0.9f));
  out.tga32("data/ui/plate_glow_p.tga", plateGlow(0.55f));
  out.jpeg("data/ui/game_frame.jpg", gameFrame(out, fontDir), 94);
  static const char* suffix[3] = {"", "_a", "_p"};
  for (int e = 0; e < 6; ++e)
    for (int f = 0; f < 2; ++f)
      for (int s = 0; s < 3; ++s)
        out.tga32("data/ui/episode" + std::to_string(e + 1) + (f ? "_f" : "") + suffix[s] + ".tga",
                  episodeButton(e, f != 0, s, face));
}
