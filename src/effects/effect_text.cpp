// SPDX-License-Identifier: MIT
// The score texts' font and their drawing.
#include "effects/effect_art.h"
#include "graphics/font.h"

// Fonts are loaded once per file name, so this finds the font that start-up loaded.
Font* fxLoadDarkFont() { return LoadFont("DATA\\fonts\\font_dark.tga"); }

void fxDrawText(Sprite* target, Font* font, int x, int y, const char* text) {
  if (target && font && text) DrawText(target, font, x, y, text, 0, ALIGN_CENTRE, ALIGN_CENTRE);
}
