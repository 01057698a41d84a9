// SPDX-License-Identifier: MIT
// The few graphics, text and sound services the effects use, in one place: every call into the
// sprite, font and sound layers goes through here and tolerates missing art (a null sprite draws
// nothing, a null group plays nothing).
#pragma once
#include <cstdint>

#include "shell/rounding.h"

class Font;
class Sprite;
class SoundGroup;

// Animation time that plays a one-second animation once over a life: age * 1000 / lifetime.
inline int64_t timeOverLife(int32_t age, int32_t lifetime) {
  if (lifetime <= 0 || age <= 0) return 0;
  return static_cast<int64_t>(age) * 1000 / lifetime;
}

// Shared art loaded once by name through the image registry (null when the layer gives none).
Sprite* fxLoadSprite(const char* name);
// Makes a stacked picture an animation of `frames` frames lasting `span` ms, unless it already
// is one of that many frames. Refused (left as it is) unless 1 <= frames <= the picture's height
// and span >= 1.
void fxAnimate(Sprite* sprite, int frames, int span);
// Half the width and half one frame's height, in whole pixels; 0 for no sprite.
int fxHalfWidth(const Sprite* sprite);
int fxHalfHeight(const Sprite* sprite);
// Loads a cell picture and composes it centred into a new 64 x 64 work image, so that rotated
// drawing turns it about its centre; the loaded picture is destroyed.
Sprite* fxMakeCellArt(const char* file);
// The shared art of an existing file: what was loaded under the name already, else the file
// when it exists (an emitter's art, asked for again at every confetti shower or trail, never
// touches the disk twice); null when there is no such file.
Sprite* fxLoadExistingSprite(const char* file);

// Draws src with its top-left corner at (x, y); `time` picks the animation frame.
void fxDraw(Sprite* target, int x, int y, Sprite* src, bool additive, int64_t time);
// Draws src turned by angle radians about its centre, the centre at (cx, cy).
void fxDrawRotated(Sprite* target, int cx, int cy, Sprite* src, float angle);
// The dark font of the score texts: the registered font of its file, the one start-up loaded.
Font* fxLoadDarkFont();
// A text in style 0 centred on (x, y).
void fxDrawText(Sprite* target, Font* font, int x, int y, const char* text);

SoundGroup* fxLoadGroup(const char* event);
void fxPlay(SoundGroup* group, int x, int y, int x2, int y2);
