// SPDX-License-Identifier: MIT
// A board drawn headless in the middle of a cascade, with placeholder art made here: the static
// layer (cells and still ploks) and the overlay (selection, moving ploks) composed into one
// 800 x 600 picture, saved as board_cascade.png (and, with PLOKS_DOCS=1, copied to docs/) for a
// person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "board/board_art.h"
#include "board/simulation.h"
#include "board_fixture.h"
#include "graphics/sprite.h"
#include "platform/headless/png_writer.h"
#include "support/docs_picture.h"

namespace {

uint16_t rgb(int r, int g, int b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void put(Sprite* s, int x, int y, uint16_t c) {
  s->pixels[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 2) + static_cast<size_t>(x)] =
      c;
}

// An animated picture of `frames` frames of size x size, each pixel from paint(x, y, frame).
template <typename Paint>
Sprite* makeArt(int size, int frames, int span, bool keyed, Paint paint) {
  Sprite* s = CreateSprite(size, size * frames, "");
  s->Lock();
  for (int f = 0; f < frames; ++f)
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) put(s, x, f * size + y, paint(x, y, f));
  if (frames > 1) s->Animate(frames, span);
  s->bMask = keyed;
  return s;
}

const int KIND_RGB[11][3] = {{230, 60, 60},  {60, 200, 80},  {70, 110, 240}, {240, 210, 60},
                             {200, 90, 220}, {60, 210, 220}, {250, 140, 40}, {235, 235, 235},
                             {90, 90, 90},   {0, 0, 0},      {0, 0, 0}};

// A shaded disc with a highlight that turns with the frame.
Sprite* plokArt(int kind, int frames, int span, bool hint) {
  return makeArt(44, frames, span, true, [=](int x, int y, int f) -> uint16_t {
    double dx = x - 21.5, dy = y - 21.5, r = std::sqrt(dx * dx + dy * dy);
    if (r > 20.5) return 0;
    double a = 6.2831853 * f / frames;
    double hx = 21.5 + 9 * std::cos(a), hy = 21.5 + 9 * std::sin(a);
    double hl = std::exp(-((x - hx) * (x - hx) + (y - hy) * (y - hy)) / 30.0);
    double shade = 0.55 + 0.45 * (1.0 - r / 21.0);
    int cr, cg, cb;
    if (kind == KIND_RADUGA) {  // rainbow bands
      int band = (x + y + f) / 7 % 6;
      const int bands[6][3] = {{240, 60, 60}, {250, 160, 40}, {240, 240, 60},
                               {60, 210, 80}, {60, 120, 240}, {170, 80, 230}};
      cr = bands[band][0], cg = bands[band][1], cb = bands[band][2];
    } else {
      cr = KIND_RGB[kind][0], cg = KIND_RGB[kind][1], cb = KIND_RGB[kind][2];
    }
    if (hint) shade = std::min(1.0, shade + 0.3);
    auto ch = [&](int c) { return std::min(255, static_cast<int>(c * shade + 200 * hl) + 8); };
    return rgb(ch(cr), ch(cg), ch(cb));
  });
}

}  // namespace

TEST(BoardRender, CascadeIsDrawnIntoStaticLayerAndOverlay) {
  BoardArt art;
  art.field = makeArt(48, 1, 1, false, [](int x, int y, int) {
    bool edge = x == 0 || y == 0 || x == 47 || y == 47;
    return edge ? rgb(70, 80, 110) : rgb(36 + (x + y) / 8, 42 + (x + y) / 8, 64 + (x + y) / 6);
  });
  art.layers[0] = makeArt(48, 1, 1, true, [](int x, int y, int) -> uint16_t {
    return ((x / 6 + y / 6) % 2 == 0 && x > 1 && y > 1 && x < 46 && y < 46) ? rgb(80, 100, 150) : 0;
  });
  art.layers[1] = makeArt(48, 1, 1, true, [](int x, int y, int) -> uint16_t {
    return (x > 1 && y > 1 && x < 46 && y < 46) ? rgb(100, 120, 180) : 0;
  });
  art.layers[2] = makeArt(48, 1, 1, true, [](int x, int y, int) -> uint16_t {
    return (x < 4 || y < 4 || x > 43 || y > 43) ? rgb(240, 200, 40) : 0;
  });
  art.layers[3] = makeArt(48, 1, 1, true, [](int x, int y, int) -> uint16_t {
    return (x < 4 || y < 4 || x > 43 || y > 43) ? rgb(80, 160, 255) : 0;
  });
  for (int k = 0; k < 2; ++k) {
    art.locked[static_cast<size_t>(k)] =
        makeArt(48, 1, 1, true, [k](int x, int y, int) -> uint16_t {
          bool bar = std::abs(x - y) < 3 || (k == 1 && std::abs(x + y - 47) < 3);
          return bar && x > 4 && x < 43 ? rgb(190, 190, 200) : 0;
        });
  }
  art.select = makeArt(48, 11, 800, true, [](int x, int y, int f) -> uint16_t {
    bool edge = x < 3 || y < 3 || x > 44 || y > 44;
    return edge ? rgb(255, 230 - 10 * f, 60) : 0;
  });
  art.teleport = makeArt(48, 6, 600, true, [](int x, int y, int f) -> uint16_t {
    double r = std::hypot(x - 23.5, y - 23.5);
    return std::abs(r - (14 + f * 1.5)) < 1.5 ? rgb(60, 120, 200) : 0;
  });
  for (int k = 0; k < PLOK_ART_KINDS; ++k) {
    art.active[static_cast<size_t>(k)] = plokArt(k, 20, 500, false);
    art.help[static_cast<size_t>(k)] = plokArt(k, 15, 750, true);
  }
  art.raduga = plokArt(KIND_RADUGA, 20, 500, false);

  // A quest board with layers and locks, played until a cascade is under way.
  std::vector<std::string> rows(10, std::string(14, '.'));
  rows[0][0] = rows[0][13] = rows[9][0] = rows[9][13] = '#';
  std::vector<std::string> extra(10, std::string(14, '-'));
  extra[8] = "-11112222333344";
  extra[8].resize(14);
  extra[4] = "---L----M-----";
  LevelMap map = mapFromText(rows, extra);
  map.x0 = 64;  // 14 columns fit the screen
  map.plokAllowed = {1, 1, 1, 1, 1, 1, 0, 0, 0, 0};
  map.bonusChance = {40, 30, 0, 0, 0};
  Simulation sim;
  sim.loadLevelMap(map);
  sim.prepare(MODE_QUEST, 1, 31337);
  Board& board = sim.board();
  board.setArt(&art);
  bool cascading = false;
  for (int n = 0; n < 60 && !cascading; ++n) {
    // The lowest move that cascades (found on a copy), so that many ploks fall.
    std::vector<SimMove> moves = sim.legalMoves(false);
    ASSERT_FALSE(moves.empty());
    SimMove chosen = moves.front();
    for (auto it = moves.rbegin(); it != moves.rend(); ++it) {
      Simulation probe = sim;
      if (probe.play(*it).waves >= 2) {
        chosen = *it;
        break;
      }
    }
    sim.play(chosen, 0);  // the input only
    // Stop on a frame where ploks fall between cells and refills are half grown.
    for (int s = 0; s < 2000 && !cascading && !sim.still(); ++s) {
      sim.step();
      int falling = 0, growing = 0;
      for (int i = 0; i < board.count; ++i) {
        const Plok* p = board.plokAt(i);
        if (!p) continue;
        falling += p->state == PLOK_FALLING && p->target - p->y > 12.0f;
        growing += p->state == PLOK_APPEARING && p->width > 14.0f && p->width < 34.0f;
      }
      cascading = falling >= 3 && growing >= 2 && board.waveIndex >= 1;
    }
    if (!cascading) sim.settle();
  }
  ASSERT_TRUE(cascading);
  board.select(5, true);  // show the selection frame too

  Sprite* screen = CreateSprite(800, 600, "");
  screen->Lock();
  screen->FillRect(0, 0, 800, 600, 0xFF182030);
  board.drawCells(*screen, false);  // the static layer
  board.drawOverlay(*screen);       // and what moves this frame
  int animating = 0;
  for (int16_t id = board.firstPlok(); id != NO_PLOK; id = board.plok(id).next)
    animating += board.plok(id).animating;
  EXPECT_GT(animating, 0);
  // The field shows inside every existing cell and not in holes.
  screen->Lock();
  ASSERT_NE(screen->pixels, nullptr);
  auto shown = [&](int x, int y) {
    return screen->pixels[static_cast<size_t>(y) * static_cast<size_t>(screen->pitch / 2) +
                          static_cast<size_t>(x)];
  };
  ASSERT_FALSE(board.cells[0].exists);
  EXPECT_EQ(shown(board.x0 + 5, board.y0 + 5), rgb(0x18, 0x20, 0x30));  // a hole shows nothing
  EXPECT_EQ(shown(board.x0 + 48 + 24, board.y0), rgb(70, 80, 110));     // a cell's field edge
  ASSERT_TRUE(writePng16("board_cascade.png", screen->pixels, 800, 600, screen->pitch / 2,
                         PixelLayout::RGB565));
  copyToDocsWhenAsked("board_cascade.png", "");
}

TEST(BoardRender, BorderTilesFrameHolesAndTheOutside) {
  // Opaque tiles of distinct colours: the last tile drawn at a place is the one that shows.
  BoardArt art;
  for (int t = 0; t < 20; ++t)
    art.tiles[static_cast<size_t>(t)] =
        makeArt(48, 1, 1, false, [t](int, int, int) { return rgb(10 * t + 20, 200 - 5 * t, 100); });
  TestBoard t({"0#1", "234"});  // 3 x 2 with a hole at row 0, column 1
  Board& b = t.board;
  b.x0 = 100;
  b.y0 = 100;
  for (int i = 0; i < b.count; ++i) {
    b.cells[static_cast<size_t>(i)].x = 100 + 48 * (i % 3);
    b.cells[static_cast<size_t>(i)].y = 100 + 48 * (i / 3);
  }
  b.setArt(&art);
  Sprite* screen = CreateSprite(800, 600, "");
  screen->FillRect(0, 0, 800, 600, 0xFF000000);
  b.drawBorder(*screen);
  screen->Lock();
  auto shown = [&](int x, int y) {
    return screen->pixels[static_cast<size_t>(y) * static_cast<size_t>(screen->pitch / 2) +
                          static_cast<size_t>(x)];
  };
  auto tile = [](int n) { return rgb(10 * n + 20, 200 - 5 * n, 100); };
  EXPECT_EQ(shown(100 + 48 + 10, 100 + 10), tile(9));   // the hole: 10 5 13 8 4 14, then 9
  EXPECT_EQ(shown(100 + 48 + 10, 52 + 10), tile(1));    // above the hole: 0, then 1
  EXPECT_EQ(shown(100 + 10, 52 + 10), tile(16));        // above a cell: 17 9 16
  EXPECT_EQ(shown(52 + 10, 100 + 10), tile(13));        // left of a cell: 10 12 13
  EXPECT_EQ(shown(52 + 10, 52 + 10), tile(1));          // outer corner
  EXPECT_EQ(shown(100 + 672 + 10, 100 + 10), tile(8));  // the right line is 672 px out
  EXPECT_EQ(shown(100 + 672 + 10, 52 + 10), tile(0));
  EXPECT_EQ(shown(100 + 10, 100 + 480 + 10), tile(18));  // and the bottom line 480 px down
  EXPECT_EQ(shown(100 + 96 + 10, 100 + 48 + 10), 0);     // cells themselves get no tile
}
