// SPDX-License-Identifier: MIT
// A whole frame drawn headless into the 800 x 600 back buffer: a JPEG background, a TGA with
// its own opacity, a colour-keyed TGA, text in a bitmap font and a rotated sprite. Every
// picture is made here, written as a file and loaded the way the game loads art. The frame is
// saved as scene.png (and, with PLOKS_DOCS=1, copied to docs/scene.png) for a person to look
// at, and pixel facts that depend on each drawing path are checked.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "graphics/draw_rotated.h"
#include "graphics/font.h"
#include "graphics/graph.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "image_test_util.h"
#include "jpeg_test_util.h"
#include "platform/headless/headless_platform.h"
#include "platform/headless/png_writer.h"
#include "platform/platform.h"
#include "shell/failure_log.h"
#include "shell/game_random.h"
#include "support/docs_picture.h"

using namespace image_test;

namespace {

constexpr int SCREEN_W = 800;
constexpr int SCREEN_H = 600;

uint8_t clampByte(double v) {
  return static_cast<uint8_t>(std::lround(std::fmin(255.0, std::fmax(0.0, v))));
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()),
             static_cast<std::streamsize>(bytes.size()));
}

// ---- Picture makers (pixels as blue, green, red[, alpha] rows, top to bottom)

// Evening sky over a board of soft tiles, with a low sun: smooth areas and hard tile edges.
std::vector<uint8_t> backgroundRgb() {
  std::vector<uint8_t> rgb;
  rgb.reserve(SCREEN_W * SCREEN_H * 3);
  for (int y = 0; y < SCREEN_H; ++y)
    for (int x = 0; x < SCREEN_W; ++x) {
      double t = y / double(SCREEN_H);
      double r = 20 + 60 * t, g = 30 + 90 * t, b = 90 + 80 * t;
      const double sx = x - 620.0, sy = y - 150.0;
      const double sun = std::exp(-(sx * sx + sy * sy) / (2 * 70.0 * 70.0));
      r += 200 * sun;
      g += 150 * sun;
      b += 40 * sun;
      if (y >= 300) {  // the board: 50-pixel tiles, alternating shades, dark grout lines
        const int col = x / 50, row = (y - 300) / 50;
        const bool light = (col + row) % 2 == 0;
        r = light ? 70 : 50;
        g = light ? 110 : 85;
        b = light ? 150 : 120;
        if (x % 50 < 2 || (y - 300) % 50 < 2) r = g = b = 25;
      }
      rgb.push_back(clampByte(r));
      rgb.push_back(clampByte(g));
      rgb.push_back(clampByte(b));
    }
  return rgb;
}

// A red plok: a shaded ball with a soft edge and a faint halo, 32-bit with opacity.
constexpr int BALL = 96;
std::vector<uint8_t> ballBgra() {
  std::vector<uint8_t> px;
  for (int y = 0; y < BALL; ++y)
    for (int x = 0; x < BALL; ++x) {
      const double dx = x + 0.5 - BALL / 2.0, dy = y + 0.5 - BALL / 2.0;
      const double d = std::sqrt(dx * dx + dy * dy);
      const double radius = 36;
      double a = 0, r = 0, g = 0, b = 0;
      if (d < radius + 1) {
        const double nz = std::sqrt(std::fmax(0.0, 1 - (d * d) / (radius * radius)));
        const double light = std::fmax(0.0, (-dx * 0.5 - dy * 0.6) / radius + nz * 0.7);
        const double highlight = std::pow(std::fmax(0.0, light), 12);
        r = 90 + 165 * light + 80 * highlight;
        g = 10 + 40 * light + 200 * highlight;
        b = 20 + 40 * light + 200 * highlight;
        a = 255 * std::fmin(1.0, radius + 1 - d);
      } else if (d < 46) {  // halo: orange, see-through
        r = 255;
        g = 160;
        b = 60;
        a = 110 * (1 - (d - radius - 1) / 9);
      }
      px.insert(px.end(), {clampByte(b), clampByte(g), clampByte(r), clampByte(a)});
    }
  return px;
}

// A green star on black: black is the colour key, so the background shows around the star.
constexpr int STAR = 96;
std::vector<uint8_t> starBgr() {
  std::vector<uint8_t> px;
  for (int y = 0; y < STAR; ++y)
    for (int x = 0; x < STAR; ++x) {
      const double dx = x + 0.5 - STAR / 2.0, dy = y + 0.5 - STAR / 2.0;
      const double angle = std::atan2(dy, dx), d = std::sqrt(dx * dx + dy * dy);
      // Five sharp points, one facing up.
      const double point = std::pow(std::fabs(std::cos(2.5 * (angle + 3.14159265 / 2))), 2.5);
      const double edge = 17 + 29 * point;
      if (d > edge) {
        px.insert(px.end(), {0, 0, 0});
        continue;
      }
      // Lit from the upper left, brighter towards the middle.
      const double light = 0.5 + 0.25 * (-dx - dy) / 46 + 0.35 * (1 - d / edge);
      const double shade = std::fmin(1.0, std::fmax(0.3, light));
      px.insert(px.end(), {clampByte(40 * shade), clampByte(230 * shade), clampByte(90 * shade)});
    }
  return px;
}

// A 64 x 64 gem tile with a border and an arrow pointing up, so its turn shows.
constexpr int TILE = 64;
std::vector<uint8_t> tileBgr() {
  std::vector<uint8_t> px;
  for (int y = 0; y < TILE; ++y)
    for (int x = 0; x < TILE; ++x) {
      uint8_t b = 200, g = 120, r = 40;  // blue face
      if (x < 4 || y < 4 || x >= TILE - 4 || y >= TILE - 4) b = 255, g = 230, r = 120;
      const int cx = x - TILE / 2;
      const bool head = y >= 12 && y < 30 && std::abs(cx) <= (y - 12);
      const bool shaft = y >= 30 && y < 52 && std::abs(cx) <= 5;
      if (head || shaft) b = 60, g = 220, r = 255;
      px.insert(px.end(), {b, g, r});
    }
  return px;
}

// ---- A bitmap font: 5 x 7 letters drawn 3 times larger with a dark outline, three glyph sets
// (white, sky blue, amber) stacked for the three text styles.
struct Letter {
  char code;
  const char* rows[7];
};
constexpr Letter LETTERS[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'G', {".####", "#....", "#....", "#.###", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
};
constexpr int SCALE = 3;
constexpr int CELL_W = 5 * SCALE + 2;  // glyph plus a one-pixel outline on each side
constexpr int LINE = 7 * SCALE + 3;    // glyph, outline above and below, one spare row
constexpr int STYLES = 3;
constexpr int LETTER_COUNT = static_cast<int>(sizeof LETTERS / sizeof LETTERS[0]);
constexpr int FONT_W = LETTER_COUNT * CELL_W;

bool letterOn(const Letter& l, int cx, int cy) {  // cell coordinates, outline included
  const int gx = cx - 1, gy = cy - 1;
  if (gx < 0 || gy < 0 || gx >= 5 * SCALE || gy >= 7 * SCALE) return false;
  return l.rows[gy / SCALE][gx / SCALE] == '#';
}

std::vector<uint8_t> fontBgra() {
  const double tint[STYLES][3] = {{255, 255, 255}, {150, 210, 255}, {255, 190, 70}};
  std::vector<uint8_t> px;
  for (int y = 0; y < STYLES * LINE; ++y)
    for (int x = 0; x < FONT_W; ++x) {
      const Letter& l = LETTERS[x / CELL_W];
      const int cx = x % CELL_W, cy = y % LINE;
      const double* t = tint[y / LINE];
      if (letterOn(l, cx, cy)) {
        const double shade = 1.0 - 0.35 * (cy - 1) / (7.0 * SCALE);  // darker towards the foot
        px.insert(px.end(),
                  {clampByte(t[2] * shade), clampByte(t[1] * shade), clampByte(t[0] * shade), 255});
        continue;
      }
      bool near = false;
      for (int oy = -1; oy <= 1; ++oy)
        for (int ox = -1; ox <= 1; ++ox) near = near || letterOn(l, cx + ox, cy + oy);
      px.insert(px.end(), {12, 8, 8, static_cast<uint8_t>(near ? 200 : 0)});
    }
  return px;
}

std::string fontDescription() {
  std::string text = "1 " + std::to_string(LINE) + " " + std::to_string(LETTER_COUNT) + "\n";
  for (int i = 0; i < LETTER_COUNT; ++i)
    text += std::to_string(int(LETTERS[i].code)) + " " + std::to_string(i * CELL_W) + " 0 0 " +
            std::to_string(CELL_W) + " 1\n";
  return text;
}

class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto fake = std::make_unique<HeadlessPlatform>();
    headless = fake.get();
    setPlatform(std::move(fake));
    failureLogSetPath("gerr.log");
    fillAngleTables();
    headless->setDesktop(1920, 1080, 32, 0x00FF00);  // a 32-bit desktop: the game uses 5-6-5
    platform().createWindow("Ploks", 0, 0, SCREEN_W, SCREEN_H);
    InitDisplay(SCREEN_W, SCREEN_H, 16, 0);
  }
  void TearDown() override {
    ShutdownDisplay();
    failureLogClose();
    setPlatform(nullptr);
  }
  static uint16_t at(Sprite* s, int x, int y) {
    s->Lock();
    return s->pixels[static_cast<size_t>(y) * static_cast<size_t>(s->pitch / 2) +
                     static_cast<size_t>(x)];
  }
  HeadlessPlatform* headless = nullptr;
};

TEST_F(SceneTest, DrawsEveryPathIntoTheBackBuffer) {
  ASSERT_NE(BackBuffer, nullptr);
  ASSERT_EQ(currentPixelFormat.gMask, 0x07E0u);
  std::filesystem::create_directories("scene");
  writeFile("scene/back.jpg", encodeJpeg(SCREEN_W, SCREEN_H, 3, backgroundRgb(), 92));
  writeFile("scene/ball.tga", tgaBytes(BALL, BALL, 32, 0x20, ballBgra()));
  writeFile("scene/star.tga", tgaBytes(STAR, STAR, 24, 0x20, starBgr()));
  writeFile("scene/tile.tga", tgaBytes(TILE, TILE, 24, 0x20, tileBgr()));
  writeFile("scene/font.tga", tgaBytes(FONT_W, STYLES * LINE, 32, 0x20, fontBgra()));
  const std::string fh = fontDescription();
  writeFile("scene/font.fh", {fh.begin(), fh.end()});

  Sprite* back = LoadSprite("SCENE\\back.jpg");
  Sprite* ball = LoadSprite("scene\\ball.tga");
  Sprite* star = LoadSprite("scene\\star.tga");
  Sprite* tile = LoadSprite("scene\\tile.tga");
  Font* font = LoadFont("scene\\font.tga");
  ASSERT_EQ(back->width, SCREEN_W);
  ASSERT_TRUE(ball->hasAlpha());
  ASSERT_TRUE(star->bMask);   // black pixels: drawn colour-keyed
  ASSERT_FALSE(back->bMask);  // a JPEG is opaque
  ASSERT_TRUE(font->hasDescription());
  EXPECT_TRUE(headless->messageBoxes().empty());

  // The frame, as the game draws one: clear, background, sprites, text, then present.
  BackBuffer->FillRect(0, 0, SCREEN_W, SCREEN_H, 0xFF000000);
  BackBuffer->Draw(0, 0, back, OP_NORMAL, 0);
  BackBuffer->Draw(110, 370, ball, OP_NORMAL, 0);
  BackBuffer->Draw(350, 370, star, OP_NORMAL, 0);
  const int rotX = 630, rotY = 418;
  DrawRotated(BackBuffer, rotX, rotY, tile, 3.14159265f / 4);  // an eighth of a turn
  DrawText(BackBuffer, font, 400, 90, "PLOKS", 0, 0, 0);
  DrawText(BackBuffer, font, 400, 140, "HEADLESS SCENE", 2, 0, 0);
  DrawText(BackBuffer, font, 158, 500, "ALPHA", 3, 0, -1);
  DrawText(BackBuffer, font, 398, 500, "KEYED", 3, 0, -1);
  DrawText(BackBuffer, font, 630, 500, "TURNED", 3, 0, -1);
  DrawText(BackBuffer, font, 20, 580, "JPEG BACKGROUND", 0, -1, 1);
  PresentFrame();

  ASSERT_EQ(headless->frameCount(), 1);
  const std::vector<uint16_t>& frame = headless->lastFrame();
  ASSERT_EQ(frame.size(), size_t{SCREEN_W} * SCREEN_H);
  auto shown = [&](int x, int y) {
    return frame[static_cast<size_t>(y) * SCREEN_W + static_cast<size_t>(x)];
  };
  ASSERT_TRUE(
      writePng16("scene.png", frame.data(), SCREEN_W, SCREEN_H, SCREEN_W, PixelLayout::RGB565));
  copyToDocsWhenAsked("scene.png", "");

  // The background came through the JPEG decoder: a light board tile near its colour.
  const uint16_t tilePixel = at(back, 25, 325);
  EXPECT_NEAR(tilePixel >> 11, 70 >> 3, 1);
  EXPECT_NEAR((tilePixel >> 5) & 63, 110 >> 2, 2);
  EXPECT_NEAR(tilePixel & 31, 150 >> 3, 1);
  EXPECT_EQ(shown(25, 325), tilePixel);

  // Keyed: the star's black corners show the background, its body shows the star.
  EXPECT_EQ(shown(350 + 2, 370 + 2), at(back, 352, 372));
  EXPECT_EQ(shown(350 + 48, 370 + 48), at(star, 48, 48));
  EXPECT_NE(at(star, 48, 48), at(back, 398, 418));

  // Alpha: clear corners show the background, the opaque centre the ball, the halo a blend.
  EXPECT_EQ(shown(110 + 1, 370 + 1), at(back, 111, 371));
  EXPECT_EQ(shown(110 + 48, 370 + 48), at(ball, 48, 48));
  const uint16_t halo = shown(110 + 48, 370 + 48 - 40);
  EXPECT_NE(halo, at(ball, 48, 8));
  EXPECT_NE(halo, at(back, 158, 378));

  // Rotated: the centre is the tile's, a point past the turned edge along a diagonal is the
  // background even though the unturned tile would cover it.
  EXPECT_EQ(shown(rotX, rotY), at(tile, 32, 40));  // the arrow's shaft
  EXPECT_EQ(shown(rotX + 26, rotY - 26), at(back, rotX + 26, rotY - 26));
  EXPECT_NE(shown(rotX, rotY - 40), at(back, rotX, rotY - 40));  // a corner now points up

  // Text: "PLOKS" is centred on 400; the P's first stroke column carries the glyph's own pixel,
  // and the outline around it blends the background darker.
  const int textLeft = 400 - TextWidth(font, "PLOKS") / 2;
  const int textTop = 90 - LINE / 2;
  EXPECT_EQ(shown(textLeft + 1, textTop + 1), at(font, 12 * CELL_W + 1, 1));  // 'P' is 13th
  EXPECT_NE(shown(textLeft, textTop + 5), at(back, textLeft, textTop + 5));
  EXPECT_EQ(shown(textLeft - 1, textTop + 5), at(back, textLeft - 1, textTop + 5));
}

}  // namespace
