// SPDX-License-Identifier: MIT
// Particle emitters: each manager update an emitter whose countdown has run out spawns one
// particle, drawing 4 numbers from the shared generator (6 with a spawn area).
#include "effects/emitter.h"

#include <memory>

#include "effects/effects.h"
#include "shell/game_random.h"

namespace {
// (draw * spread) / 32768, truncated toward zero: a value within about +-spread.
int32_t scaledDraw(int32_t draw, int32_t spread) {
  return static_cast<int32_t>(static_cast<int64_t>(draw) * spread / 32768);
}
}  // namespace

void Emitter::Step(int dt) {
  if (countdown < 1) {
    int32_t px = x, py = y;
    if (spreadX != 0 || spreadY != 0) {
      randNext();  // advances the generator; only the second draw places the particle
      const int32_t r = randNext();
      px = x + scaledDraw(r, spreadX);
      py = y + scaledDraw(r, spreadY);
    }
    auto p = std::make_unique<Particle>();
    p->x = static_cast<float>(px);
    p->y = static_cast<float>(py);
    p->vx = static_cast<float>(randNext()) * vxSpread / 32767.0f + vx0;
    p->vy = static_cast<float>(randNext()) * vySpread / 32767.0f + vy0;
    p->gravity = gravity;
    p->dampX = dampX;
    p->dampY = dampY;
    p->lifetime = scaledDraw(randNext(), lifeSpread) + lifeBase;
    p->additive = additive;
    p->bounded = bounded;
    p->sprite = sprite;
    if (owner) owner->Add(std::move(p));
    countdown = scaledDraw(randNext(), intervalSpread) + intervalBase;
  }
  countdown -= dt;
}
