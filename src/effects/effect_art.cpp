// SPDX-License-Identifier: MIT
// The effects' use of the sprite layer: shared art by name, animation set-up, the 64 x 64 cell
// pieces and the draws.
#include "effects/effect_art.h"

#include "graphics/draw_rotated.h"
#include "graphics/image_registry.h"
#include "graphics/sprite.h"
#include "shell/files.h"

namespace {
constexpr int CELL_ART_SIZE = 64;  // square, so rotation turns the piece about its centre
}

Sprite* fxLoadSprite(const char* name) { return LoadSprite(name, nullptr, false); }

void fxAnimate(Sprite* sprite, int frames, int span) {
  if (sprite) sprite->Animate(frames, span);
}

int fxHalfWidth(const Sprite* sprite) { return sprite ? sprite->width / 2 : 0; }
int fxHalfHeight(const Sprite* sprite) { return sprite ? sprite->height / 2 : 0; }

Sprite* fxMakeCellArt(const char* file) {
  Sprite* picture = LoadSprite(file, nullptr, false);
  Sprite* work = CreateAlphaSprite(CELL_ART_SIZE, CELL_ART_SIZE, "", 0);
  if (work && picture)
    work->Draw(CELL_ART_SIZE / 2 - picture->width / 2, CELL_ART_SIZE / 2 - picture->height / 2,
               picture, OP_NORMAL, 0);
  DestroyImage(picture);
  return work;
}

Sprite* fxLoadExistingSprite(const char* file) {
  if (!file) return nullptr;
  if (Sprite* loaded = imageRegistry().find(file); loaded && loaded->width > 0) return loaded;
  return fileExists(file) ? LoadSprite(file, nullptr, false) : nullptr;
}

void fxDraw(Sprite* target, int x, int y, Sprite* src, bool additive, int64_t time) {
  if (!target || !src) return;
  // Only the frame matters, and it repeats every frameSpan: keep long lives inside int.
  if (src->frameSpan >= 1) time %= src->frameSpan;
  target->Draw(x, y, src, additive ? OP_ADD : OP_NORMAL, static_cast<int>(time));
}

void fxDrawRotated(Sprite* target, int cx, int cy, Sprite* src, float angle) {
  if (target && src) DrawRotated(target, cx, cy, src, angle);
}
