// SPDX-License-Identifier: MIT
// The kinds of effect the manager's makers start: particles, rising score texts, flying pieces of
// cell art and bouncing diamonds.
#pragma once
#include <cstdint>

#include "effects/effect.h"
#include "shell/fixed_string.h"

class EffectManager;
class Font;

// A sprite that moves under damping, gravity and a little sideways jitter; (x, y) is its top-left
// corner. It ends at its lifetime, or, when bounded, once it leaves the box -30..830 x -30..630.
class Particle final : public Effect {
 public:
  bool Update(int dt) override;
  void Draw(Sprite* target) override;

  int32_t additive = 0;                                          // 1 = drawn additively
  float dampX = 1.0f, dampY = 1.0f;                              // velocity factor per step
  float gravity = 0.01f;                                         // px/ms per ms, scaled by 0.05
  float maxVx = 0.0f, minVx = 0.0f, maxVy = 0.0f, minVy = 0.0f;  // 0 = no limit
};

// "+points" rising 17.5 px a second, drawn centred in the dark font.
class FloatingText final : public Effect {
 public:
  FloatingText() { lifetime = 700; }
  bool Update(int dt) override;
  void Draw(Sprite* target) override;

  FixedString<8> text;   // "+points"; at most 7 characters
  Font* font = nullptr;  // the dark font, shared
};

// A 64 x 64 piece of cell art that jumps off the board turning, falls and leaves at the bottom;
// score and wand cells pull a trail of sparks from an emitter.
class FlyingCell final : public Effect {
 public:
  explicit FlyingCell(EffectManager* manager) : manager_(manager) {}
  ~FlyingCell() override;  // gives the trail's emitter slot back
  bool Update(int dt) override;
  void Draw(Sprite* target) override;

  int32_t emitterSlot = -1;  // -1 = no trail
  float angle = 0.0f;        // radians
  float spin = 0.0f;         // radians per ms

 private:
  EffectManager* manager_;
};

// A turning diamond over a glow that bounces on the floor line and pays out its points at the
// third floor contact.
class Gem final : public Effect {
 public:
  explicit Gem(EffectManager* manager) : manager_(manager) {}
  ~Gem() override;  // gives the trail's emitter slot back
  bool Update(int dt) override;
  void Draw(Sprite* target) override;

  int32_t bounces = 3;
  int32_t emitterSlot = -1;
  int32_t valueClass = 0;  // 0 small (250 points), 1 big (1000 points)
  Sprite* glow = nullptr;

 private:
  EffectManager* manager_;
};
