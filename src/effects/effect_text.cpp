// The score texts' font: the dark font, looked up by its file name in the image registry (fonts
// are loaded once per name, so this is the same font the start-up loaded).
#include "effects/effect_art.h"
#include "graphics/font.h"

void fxDrawText(Sprite* target, int x, int y, const char* text) {
  if (!target || !text) return;
  Font* font = LoadFont("DATA\\fonts\\font_dark.tga");
  if (font) DrawText(target, font, x, y, text, 0, ALIGN_CENTRE, ALIGN_CENTRE);
}
