// SPDX-License-Identifier: MIT
// A spawner of particles: at most one particle per manager update, at a randomised interval.
#pragma once
#include <cstdint>

class EffectManager;
class Sprite;

struct Emitter {
  // Spawns a particle when the countdown has run out, then counts dt (ms) down.
  void Step(int dt);

  EffectManager* owner = nullptr;  // whose list gets the particles
  int32_t x = 0, y = 0;            // spawn point: the particle's top-left corner
  int32_t spreadX = 0, spreadY = 0;
  float vx0 = 0.0f, vy0 = 0.0f;  // px/ms
  float vxSpread = 0.0f, vySpread = 0.0f;
  float dampX = 1.0f, dampY = 1.0f;
  float gravity = 0.0f;
  int32_t lifeBase = 0, lifeSpread = 0;  // ms
  int32_t additive = 0, bounded = 0;
  int32_t intervalBase = 0, intervalSpread = 0;  // ms
  int32_t countdown = 0;                         // ms to the next spawn
  Sprite* sprite = nullptr;
};
