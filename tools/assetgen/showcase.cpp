// SPDX-License-Identifier: MIT
// Each render is one moment of play in a different setting.
#include "showcase.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "backgrounds.h"
#include "border.h"
#include "dither.h"
#include "effects_art.h"
#include "fonts.h"
#include "noise.h"
#include "ui_art.h"

namespace {

struct Scene {
  const char* file;
  // Scene holds one moment of play to render.
  int mode;  // 0 quest, 1 puzzle, 4 cube
  int episode;
  int level;  // level within the episode (1-based)
  std::vector<const char*>
      rows;  // 9 rows of 8: '.' hole, '#' cell, '1'/'2' layers, 's' score, 'w' wand
  bool tutorial;
  bool combo;
  bool wandCursor;
  int banner = 0;  // 1 level intro, 2 puzzle solved: the screen dims under big letters
};

class Painter {
 public:
  // Holds references only, so both the game output and the screen must outlive the painter.
  Painter(const Output& game, Image& screen) : game_(game), screen_(screen) {}
  Image frame(const std::string& name, int frames, int k) const {
    const Image all = game_.picture(name);
    if (all.w == 0) return all;
    const int h = all.h / frames;
    // Treats the picture as frames stacked vertically and crops frame k wrapped modulo frames. A
    // picture of width 0 is returned uncropped.
    return crop(all, 0, h * (k % frames), all.w, h);
  }
  void draw(const std::string& name, int x, int y, int frames = 1, int k = 0) const {
    over(screen_, frame(name, frames, k), x, y);
  }
  void drawKeyed(const std::string& name, int x, int y) const {
    Image img = game_.picture(name);
    for (Rgba& c : img.px)
      if (c.r * 255 < 8 && c.g * 255 < 8 && c.b * 255 < 8) c.a = 0;
    over(screen_, img, x, y);
  }
  void add(const std::string& name, int cx, int cy, int frames = 1, int k = 0) const {
    const Image f = frame(name, frames, k);
    // Centres the frame on (cx, cy) and composites it additively rather than with over.
    addTo(screen_, f, cx - f.w / 2, cy - f.h / 2);
  }
  void centred(const std::string& name, int cx, int cy, int frames = 1, int k = 0) const {
    const Image f = frame(name, frames, k);
    over(screen_, f, cx - f.w / 2, cy - f.h / 2);
  }

 private:
  const Output& game_;
  Image& screen_;
};

Image baseScreen() {
  // Dark vertical gradient over the 800×600 screen with faint noise, and alpha forced to 1.
  return supersample(800, 600, 1, [](float x, float y) {
    Rgba c = mix(hex(0x1A1A30), hex(0x0A0A16), clamp01(y / 600));
    const float n = valueNoise(x * 0.05f, y * 0.05f, 99) * 0.05f;
    c.r += n;
    c.g += n;
    c.b += n;
    c.a = 1;
    return c;
  });
}

void drawTimeBar(Image& screen, float fill) {
  const int x0 = 268, y0 = 535;
  for (int y = 0; y < TIMEBAR_H; ++y)
    for (int x = 0; x < TIMEBAR_W; ++x) {
      const bool edge = x < 2 || y < 2 || x >= TIMEBAR_W - 2 || y >= TIMEBAR_H - 2;
      Rgba c = edge ? hex(0xB08838) : hex(0x0A0C1C);
      if (!edge && static_cast<float>(x) < fill * TIMEBAR_W) {
        // Gold 2-pixel border. Inside, the filled fraction from the left carries a green highlight
        // peaking at row 9 and falling off over about 7 rows.
        const float v = std::exp(-std::pow((static_cast<float>(y) - 9) / 7.0f, 2.0f));
        c = mix(hex(0x1A7A30), hex(0xB0FF90), v);
      }
      screen.at(x0 + x, y0 + y) = c;
    }
}

void renderScene(const Output& game, Output& docs, const Scene& s, uint32_t seed) {
  // Layers are drawn back to front: background, border, cells, ploks, effects, panel text, then
  // overlays and the cursor. Each later draw covers earlier ones.
  Image screen = baseScreen();
  Painter p(game, screen);
  const BitmapFont fStatic =
      loadBitmapFont(game, "data/fonts/fontstatic.tga", "data/fonts/fontstatic.fh");
  const BitmapFont fMenu =
      loadBitmapFont(game, "data/fonts/fontmenu.tga", "data/fonts/fontmenu.fh");
  const BitmapFont fDark =
      loadBitmapFont(game, "data/fonts/font_dark.tga", "data/fonts/font_dark.fh");
  const BitmapFont fHelp =
      loadBitmapFont(game, "data/fonts/font_help.tga", "data/fonts/font_help.fh");
  const BitmapFont fCombo = loadBitmapFont(game, "data/fonts/combo.jpg", "data/fonts/combo.fh");
  // Background picture, side panel and, in quest, the episode medallion with its shadow.
  if (s.mode == 0) {
    const int e = s.episode;
    p.draw("data/back/back" + std::to_string(e + 1) + ".jpg", 15, 15);
    const std::string dir = "data/back/" + std::to_string(e + 1) + "/";
    p.draw(dir + "plok" + std::to_string(e + 1) + "shadow.tga", EPISODE_X[e], EPISODE_Y[e]);
    // The medallion picture is chosen by level. For example, episode 0 level 3 gives
    // data/back/1/plok02.jpg.
    p.draw(dir + "plok0" + std::to_string(s.level - 1) + ".jpg", EPISODE_X[e], EPISODE_Y[e]);
    p.draw("data/back/adventure_right.jpg", 635, 15);
  } else {
    p.draw(s.mode == 1 ? "data/back/puzzle.jpg" : "data/back/quad.jpg", 15, 15);
    p.draw(s.mode == 1 ? "data/back/puzzle_right.jpg" : "data/back/quad_right.jpg", 635, 15);
  }
  BoardShape board;
  board.x0 = 250;
  board.y0 = 70;
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 8; ++c)
      board.exists[static_cast<size_t>(r * 14 + c)] = s.rows[static_cast<size_t>(r)][c] != '.';
  layBorder(board, [&](int tile, int x, int y) {
    char name[32];
    // Tile numbers are printed with two digits, so tile 7 becomes data/tiles/07.tga.
    std::snprintf(name, sizeof name, "data/tiles/%02d.tga", tile);
    p.draw(name, x, y);
  });
  Rng rng(seed);
  struct Placed {
    int r, c, kind;
  };
  std::vector<Placed> ploks;
  // Cube boards use 3 kinds, quest episodes from index 5 use 7, and everything else uses 6.
  const int kinds = s.mode == 4 ? 3 : (s.episode >= 5 ? 7 : 6);
  for (int r = 0; r < 9; ++r)
    for (int c = 0; c < 8; ++c) {
      const char cell = s.rows[static_cast<size_t>(r)][c];
      if (cell == '.') continue;
      const int x = board.x0 + c * 48, y = board.y0 + r * 48;
      p.draw("data/field.tga", x, y);
      if (cell == '1') p.draw("data/cell0.tga", x, y);
      if (cell == '2') p.draw("data/cell1.tga", x, y);
      if (cell == 's') p.draw("data/cell_score.tga", x, y);
      if (cell == 'w') p.draw("data/cell_wand.tga", x, y);
      // Draws come from one generator in cell order. A fixed seed therefore gives the same board,
      // and the extra draw in episode index 5 shifts every later kind.
      int kind = static_cast<int>(rng.next() % static_cast<uint32_t>(kinds));
      // In episode index 5 each plok has a 1-in-11 chance of becoming kind 8.
      if (s.mode == 0 && s.episode == 5 && rng.next() % 11 == 0) kind = 8;
      ploks.push_back({r, c, kind});
    }
  // Specials: a raduga, a teleport, locks, a hint, the selection and an empty cell being refilled.
  const size_t n = ploks.size();
  // Special slots are fractions of the plok count. For n = 52: raduga 17, teleport 29, hint 13,
  // lock1 22, lock2 46, selected 39, burst 35. burst = n/2 + 9 must stay below n, so a board needs
  // at least 19 cells.
  const size_t raduga = n / 3, teleport = n / 2 + 3, hint = n / 4, lock1 = n / 2 - 4, lock2 = n - 6,
               selected = n - 13;
  const size_t burst = n / 2 + 9;
  for (size_t i = 0; i < n; ++i) {
    const Placed& pl = ploks[i];
    const int cx = board.x0 + pl.c * 48 + 24, cy = board.y0 + pl.r * 48 + 24;
    if (i == burst) continue;  // matched and gone: the splash shows instead
    // Frame 7i mod 20 is used only for the raduga. The hint shows frame 7, the selected plok frame
    // 6, and the others frame 0.
    const int k = static_cast<int>((i * 7) % 20);
    if (i == raduga) p.centred("data/ploks/raduga.tga", cx, cy, 20, k);
    else if (i == hint && pl.kind < 8)
      p.centred("data/ploks/help/help" + std::to_string(pl.kind) + ".tga", cx, cy, 15, 7);
    else
      p.centred("data/ploks/none/active" + std::to_string(pl.kind) + ".tga", cx, cy, 20,
                i == selected ? 6 : 0);
    if (i == teleport) p.add("data/fx/teleport.tga", cx, cy, 6, 2);
    // Locks appear only from episode index 3 on. Puzzle and cube scenes have episode 0, so they
    // get none.
    if (i == lock1 && s.episode >= 3) p.draw("data/locked0.tga", cx - 24, cy - 24);
    if (i == lock2 && s.episode >= 3) p.draw("data/locked1.tga", cx - 24, cy - 24);
    if (i == selected) p.draw("data/select.tga", cx - 24, cy - 24, 11, 0);
  }
  // Effects around the match that just happened.
  const Placed& b = ploks[burst];
  const int bx = board.x0 + b.c * 48 + 24, by = board.y0 + b.r * 48 + 24;
  p.add("data/fx/splash.tga", bx, by, 8, 2);
  for (int k = 0; k < 7; ++k) {
    const float a = static_cast<float>(k) * 0.9f;
    // The first five sparks use the burst plok's colour, kind % 8, so kind 8 maps to spark0. The
    // last two use spark7. All seven sit on a 30×22 ellipse, 0.9 radians apart.
    p.add("data/fx/spark" + std::to_string(k < 5 ? b.kind % 8 : 7) + ".tga",
          bx + static_cast<int>(std::cos(a) * 30), by - 10 + static_cast<int>(std::sin(a) * 22), 6,
          k % 4);
  }
  drawBitmapText(screen, fDark, bx, by - 30, "+150", 0, 0, 0);
  // A bouncing diamond on its glow, and the collector with two slots filled.
  p.add("data/fx/glow.tga", 470, 470);
  // The diamond variant cycles 1-4 with the episode.
  p.centred("data/fx/diamond_big" + std::to_string(s.episode % 4 + 1) + ".tga", 470, 470, 15, 3);
  if (s.mode != 1) {
    const int slots = s.mode == 0 ? 3 + s.episode : 5;
    for (int i = 0; i < slots; ++i) {
      // The slot row is centred near x 398, shifted 32 right in quest. For example, a quest with 3
      // slots starts at 398 − 72 + 32 = 358, with 48 pixels between slots. Only the first two
      // slots are filled.
      const int x = 398 - 24 * slots + 48 * i + (s.mode == 0 ? 32 : 0);
      p.draw("data/fx/diamond_collector.jpg", x, 10);
      if (i < 2) p.draw("data/fx/diamond_collector_a.jpg", x + 18, 23);
    }
    drawTimeBar(screen, 0.62f);
  }
  // Panel values in the plaques.
  const std::string level =
      s.mode == 0 ? std::to_string(s.episode + 1) + "-" + std::to_string(s.level) : "12";
  drawBitmapText(screen, fStatic, 710, 126, level, 0, 0, 0);
  if (s.mode != 1) drawBitmapText(screen, fStatic, 710, 206, "24,350", 0, 0, 0);
  if (s.mode == 0) {
    drawBitmapText(screen, fStatic, 710, 286, "3", 0, 0, 0);
    drawBitmapText(screen, fStatic, 710, 366, "5", 0, 0, 0);
  }
  drawBitmapText(screen, fMenu, 710, 470, "Menu", s.wandCursor ? 2 : 1, 0, 0);
  drawBitmapText(screen, fMenu, 710, 510, "Hint", 1, 0, 0);
  if (s.combo) drawBitmapText(screen, fCombo, 416, 250, "Super combo!", 0, 0, 0);
  if (s.tutorial) {
    // The game stands the box beside the board, clear of its cells, and rings the cell it talks
    // about; these boards reach the panel, so it stands on their left.
    const int cellX = board.x0 + 3 * 48, cellY = board.y0 + 4 * 48;
    // Row 4, column 3 is the ringed cell. The box sits 6 pixels left of the board, vertically
    // centred on that cell.
    const int left = board.x0 - 6 - HINT_W, top = cellY + 24 - HINT_H / 2;
    p.draw("data/hint.tga", left, top);
    const char* lines[5] = {"Swap two neighbouring", "ploks to line up three",
                            "or more of one kind.", "Try the plok in the", "gold ring!"};
    for (int i = 0; i < 5; ++i)
      drawBitmapText(screen, fHelp, left + 12, top + 14 + 16 * i, lines[i], 0, -1, -1);
    const Rgba gold = hex(0xFFD860), edge = hex(0x2A1A06);
    for (int y = cellY - 1; y <= cellY + 48; ++y)
      for (int x = cellX - 1; x <= cellX + 48; ++x) {
        // inset is the distance to the nearest side of the 50×50 square around the cell. The
        // outermost pixels (inset 0) take the dark edge, the next three take gold, and the cell
        // inside is left untouched.
        const int inset = std::min(std::min(x - cellX + 1, cellX + 48 - x),
                                   std::min(y - cellY + 1, cellY + 48 - y));
        if (inset == 0) screen.at(x, y) = edge;
        else if (inset <= 3) screen.at(x, y) = gold;
      }
  }
  if (s.banner) {
    // The whole screen is dimmed to 45% before the letters go on, so they stand out.
    for (Rgba& c : screen.px) c = scaled(c, 0.45f);
    // Letters side by side, each centred on the line y = 300, a space 30 pixels.
    auto word = [&](const std::string& text, int x) {
      for (char ch : text) {
        if (ch == ' ') {
          x += 30;
          continue;
        }
        std::string name = "data/letters/";
        // Letter pictures are looked up by the lowercased character, and digits and '-' are looked
        // up the same way.
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        const Image letter = game.picture(name + ".tga");
        over(screen, letter, x, 300 - letter.h / 2);
        x += letter.w;
      }
    };
    if (s.banner == 1) {
      word("LEVEL " + std::to_string(s.episode + 1) + "-" + std::to_string(s.level), 196);
    } else {
      word("PUZZLE SOLVED", 120);
      drawBitmapText(screen, fDark, 400, 500, "Press any key to continue", 0, 0, 0);
    }
  }
  // The cursor is drawn last, so it stays above the banner and dimming.
  if (s.wandCursor) p.draw("data/magic_wand.tga", 420 - 13, 300 - 13);
  else p.draw("data/custom_cursor.jpg", 560 - 19, 180 - 19);
  docs.png(s.file, truncatedTo565(screen), false);  // at the depth the player sees
}

}  // namespace

// Every scene reads pictures already recorded in game and writes one PNG to docs.
void makeShowcase(const Output& game, Output& docs) {
  const std::vector<Scene> scenes = {
      {"render_episode1.png",
       0,
       0,
       3,
       {"..####..", ".######.", "########", "##1111##", "##1111##", "########", ".######.",
        "..####..", "........"},
       true,
       false,
       false},
      {"render_episode2.png",
       0,
       1,
       4,
       {"###..###", "########", "#112211#", "#12ss21#", "#112211#", "########", "###..###",
        "###..###", "########"},
       false,
       true,
       false},
      {"render_episode3.png",
       0,
       2,
       2,
       {"########", "#2####2#", "##.##.##", "##1111##", "##1ww1##", "##.##.##", "#2####2#",
        "########", "........"},
       false,
       false,
       true},
      {"render_episode4.png",
       0,
       3,
       6,
       {"...##...", "..####..", ".##22##.", "###ss###", "########", ".######.", "..####..",
        "...##...", "........"},
       false,
       true,
       false},
      {"render_episode5.png",
       0,
       4,
       5,
       {"##....##", "###..###", "########", "#222222#", "#2s22w2#", "########", "###..###",
        "##....##", "........"},
       false,
       false,
       false},
      {"render_episode6.png",
       0,
       5,
       8,
       {"#.#.#.#.", "########", "########", "##1221##", "##2ss2##", "##1221##", "########",
        "########", ".#.#.#.#"},
       false,
       true,
       true},
      {"render_puzzle.png",
       1,
       0,
       1,
       {"........", "........", "..####..", ".######.", ".######.", "########", "########",
        "########", "........"},
       false,
       false,
       false},
      {"render_cube.png",
       4,
       0,
       1,
       {"########", "########", "########", "###..###", "###..###", "########", "########",
        "########", "........"},
       false,
       true,
       false},
  };
  // The intro reuses scene 1 with seed 8, the same seed that scene gets in the loop, so its board
  // matches render_episode2 apart from the combo text and the banner.
  Scene intro = scenes[1];
  intro.file = "render_level_intro.png";
  intro.combo = false;
  intro.banner = 1;
  // The solved screen reuses scene 6 with seed 13, the seed 7 + 6 that scene gets, so the board is
  // identical.
  Scene solved = scenes[6];
  solved.file = "render_puzzle_solved.png";
  solved.banner = 2;
  // Every render is independent: one thread each.
  std::vector<std::thread> workers;
  uint32_t seed = 7;
  for (const Scene& s : scenes)
    workers.emplace_back([&game, &docs, &s, seed] { renderScene(game, docs, s, seed); }), ++seed;
  workers.emplace_back([&] { renderScene(game, docs, intro, 8); });
  workers.emplace_back([&] { renderScene(game, docs, solved, 13); });
  // Joining before return is required because the threads hold references to game, docs, scenes,
  // intro and solved.
  for (std::thread& w : workers) w.join();
}
