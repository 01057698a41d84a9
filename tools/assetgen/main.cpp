// Content generator: `assetgen <game folder> <docs/art folder> <font folder>` writes every
// picture, font and letter image of the game, the cursor and the icon, then the contact sheet
// and the showcase renders. The output is the same, byte for byte, on every run.
#include <chrono>
#include <cstdio>
#include <string>

#include "backgrounds.h"
#include "board_art.h"
#include "effects_art.h"
#include "fonts.h"
#include "output.h"
#include "ploks.h"
#include "sheet.h"
#include "showcase.h"
#include "ui_art.h"

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: assetgen <game folder> <docs folder> <font folder>\n");
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  Output game(argv[1]);
  Output docs(argv[2]);
  makePloks(game);
  makeBoardArt(game);
  makeEffectArt(game);
  makeBackgrounds(game, argv[3]);
  makeFonts(game, argv[3]);
  makeUiArt(game);
  makeLetters(game, argv[3], BannerTexts{});
  makeContactSheet(game, docs, argv[3]);
  makeShowcase(game, docs);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %zu pictures in %.1f s\n", game.sheet().size(), seconds);
  return game.failed() || docs.failed() ? 1 : 0;
}
