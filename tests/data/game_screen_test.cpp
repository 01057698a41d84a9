// SPDX-License-Identifier: MIT
// One game screen drawn by the game's own renderer from the generated files: background, side
// panel, episode picture, border, cells, layers, jewels, overlays and text. The frame is saved
// as game_screen.png in the test's working folder for a person to look at.
#include <gtest/gtest.h>

#include <string>

#include "content_fixture.h"
#include "graphics/font.h"
#include "platform/headless/png_writer.h"

namespace {

constexpr int X0 = 250, Y0 = 70, COLS = 8, ROWS = 9;

Sprite* art(const char* name) {
  Sprite* s = LoadSprite(name);
  EXPECT_GT(s->width, 0) << name;
  return s;
}

Sprite* tile(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "data\\tiles\\%02d.tga", n);
  return art(name);
}

int red(uint16_t px) { return (px >> 11) << 3; }
int green(uint16_t px) { return ((px >> 5) & 63) << 2; }
int blue(uint16_t px) { return (px & 31) << 3; }

}  // namespace

TEST_F(ContentTest, GameRendererShowsABoardAsDesigned) {
  headless->setDesktop(1920, 1080, 32, 0x00FF00);
  InitDisplay(800, 600, 16, 0);
  ASSERT_NE(BackBuffer, nullptr);
  Sprite* screen = BackBuffer;
  screen->FillRect(0, 0, 800, 600, 0xFF101020);
  screen->Draw(15, 15, art("data\\BACK\\back4.jpg"), OP_NORMAL, 0);
  screen->Draw(5, 158, art("data\\BACK\\4\\plok4shadow.tga"), OP_NORMAL, 0);
  screen->Draw(5, 158, art("data\\BACK\\4\\plok03.jpg"), OP_NORMAL, 0);
  screen->Draw(635, 15, art("DATA\\BACK\\adventure_right.jpg"), OP_NORMAL, 0);
  // A rectangular board's frame: the rows above and below, the side columns, the corners.
  for (int c = 0; c < COLS; ++c)
    for (int t : {17, 9, 16}) screen->Draw(X0 + 48 * c, Y0 - 48, tile(t), OP_NORMAL, 0);
  for (int c = 0; c < COLS; ++c)
    for (int t : {19, 11, 18}) screen->Draw(X0 + 48 * c, Y0 + 48 * ROWS, tile(t), OP_NORMAL, 0);
  for (int r = 0; r < ROWS; ++r) {
    for (int t : {10, 12, 13}) screen->Draw(X0 - 48, Y0 + 48 * r, tile(t), OP_NORMAL, 0);
    for (int t : {14, 15, 8}) screen->Draw(X0 + 48 * COLS, Y0 + 48 * r, tile(t), OP_NORMAL, 0);
  }
  screen->Draw(X0 - 48, Y0 - 48, tile(1), OP_NORMAL, 0);
  screen->Draw(X0 + 48 * COLS, Y0 - 48, tile(0), OP_NORMAL, 0);
  screen->Draw(X0 - 48, Y0 + 48 * ROWS, tile(2), OP_NORMAL, 0);
  screen->Draw(X0 + 48 * COLS, Y0 + 48 * ROWS, tile(3), OP_NORMAL, 0);
  // Cells, layers and jewels of every kind; a lock, a teleport and the selection frame.
  Sprite* field = art("data\\field.tga");
  const char* layers[4] = {"data\\cell0.tga", "data\\cell1.tga", "data\\cell_score.tga",
                           "data\\cell_wand.tga"};
  for (int r = 0; r < ROWS; ++r)
    for (int c = 0; c < COLS; ++c) {
      const int x = X0 + 48 * c, y = Y0 + 48 * r;
      screen->Draw(x, y, field, OP_NORMAL, 0);
      if (r >= 3 && r <= 5 && c >= 2 && c <= 5)
        screen->Draw(x, y, art(layers[(r + c) % 4]), OP_NORMAL, 0);
      const int kind = (r * 3 + c * 5) % 10;
      std::string name = kind == 9 ? "data\\Ploks\\raduga.tga"
                                   : "data\\ploks\\NONE\\active" + std::to_string(kind) + ".tga";
      Sprite* plok = art(name.c_str());
      plok->Animate(20, 500);
      screen->DrawScaled(x + 2, y + 2, 44, 44, plok, 0, 0, plok->width, plok->height, OP_NORMAL,
                         (r * 97 + c * 31) % 500);
    }
  Sprite* teleport = art("data\\fx\\teleport.tga");
  teleport->Animate(6, 600);
  screen->Draw(X0 + 48 * 6, Y0 + 48 * 2, teleport, OP_ADD, 100);
  screen->Draw(X0 + 48, Y0 + 48 * 6, art("data\\locked1.tga"), OP_NORMAL, 0);
  Sprite* select = art("data\\select.tga");
  select->Animate(11, 800);
  screen->Draw(X0 + 48 * 4, Y0 + 48 * 7, select, OP_NORMAL, 0);
  Font* plain = LoadFont("DATA\\fonts\\fontStatic.tga");
  Font* dark = LoadFont("DATA\\fonts\\font_dark.tga");
  Font* menu = LoadFont("DATA\\fonts\\fontmenu.tga");
  DrawText(screen, plain, 710, 126, "4-4", 0, 0, 0);
  DrawText(screen, plain, 710, 206, "128,450", 0, 0, 0);
  DrawText(screen, dark, X0 + 48 * 3, Y0 + 48 * 2, "+250", 0, 0, 0);
  DrawText(screen, menu, 710, 470, "Menu", 2, 0, 0);
  // Read the screen before presenting (the present unlocks the back buffer).
  screen->Lock();
  const size_t stride = static_cast<size_t>(screen->pitch / 2);
  auto shown = [&](int x, int y) {
    return screen->pixels[static_cast<size_t>(y) * stride + static_cast<size_t>(x)];
  };
  // The brass bar over the board runs without a gap from corner to corner: every column of its
  // middle line is warm and lit.
  for (int x = X0 - 6; x < X0 + 48 * COLS + 6; ++x) {
    const uint16_t px = shown(x, Y0 - 5);
    ASSERT_GT(red(px), blue(px) + 40) << "frame gap at x " << x;
    ASSERT_GT(red(px) + green(px), 160) << "frame gap at x " << x;
  }
  // The same down the left side.
  for (int y = Y0 - 6; y < Y0 + 48 * ROWS + 6; ++y)
    ASSERT_GT(red(shown(X0 - 5, y)), blue(shown(X0 - 5, y)) + 40) << y;
  // A jewel's transparent corner shows the glass cell; its body does not.
  const uint16_t glass = shown(X0 + 48 * 7 + 3, Y0 + 48 * 8 + 3);
  EXPECT_LT(blue(glass) + red(glass), 200);
  EXPECT_GT(blue(glass), red(glass));
  EXPECT_NE(shown(X0 + 24, Y0 + 24), shown(X0 + 3, Y0 + 3));
  PresentFrame();
  ASSERT_TRUE(writePng16("game_screen.png", headless->lastFrame().data(), 800, 600, 800,
                         PixelLayout::RGB565));
  EXPECT_TRUE(headless->messageBoxes().empty());
}

// The keyboard's cursor marks its cell's rim in every frame and keeps within 6 px of the edge,
// clear of a plok's body (a plok is 44 px, centred in the 48 px cell); its frames move.
TEST_F(ContentTest, TheKeyboardCursorKeepsToTheRimOfItsCell) {
  headless->setDesktop(1920, 1080, 32, 0x00FF00);
  InitDisplay(800, 600, 16, 0);
  ASSERT_NE(BackBuffer, nullptr);
  Sprite* screen = BackBuffer;
  Sprite* cursor = art("data\\cell_cursor.tga");
  cursor->Animate(8, 1000);
  EXPECT_EQ(cursor->width, 48);
  EXPECT_EQ(cursor->height, 48);
  uint64_t previousRim = 0;
  int framesThatDiffer = 0;
  for (int t = 0; t < 1000; t += 125) {
    SCOPED_TRACE(t);
    screen->FillRect(0, 0, 100, 100, 0xFF204060);
    screen->Draw(10, 10, cursor, OP_MASK, t);
    screen->Lock();
    const size_t stride = static_cast<size_t>(screen->pitch / 2);
    auto shown = [&](int x, int y) {
      return screen->pixels[static_cast<size_t>(y + 10) * stride + static_cast<size_t>(x + 10)];
    };
    const uint16_t untouched = shown(-5, -5);
    int rimMarks = 0;
    uint64_t rim = 0;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        const bool inside = x >= 6 && x < 42 && y >= 6 && y < 42;
        if (inside) ASSERT_EQ(shown(x, y), untouched) << x << "," << y;
        else if (shown(x, y) != untouched) ++rimMarks, rim = rim * 31 + shown(x, y);
      }
    }
    screen->Unlock();
    EXPECT_GT(rimMarks, 48 * 4);  // all round the cell, not a few dots
    framesThatDiffer += rim != previousRim;
    previousRim = rim;
  }
  EXPECT_GE(framesThatDiffer, 4);
}
