// SPDX-License-Identifier: MIT
// Dialog panels with their headings, the game screen's own controls, and the small boards that
// illustrate the help pages and the tips, composed from the board's own pictures.
#include "dialog_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "effects_art.h"
#include "faces.h"
#include "menu_art.h"
#include "ploks.h"
#include "text.h"

namespace {

// One frame of a picture written earlier.
Image firstFrame(const Output& out, const std::string& name, int frames) {
  const Image all = out.picture(name);
  if (all.w == 0) return all;
  return crop(all, 0, 0, all.w, all.h / frames);
}

// A plok (0-7 kinds, 8 bad, 9 rainbow) centred in a 48-pixel cell.
void plokAt(Image& img, int index, int x, int y) {
  const Image& p = plokStill(index);
  over(img, p, x + 24 - p.w / 2, y + 24 - p.h / 2);
}

// One cell as the board draws it: the glass field, a layer plate, a plok and an overlay.
struct CellPic {
  const char* layer = nullptr;  // data/cell0.tga ...
  int plok = -1;
  const char* overlay = nullptr;  // a lock
  bool teleport = false;
};

// A small board of cells in a brass frame; `cells` row by row, `cols` wide.
Image miniBoard(const Output& out, const std::vector<CellPic>& cells, int cols) {
  const int rows = static_cast<int>(cells.size()) / cols;
  const int w = cols * 48 + 12, h = rows * 48 + 12;
  Image img = supersample(w, h, 3, [&](float x, float y) {
    const float d = roundRect(x, y, 0, 0, static_cast<float>(w), static_cast<float>(h), 8);
    if (d > 0) return Rgba{};
    Rgba c = -d < 6 ? brassBevel(-d / 6, y < static_cast<float>(h) / 2) : hex(0x0A0E26);
    c.a = clamp01(0.5f - d);
    return c;
  });
  const Image field = out.picture("data/field.tga");
  const Image teleport = firstFrame(out, "data/fx/teleport.tga", 6);
  for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
    const CellPic& c = cells[static_cast<size_t>(i)];
    const int x = 6 + (i % cols) * 48, y = 6 + (i / cols) * 48;
    over(img, field, x, y);
    if (c.layer) over(img, out.picture(c.layer), x, y);
    if (c.plok >= 0) plokAt(img, c.plok, x, y);
    if (c.teleport && teleport.w)
      addTo(img, teleport, x + 24 - teleport.w / 2, y + 24 - teleport.h / 2);
    if (c.overlay) over(img, out.picture(c.overlay), x, y);
  }
  return img;
}

// A curved two-headed arrow between two points, bowed to the right of the line from a to b,
// gold with a dark edge.
void swapArrow(Image& img, float ax, float ay, float bx, float by) {
  const float lx = bx - ax, ly = by - ay, len = std::hypot(lx, ly);
  const float nx = -ly / len, ny = lx / len;
  const float mx = (ax + bx) / 2 - nx * 20, my = (ay + by) / 2 - ny * 20;
  auto at = [&](float t) {
    return std::pair<float, float>{(1 - t) * (1 - t) * ax + 2 * t * (1 - t) * mx + t * t * bx,
                                   (1 - t) * (1 - t) * ay + 2 * t * (1 - t) * my + t * t * by};
  };
  const Image arrow = supersample(img.w, img.h, 3, [&](float x, float y) {
    float best = 1e9f;
    for (int s = 4; s <= 36; ++s) {
      const auto [px, py] = at(static_cast<float>(s) / 40);
      best = std::min(best, std::hypot(x - px, y - py) - 2.4f);
    }
    // A head at each end: a triangle along the curve's direction there.
    for (const auto& [tip, back] :
         {std::pair{at(0.0f), at(0.22f)}, std::pair{at(1.0f), at(0.78f)}}) {
      const float dx = tip.first - back.first, dy = tip.second - back.second,
                  dl = std::hypot(dx, dy);
      const float ux = dx / dl, uy = dy / dl;
      const float along = (x - back.first) * ux + (y - back.second) * uy;
      const float across = std::fabs(-(x - back.first) * uy + (y - back.second) * ux);
      const float inside = std::max(-along, across - 8.5f * (1 - along / dl));
      best = std::min(best, inside);
    }
    if (best > 3.0f) return Rgba{};
    if (best > 0.8f) return rgb(0.15f, 0.07f, 0.0f, clamp01(3.0f - best));
    return mix(hex(0xFFF6C8), hex(0xF0A020), clamp01((y - std::min(ay, by)) / 50));
  });
  over(img, arrow, 0, 0);
}

// The wand switch of the side panel: the wand and its word on a control plate; pushed in it
// glows, with no wands left it is grey.
Image hudWand(const Output& out, int state, const std::string& face) {
  Image img = controlPlate(124, 44, state, 13);
  Image wand = out.picture("data/magic_wand.tga");
  if (state == 3)
    for (Rgba& p : wand.px) {
      const float l = 0.3f * p.r + 0.55f * p.g + 0.15f * p.b;
      p = rgb(l * 0.7f, l * 0.7f, l * 0.75f, p.a);
    }
  over(img, resized(wand, 34, 34), 10, state == 2 ? 6 : 5);
  const Face f(face, 17);
  Image word(124, 44);
  const Rgba colour = state == 3 ? hex(0x9A9AA4) : state == 2 ? hex(0xFFFFFF) : hex(0xF4D488);
  drawLine(word, f, 48, 29, "Wand", rgb(0, 0, 0, 0.8f));
  drawLine(word, f, 47, 28 + (state == 2 ? 1 : 0), "Wand", colour);
  over(img, word, 0, 0);
  return img;
}

// A bar of the game screen (352 x 24, opaque): the empty groove or the full green glow.
Image gameBar(bool full) {
  return supersample(TIMEBAR_W, TIMEBAR_H, 3, [&](float x, float y) {
    const float d = roundRect(x, y, 0, 0, TIMEBAR_W, TIMEBAR_H, 6);
    Rgba c;
    if (d > -3) {
      c = mix(hex(0x5A3C0E), hex(0xF0C868), clamp01(0.75f - y / 24));
    } else if (full) {
      const float v = std::exp(-std::pow((y - 10) / 6.0f, 2.0f));
      c = mix(hex(0x1E7A34), hex(0xC8F8A8), v);
    } else {
      c = mix(hex(0x04060E), hex(0x141C44), clamp01(y / 24));
    }
    // The corners outside the rounding are the frame's dark margin, so the bar stays opaque.
    if (d > 0) c = hex(0x0A0C1C);
    c.a = 1;
    return c;
  });
}

// A heading picture for a help page: the display face centred in a transparent strip.
Image headingStrip(const std::string& face, const std::string& text, int w) {
  Image img(w, 56);
  drawHeading(img, face, 30, static_cast<float>(w) / 2, 40, text);
  return img;
}

struct Panel {
  const char* file;
  int w, h;
  const char* heading;
};

}  // namespace

void makeDialogArt(Output& out) {
  const std::string face = displayFace();
  const std::vector<Panel> panels = {
      {"panel_options", 400, 370, "Options"},
      {"panel_pause", 400, 370, "Paused"},
      {"panel_scores", 450, 500, "High Scores"},
      {"panel_players", 420, 450, "Players"},
      {"panel_name", 320, 220, "Your Name"},
      {"panel_delete", 360, 200, "Delete Player"},
      {"panel_confirm", 360, 200, "Leave the Level?"},
      {"panel_continue", 420, 200, "Welcome Back"},
      {"panel_help", 620, 520, ""},
      {"panel_result", 440, 330, "Level Complete"},
      {"panel_timeup", 420, 220, "Out of Time"},
      {"panel_gameover", 420, 220, "Game Over"},
      {"panel_winquest", 500, 260, "Quest Complete!"},
      {"panel_winpuzzle", 500, 260, "Every Puzzle Solved!"},
  };
  for (const Panel& p : panels) {
    Image img = dialogPanel(p.w, p.h, p.heading, face);
    if (std::string(p.file) == "panel_players") {
      // The recess of the player list: rows at screen (395, 190 + 25k), the panel at (300, 70).
      const Image recess = supersample(240, 212, 3, [](float x, float y) {
        const float d = roundRect(x, y, 0, 0, 240, 212, 6);
        if (d > 0) return Rgba{};
        Rgba c = -d < 2.5f ? brassBevel(1 + d / 2.5f, y > 106)
                           : mix(hex(0x34447E), hex(0x283668), y / 212);
        c.a = clamp01(0.5f - d);
        return c;
      });
      over(img, recess, 395 - 300 - 6, 190 - 70 - 6);
    }
    if (std::string(p.file) == "panel_scores") {
      // Faint bands behind the ten rows (centred on y 90 + 34i).
      for (int i = 0; i < 10; i += 2)
        for (int y = 90 + 34 * i - 16; y < 90 + 34 * i + 17; ++y)
          for (int x = 60; x < 390; ++x) img.at(x, y) = mix(img.at(x, y), hex(0x3A4A90), 0.35f);
    }
    out.tga32(std::string("data/ui/") + p.file + ".tga", img);
  }
  const Image hudPlate[4] = {controlPlate(124, 40, 0, 13), controlPlate(124, 40, 1, 13),
                             controlPlate(124, 40, 2, 13), controlPlate(124, 40, 3, 13)};
  static const char* suffix[4] = {"", "_a", "_p", "_d"};
  for (int s = 0; s < 4; ++s) {
    out.tga32(std::string("data/ui/button_hud") + suffix[s] + ".tga", hudPlate[s]);
    out.tga32(std::string("data/ui/wand") + suffix[s] + ".tga", hudWand(out, s, face));
  }
  out.jpeg("data/ui/timebar_full.jpg", gameBar(true), 94);
  out.jpeg("data/ui/timebar_empty.jpg", gameBar(false), 94);
  // The puzzle's plate behind undo and reset, and the goal plate beside the action bar.
  out.tga32("data/ui/puzzle_plate.tga", controlPlate(146, 128, 2, 12));
  {
    Image goal = controlPlate(96, 34, 2, 10);
    const Face f(face, 16);
    drawLine(goal, f, 48 - lineWidth(f, "Goal") / 2, 23, "Goal", hex(0xF4D488));
    out.tga32("data/ui/goal_plate.tga", goal);
  }
  makeIllustrations(out, face);
}

void makeIllustrations(Output& out, const std::string& face) {
  using C = CellPic;
  const char* one = "data/cell0.tga";
  const char* two = "data/cell1.tga";
  const char* score = "data/cell_score.tga";
  const char* wandCell = "data/cell_wand.tga";
  // Help pages: the swap, a quest board, a cube square, a puzzle, an action board.
  {
    Image swap =
        miniBoard(out,
                  {C{nullptr, 0}, C{nullptr, 3}, C{nullptr, 2}, C{nullptr, 3}, C{nullptr, 2},
                   C{nullptr, 3}, C{nullptr, 1}, C{nullptr, 4}, C{nullptr, 5}},
                  3);
    swapArrow(swap, 78, 28, 78, 80);
    out.tga32("data/ui/help_swap.tga", swap);
  }
  out.tga32("data/ui/help_quest.tga",
            miniBoard(out,
                      {C{one, 1}, C{one, 5}, C{two, 1}, C{nullptr, 6}, C{one, 2}, C{two, 4},
                       C{one, 6}, C{nullptr, 6}, C{one, 0}},
                      3));
  out.tga32("data/ui/help_cube.tga",
            miniBoard(out,
                      {C{nullptr, 2}, C{nullptr, 2}, C{nullptr, 5}, C{nullptr, 2}, C{nullptr, 2},
                       C{nullptr, 0}, C{nullptr, 4}, C{nullptr, 1}, C{nullptr, 3}},
                      3));
  out.tga32("data/ui/help_puzzle.tga",
            miniBoard(out,
                      {C{nullptr, -1}, C{nullptr, 4}, C{nullptr, -1}, C{nullptr, 5}, C{nullptr, 4},
                       C{nullptr, 5}, C{nullptr, 4}, C{nullptr, 5}, C{nullptr, 6}},
                      3));
  out.tga32("data/ui/help_action.tga",
            miniBoard(out,
                      {C{nullptr, 7}, C{nullptr, 1}, C{nullptr, 3}, C{nullptr, 0}, C{nullptr, 7},
                       C{nullptr, 6}, C{nullptr, 7}, C{nullptr, 2}, C{nullptr, 5}},
                      3));
  // One cell for each special, for the pages that list them.
  out.tga32("data/ui/help_single.tga", miniBoard(out, {C{one, 2}}, 1));
  out.tga32("data/ui/help_double.tga", miniBoard(out, {C{two, 6}}, 1));
  out.tga32("data/ui/help_score.tga", miniBoard(out, {C{score, -1}}, 1));
  out.tga32("data/ui/help_wandcell.tga", miniBoard(out, {C{wandCell, -1}}, 1));
  out.tga32("data/ui/help_rainbow.tga", miniBoard(out, {C{nullptr, 9}}, 1));
  out.tga32("data/ui/help_teleport.tga", miniBoard(out, {C{nullptr, 3, nullptr, true}}, 1));
  out.tga32("data/ui/help_locked.tga", miniBoard(out, {C{nullptr, 1, "data/locked1.tga"}}, 1));
  out.tga32("data/ui/help_bad.tga", miniBoard(out, {C{nullptr, 8}}, 1));
  {
    Image wand(60, 60);
    over(wand, resized(out.picture("data/magic_wand.tga"), 56, 56), 2, 2);
    out.tga32("data/ui/help_wand.tga", wand);
  }
  // The tips: a 2 x 2 board showing the special among ordinary ploks.
  const struct {
    const char* file;
    std::vector<CellPic> cells;
  } tips[] = {
      {"tip_tile", {C{one, 2}, C{one, 5}, C{nullptr, 1}, C{one, 2}}},
      {"tip_score", {C{score, -1}, C{nullptr, 4}, C{nullptr, 4}, C{score, 0}}},
      {"tip_wand", {C{wandCell, -1}, C{nullptr, 6}, C{nullptr, 2}, C{wandCell, 3}}},
      {"tip_raduga", {C{nullptr, 9}, C{nullptr, 5}, C{nullptr, 5}, C{nullptr, 1}}},
      {"tip_double", {C{two, 3}, C{one, 0}, C{two, 0}, C{two, 7}}},
      {"tip_locked",
       {C{nullptr, 4, "data/locked0.tga"}, C{nullptr, 2}, C{nullptr, 4},
        C{nullptr, 6, "data/locked1.tga"}}},
      {"tip_teleport", {C{nullptr, 1, nullptr, true}, C{nullptr, 5}, C{nullptr, 0}, C{nullptr, 1}}},
      {"tip_bad", {C{nullptr, 8}, C{one, 2}, C{nullptr, 3}, C{nullptr, 8}}},
  };
  for (const auto& t : tips)
    out.tga32(std::string("data/ui/") + t.file + ".tga", miniBoard(out, t.cells, 2));
  // Headings of the help pages and the tips, in the display face.
  const struct {
    const char* file;
    const char* text;
  } headings[] = {
      {"help_head0", "How to Play"},
      {"help_head1", "Quest"},
      {"help_head2", "Cube"},
      {"help_head3", "Puzzle"},
      {"help_head4", "Action"},
      {"help_head5", "Special Cells"},
      {"help_head6", "Special Ploks"},
      {"help_head7", "Keys and Controller"},
      {"tip_head_tile", "Marked Cells"},
      {"tip_head_score", "Score Cells"},
      {"tip_head_wand", "Wand Cells"},
      {"tip_head_raduga", "Rainbow Ploks"},
      {"tip_head_double", "Double Layers"},
      {"tip_head_locked", "Locked Ploks"},
      {"tip_head_teleport", "Teleport Ploks"},
      {"tip_head_bad", "Bad Ploks"},
  };
  for (const auto& h : headings)
    out.tga32(std::string("data/ui/") + h.file + ".tga", headingStrip(face, h.text, 420));
  // The tip panel: a dialog with a light strip where the "don't show" words are written in the
  // dark help font (at screen x 436, y 354; the panel stands at 180, 90).
  Image tip = dialogPanel(440, 370, "", face);
  const Image strip = supersample(214, 44, 3, [](float x, float y) {
    const float d = roundRect(x, y, 0, 0, 214, 44, 8);
    if (d > 0) return Rgba{};
    Rgba c = -d < 2 ? brassBevel(-d / 2, y < 22) : mix(hex(0xFFF9E8), hex(0xF2E2BC), y / 44);
    c.a = clamp01(0.5f - d);
    return c;
  });
  over(tip, strip, 390 - 180, 340 - 90);
  out.tga32("data/ui/panel_tip.tga", tip);
}
