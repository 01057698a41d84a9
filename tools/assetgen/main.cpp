// SPDX-License-Identifier: MIT
// Content generator: `assetgen <game folder> <docs/art folder> <font folder>` writes every
// picture, font and letter image of the game, the cursor and the icon, then the contact sheet
// and the showcase renders. The output is the same, byte for byte, on every run.
#include <chrono>
#include <cstdio>
#include <string>

#include "backgrounds.h"
#include "board_art.h"
#include "dither_docs.h"
#include "effects_art.h"
#include "fonts.h"
#include "jewel_table.h"
#include "menu_art.h"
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
  // Each stage is timed so a slow one shows in the build log.
  auto stage = [](const char* what, auto&& run) {
    const auto t0 = std::chrono::steady_clock::now();
    run();
    std::printf("assetgen: %-12s %5.2f s\n", what,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count());
  };
  const std::string fonts = argv[3];
  stage("jewels", [&] { makePloks(game); });
  stage("board", [&] { makeBoardArt(game); });
  stage("effects", [&] { makeEffectArt(game); });
  stage("scenery", [&] { makeBackgrounds(game, fonts); });
  stage("fonts", [&] { makeFonts(game, fonts); });
  stage("interface", [&] { makeUiArt(game); });
  stage("menus", [&] { makeMenus(game, fonts); });
  stage("letters", [&] { makeLetters(game, fonts, BannerTexts{}); });
  stage("sheet", [&] { makeContactSheet(game, docs, fonts); });
  stage("renders", [&] { makeShowcase(game, docs); });
  stage("jewel table", [&] { writeJewelTable(game, docs); });
  stage("dither", [&] { writeDitherComparison(docs, fonts); });
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assetgen: %zu pictures in %.1f s\n", game.sheet().size(), seconds);
  return game.failed() || docs.failed() ? 1 : 0;
}
