// SPDX-License-Identifier: MIT
// The five bitmap fonts with their .fh descriptions, and the big letter images of the banners.
#pragma once
#include <string>

#include "output.h"

// Texts drawn with letter images; language.ini is written from the same strings so that every
// letter they use has a picture.
struct BannerTexts {
  const char* level = "LEVEL";
  const char* go = "GO!";
  const char* levelComplete = "LEVEL COMPLETED!";
  const char* puzzleSolved = "PUZZLE SOLVED";
  const char* bonus = "BONUS";
  const char* timeUp = "TIME UP";
  const char* noMoves = "NO MOVES";
};

void makeFonts(Output& out, const std::string& fontDir);
void makeLetters(Output& out, const std::string& fontDir, const BannerTexts& texts);

// A loaded bitmap font as the game reads it, for the showcase renders.
struct BitmapFont {
  Image picture;
  int lineHeight = 0;
  int x[256] = {}, y[256] = {}, lead[256] = {}, width[256] = {}, trail[256] = {};
  bool has[256] = {};
};
// Reads a font written by makeFonts back from the output folder's picture and description.
BitmapFont loadBitmapFont(const Output& out, const std::string& pictureName,
                          const std::string& fhName);
// Draws text the way the game does (style row, alignment: 0 centre, <0 left/top, >0 right/bottom).
void drawBitmapText(Image& dst, const BitmapFont& font, int x, int y, const std::string& text,
                    int style, int halign, int valign);
