// SPDX-License-Identifier: MIT
// Episode pictures, side panels and the landscapes' files.
#include "backgrounds.h"

#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include "landscapes.h"
#include "noise.h"
#include "ploks.h"
#include "text.h"

namespace {

constexpr float PI = 3.14159265f;
// The medallion centre in picture pixels, inside the MEDAL_W x MEDAL_H picture (180 x 250).
constexpr float MCX = 90, MCY = 128;  // medallion centre
constexpr float DISC = 50;            // radius of the jewel mosaic

// Colours for one episode, each turned into a colour by hex(); metal is blended between the dark
// and light values.
struct Episode {
  uint32_t metalDark, metalLight, jewel, stone;
};
const Episode kEpisodes[6] = {
    {0x5A4A20, 0xF0D880, 0x30D0FF, 0x1A2030},  // gold, ice jewels
    {0x2A4A28, 0xB8D890, 0x30E060, 0x182018},  // green bronze, emeralds
    {0x6A3A10, 0xFFD070, 0xFF8A20, 0x281A10},  // sun gold, amber
    {0x4A5A6A, 0xE8F4FF, 0x60E8E0, 0x182430},  // pearl silver, aquamarine
    {0x4A2018, 0xE0A080, 0xFF3040, 0x200C0C},  // red iron, rubies
    {0x3A3A5A, 0xE0E0FF, 0xB060FF, 0x18142A},  // silver, amethyst
};

// Outline radius of each medallion at angle a (0 = right, y down).
float outline(int e, float a) {
  // Each shape is a radius against angle. For case 1, at a = 0 the radius is 74 / sqrt(1/0.62) ≈
  // 58; straight down (s = 1) it is 74 + 40 = 114, so a pointed bottom; straight up it stays 74.
  const float s = std::sin(a), c = std::cos(a);
  switch (e) {
    case 0: return 82;
    case 1: return 74 / std::sqrt(c * c / 0.62f + s * s) + 40 * std::pow(std::max(0.0f, s), 10.0f);
    case 2: return 70 + 16 * std::pow(std::max(0.0f, std::cos(12 * a)), 2.0f);
    case 3: return 76 + 6 * std::fabs(std::cos(6 * a)) - 10 * std::pow(std::max(0.0f, s), 6.0f);
    case 4:
      return 76 + 34 * std::pow(std::max(0.0f, s), 8.0f) - 4 * std::pow(std::max(0.0f, -s), 2.0f);
    default: return 64 + 26 * std::pow(std::max(0.0f, std::cos(4 * a)), 4.0f);
  }
}

Rgba medallionPixel(int e, int won, float x, float y) {
  const Episode& ep = kEpisodes[e];
  const float dx = x - MCX, dy = y - MCY;
  const float r = std::sqrt(dx * dx + dy * dy);
  const float a = std::atan2(dy, dx);
  // A hanging loop on top.
  const float ly = y - (MCY - outline(e, -PI / 2) - 9);
  // Negative within a ring of radius 9 and half-width 3 around that centre.
  const float loop = std::fabs(std::sqrt(dx * dx + ly * ly) - 9) - 3;
  const float edge = r - outline(e, a);
  if (edge > 0.5f && loop > 0.5f) return {};
  // A pixel outside the body but on the loop, or on the loop within 1 px inside the rim, is loop
  // metal. It is lit from above: ly = -12 gives 1.6 (clamped to 1, light) and ly = +12 gives 0
  // (dark). Its alpha comes from the loop's own edge.
  if (edge > 0.5f || (loop <= 0.5f && edge > -1)) {
    Rgba c = mix(hex(ep.metalDark), hex(ep.metalLight), clamp01(0.6f - ly / 12));
    c.a = clamp01(0.5f - loop);
    return c;
  }
  // Anti-aliased coverage of the rim: edge -0.5 gives 1, edge +0.5 gives 0.
  const float cover = clamp01(0.5f - edge);
  Rgba c;
  // The radius picks the region: metal body beyond 53, a dark groove ring from 50 to 53, a jewel
  // boss inside 13, and the jewel sectors between 13 and 50.
  if (r > DISC + 3) {
    // Metal body: a rounded bevel at the rim, a flat face lit across from the upper left, and a
    // ring of beads around the jewels.
    const float inside = -edge;
    const float nx = dx / std::max(r, 1.0f), ny = dy / std::max(r, 1.0f);
    const float toLamp = -(nx * -0.55f + ny * -0.65f);  // -1 facing the lamp, +1 away
    // The face darkens linearly along the lamp direction and is 0.6 at the centre.
    float shade = 0.6f - 0.18f * (dx * 0.55f + dy * 0.65f) / 90.0f;
    // Within 9 px of the rim, the side facing the lamp gains up to 0.4 and the far side loses it,
    // fading to nothing 9 px in.
    if (inside < 9) shade += -toLamp * 0.4f * (1 - inside / 9);
    const float beadRing = DISC + 10;
    const float beadStep = 2 * PI / 20;
    // The angle snaps to the nearest of 20 bead positions on a ring of radius 60; the distance to
    // that bead's centre decides whether the pixel lies on a bead.
    const float ba = std::round(a / beadStep) * beadStep;
    const float bx = x - (MCX + std::cos(ba) * beadRing), by = y - (MCY + std::sin(ba) * beadRing);
    const float bead = std::sqrt(bx * bx + by * by);
    if (bead < 2.6f)
      shade = 0.55f + clamp01(1 - bead / 2.6f) * 0.3f - (bx * 0.55f + by * 0.65f) / 2.6f * 0.35f;
    if (r < DISC + 4.5f) shade *= 0.55f;  // the groove around the jewels
    // Grain is sampled far faster along x than y and seeded by episode, so each medallion's grain
    // differs.
    shade += (valueNoise(x * 0.6f, y * 0.08f, static_cast<uint32_t>(e)) - 0.5f) * 0.05f;
    c = mix(hex(ep.metalDark), hex(ep.metalLight), clamp01(shade));
  } else if (r > DISC) {
    c = hex(ep.metalDark);
  } else if (r < 13) {
    // The centre boss: always a jewel.
    const float l = clamp01(0.7f - (dx + dy) / 26);
    c = mix(scaled(hex(ep.jewel), 0.4f), mix(hex(ep.jewel), rgb(1, 1, 1), 0.5f), l);
    if (r > 11.5f) c = hex(ep.metalLight);
  } else {
    const int pieces = EPISODE_LEVELS[e];
    const float sector = 2 * PI / static_cast<float>(pieces);
    // Angles are measured from the top, clockwise on screen because y points down. Adding 4π keeps
    // fmod's argument positive. With 5 pieces, each sector spans 72°; a pixel straight right gives
    // 90°, so index 1.
    const float fromTop = std::fmod(a + PI / 2 + 4 * PI, 2 * PI);
    const int index = static_cast<int>(fromTop / sector);
    const float within = fromTop - static_cast<float>(index) * sector;
    // Approximate pixel distance to the nearer sector boundary; under 1.6 px it is drawn as a
    // metal spoke.
    const float spoke = std::min(within, sector - within) * r;
    if (spoke < 1.6f) {
      c = hex(ep.metalLight);
    } else if (index < won) {
      // A cut jewel: four facets per piece (two sides of its middle line, inner and outer),
      // each lit by how it faces the lamp, with a sparkle near the rim.
      const float mid = static_cast<float>(index) * sector + sector / 2 - PI / 2;
      const float px = std::cos(mid), py = std::sin(mid);
      const float side = within < sector / 2 ? -1.0f : 1.0f;
      // Facets split into inner and outer at 0.62 of the disc radius, which is 31 px.
      const bool outerFacet = r > DISC * 0.62f;
      // Facet normal: tilted outward for the outer ring, sideways by the half.
      const float tx = px * (outerFacet ? 0.8f : 0.3f) + (-py) * side * 0.5f;
      const float ty = py * (outerFacet ? 0.8f : 0.3f) + px * side * 0.5f;
      const float facing = -(tx * -0.55f + ty * -0.65f);
      const float l = clamp01(0.55f - facing * 0.45f);
      c = mix(scaled(hex(ep.jewel), 0.45f), mix(hex(ep.jewel), rgb(1, 1, 1), 0.5f), l);
      // Facet boundaries (the 31 px circle and the sector's middle line) get a pale highlight.
      if (std::fabs(r - DISC * 0.62f) < 0.7f || std::fabs(within - sector / 2) * r < 0.6f)
        c = mix(c, rgb(1, 1, 1), 0.35f);
      const float sx = x - (MCX + px * DISC * 0.78f), sy = y - (MCY + py * DISC * 0.78f);
      // A four-pointed sparkle centred 39 px out along the sector's middle line.
      const float spark = std::exp(-(std::sqrt(std::fabs(sx)) + std::sqrt(std::fabs(sy))) * 1.4f);
      c = mix(c, rgb(1, 1, 1), clamp01(spark * 3));
    } else {
      // An empty socket: dark stone with the jewel's shape engraved.
      const float n = valueNoise(x * 0.3f, y * 0.3f, 9 + static_cast<uint32_t>(e)) * 0.1f;
      c = mix(hex(ep.stone), hex(ep.metalDark), n + 0.1f + 0.15f * smooth(4, 0, spoke));
    }
  }
  // Only the body uses the rim coverage here; the loop returned earlier with its own alpha.
  c.a = cover;
  return c;
}

Image panel(const char* title, const std::vector<const char*>& captions, const Face& face,
            const Face& big) {
  Image img = supersample(PANEL_W, PANEL_H, 2, [](float x, float y) {
    // Distance to the nearest panel edge; the outer 9 px form the brass frame.
    const float d = std::min(std::min(x, y), std::min(PANEL_W - x, PANEL_H - y));
    if (d < 9) {
      const float u = d / 9;
      const float s = 2 * u - 1;
      // Finds whether the nearest edge is the left or top one. On those edges l runs from 0.95 at
      // the outside to 0.05 inside, and the other edges are reversed, giving a bevel.
      const bool lit = (x < PANEL_W - x ? x : PANEL_W - x) < (y < PANEL_H - y ? y : PANEL_H - y)
                           ? x < PANEL_W - x
                           : y < PANEL_H - y;
      const float l = 0.5f + (lit ? -0.45f : 0.45f) * s;
      Rgba c = mix(hex(0x6B4A14), hex(0xF0C868), clamp01(l));
      const float streak = valueNoise(x * 0.1f + y * 0.1f, d, 5) * 0.12f;
      c.r += streak;
      c.g += streak;
      c.a = 1;
      return c;
    }
    const float t = y / PANEL_H;
    Rgba c = mix(hex(0x1E2450), hex(0x0E1230), t);
    // A faint engraved lattice in the glass.
    const float u = std::fmod(x + y, 24.0f), v = std::fmod(x - y + 2400.0f, 24.0f);
    const float line =
        std::max(smooth(1.2f, 0.0f, std::fabs(u - 12)), smooth(1.2f, 0.0f, std::fabs(v - 12)));
    c = mix(c, hex(0x2C3670), line * 0.35f);
    const float n = valueNoise(x * 0.05f, y * 0.05f, 7) * 0.06f;
    c.r += n;
    c.g += n;
    c.b += n * 1.4f;
    // A shadow just inside the frame, scaling from 0.6 at d = 9 to 1.0 at d = 12.
    if (d < 12) c = scaled(c, 0.6f + 0.4f * (d - 9) / 3);
    c.a = 1;
    return c;
  });
  // Title and engraved plaques: a caption above a dark recess where the game writes its value.
  const float tw = lineWidth(big, title);
  // The title is drawn first as a 70% black copy one pixel down-right, then in gold on top.
  drawLine(img, big, (PANEL_W - tw) / 2 + 1, 52, title, rgb(0, 0, 0, 0.7f));
  drawLine(img, big, (PANEL_W - tw) / 2, 51, title, hex(0xF4D488));
  // A jewel on each side of the title.
  const Image gem = diamondFrame(1, 0, 18);
  over(img, gem, static_cast<int>((PANEL_W - tw) / 2) - 24, 36);
  over(img, gem, static_cast<int>((PANEL_W + tw) / 2) + 6, 36);
  // Captions start at y = 88 and step 80 px. Each plaque is 124 px wide at x = 13, centred in the
  // 150 px panel.
  int y = 88;
  for (const char* caption : captions) {
    const float cw = lineWidth(face, caption);
    drawLine(img, face, (PANEL_W - cw) / 2, static_cast<float>(y), caption, hex(0xC8B070));
    Image plaque = supersample(124, 34, 3, [](float x, float yy) {
      const float ex = std::min(x, 124 - x), ey = std::min(yy, 34 - yy);
      const float e = std::min(ex, ey);
      Rgba c = hex(0x080A18);
      if (e < 2)
        c = (x < 124 - x && yy < 34 - yy && (ex < ey ? x < 62 : yy < 17)) ? hex(0x05060E)
                                                                          : hex(0x8A7040);
      c.a = clamp01(e + 0.5f) * 0.92f;
      return c;
    });
    over(img, plaque, 13, y + 6);
    y += 80;
  }
  return img;
}

}  // namespace

// The alpha is medallionPixel's coverage, supersampled at factor 3.
Image medallion(int episode, int won) {
  return supersample(MEDAL_W, MEDAL_H, 3,
                     [=](float x, float y) { return medallionPixel(episode, won, x, y); });
}

void makeBackgrounds(Output& out, const std::string& fontDir) {
  std::vector<std::thread> workers;
  // Eight landscapes and six episodes' medallions are each rendered on their own thread, all
  // writing through the same `out`.
  for (int which = 0; which < 8; ++which)
    workers.emplace_back([&out, which] {
      const Image scene = landscape(which);
      // Landscapes 0-5 become back1.jpg to back6.jpg; 6 is the puzzle picture and 7 the cube
      // picture.
      if (which < 6) out.jpeg("data/back/back" + std::to_string(which + 1) + ".jpg", scene, 90);
      else out.jpeg(which == 6 ? "data/back/puzzle.jpg" : "data/back/quad.jpg", scene, 90);
    });
  for (int e = 0; e < 6; ++e)
    workers.emplace_back([&out, e] {
      const std::string dir = "data/back/" + std::to_string(e + 1) + "/";
      // For episode e = 0 this writes plok00 to plok04, with won running from 0 to
      // EPISODE_LEVELS[e] - 1.
      for (int won = 0; won < EPISODE_LEVELS[e]; ++won) {
        const Image pic = medallion(e, won);
        const std::string name = "plok0" + std::to_string(won);
        // A JPEG has no alpha, so the picture is flattened onto the episode's dark metal. The
        // underscored .tga is written from the unflattened picture.
        out.jpeg(dir + name + ".jpg", flatten(pic, hex(kEpisodes[e].metalDark)), 92);
        out.grey(dir + "_" + name + ".tga", pic);
        if (won == 0) {
          // One shadow per episode, made from the first picture: a 60% black silhouette blurred by
          // 4, offset (7, 9) on a canvas 16 px wider and 18 px taller.
          Image shadow(MEDAL_W + 16, MEDAL_H + 18);
          over(shadow, blurred(silhouette(pic, rgb(0, 0, 0, 0.6f)), 4.0f), 7, 9);
          out.tga32(dir + "plok" + std::to_string(e + 1) + "shadow.tga", shadow);
        }
      }
    });
  // Every thread is joined before the panels are drawn on this thread.
  for (std::thread& w : workers) w.join();
  const Face face(fontDir + "/DejaVuSerif-Bold.ttf", 13);
  const Face big(fontDir + "/DejaVuSerif-Bold.ttf", 19);
  out.jpeg("data/back/adventure_right.jpg",
           panel("QUEST", {"LEVEL", "SCORE", "LIVES", "WANDS"}, face, big), 92);
  out.jpeg("data/back/puzzle_right.jpg", panel("PUZZLE", {"LEVEL"}, face, big), 92);
  out.jpeg("data/back/quad_right.jpg", panel("CUBE", {"LEVEL", "SCORE"}, face, big), 92);
}
