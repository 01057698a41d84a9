// SPDX-License-Identifier: MIT
// Pictures for tests without picture files: the registered sprite of a name turned into a solid
// picture of the given size, so that code loading that name finds it.
#pragma once
#include <algorithm>
#include <cstdint>
#include <memory>

#include "graphics/sprite.h"

// Turns the registered (usually missing) picture `name` into a solid w x (h * frames) picture of
// `colour`; an animation of one second when frames > 1.
inline Sprite* giveArt(const char* name, int w, int h, int frames = 1, uint16_t colour = 0xFFFF) {
  Sprite* s = LoadSprite(name);
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h * frames);
  s->lpSurface.reset();
  s->pixelBuffer = std::make_unique<uint16_t[]>(count);
  std::fill_n(s->pixelBuffer.get(), count, colour);
  s->pixels = s->pixelBuffer.get();
  s->width = w;
  s->height = h;
  s->frames = frames;
  s->frameSpan = frames > 1 ? 1000 : 1;
  s->pitch = w * 2;
  s->clipLeft = s->clipTop = 0;
  s->clipRight = w;
  s->clipBottom = h * frames;
  return s;
}
