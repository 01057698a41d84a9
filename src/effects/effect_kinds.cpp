// SPDX-License-Identifier: MIT
// Update and drawing of the effect kinds.
#include "effects/effect_kinds.h"

#include "effects/effect_art.h"
#include "effects/effects.h"
#include "shell/game_random.h"

static_assert(sizeof(Particle) <= 128 && sizeof(FloatingText) <= 128 && sizeof(FlyingCell) <= 128 &&
                  sizeof(Gem) <= 128,
              "every effect kind fits one pool slot");

namespace {
// Particles that leave this box end, when they are bounded.
constexpr float BOX_LEFT = -30.0f, BOX_RIGHT = 830.0f, BOX_TOP = -30.0f, BOX_BOTTOM = 630.0f;
constexpr float CELL_FALL_OUT_Y = 650.0f;  // a flying cell below this has left the screen
constexpr float GEM_FLOOR_Y = 545.0f;      // the gems bounce on this line
}  // namespace

bool Particle::Update(int dt) {
  if (bounded == 0) {
    age += dt;
    if (age >= lifetime) {
      dead = 1;
      return true;
    }
  } else {
    if (x > BOX_RIGHT || x < BOX_LEFT || y < BOX_TOP || y > BOX_BOTTOM) {
      dead = 1;
      return true;
    }
    age += dt;
  }
  const auto step = static_cast<float>(dt);
  vx = vx * dampX;
  vy = (vy + step * gravity * 0.05f) * dampY;
  if (minVx != 0.0f && vx < minVx) vx = minVx;
  if (maxVx != 0.0f && vx > maxVx) vx = maxVx;
  if (minVy != 0.0f && vy < minVy) vy = minVy;
  if (maxVy != 0.0f && vy > maxVy) vy = maxVy;
  x += step * vx;
  y += step * vy;
  x += static_cast<float>(randNext()) / 32767.0f;  // about a pixel of jitter
  return false;
}

void Particle::Draw(Sprite* target) {
  if (!sprite) return;
  fxDraw(target, roundToInt(x), roundToInt(y), sprite, additive != 0, timeOverLife(age, lifetime));
}

bool FloatingText::Update(int dt) {
  age += dt;
  if (age > lifetime) {  // strictly: the text still shows in the step that reaches its lifetime
    dead = 1;
    return true;
  }
  y = y - static_cast<float>(dt) * 0.0175f;
  return false;
}

void FloatingText::Draw(Sprite* target) {
  if (!text.empty()) fxDrawText(target, font, roundToInt(x), roundToInt(y), text.c_str());
}

FlyingCell::~FlyingCell() {
  if (manager_) manager_->ReleaseEmitter(emitterSlot);
}

bool FlyingCell::Update(int dt) {
  age += dt;
  if (age < 0) return false;  // still waiting to jump
  if (y > CELL_FALL_OUT_Y) {
    dead = 1;
    return true;
  }
  const auto step = static_cast<float>(dt);
  angle += step * spin;
  x += step * vx;
  vy += step * 0.001f;
  y += vy * step;
  if (manager_) manager_->MoveEmitter(emitterSlot, roundToInt(x), roundToInt(y));
  return false;
}

void FlyingCell::Draw(Sprite* target) {
  if (sprite) fxDrawRotated(target, roundToInt(x), roundToInt(y), sprite, angle);
}

Gem::~Gem() {
  if (manager_) manager_->ReleaseEmitter(emitterSlot);
}

bool Gem::Update(int dt) {
  if (manager_) manager_->MoveEmitter(emitterSlot, roundToInt(x), roundToInt(y));
  const auto step = static_cast<float>(dt);
  age += dt;
  x += step * vx;
  y += step * vy;
  vy += step * 0.0005f;
  if (y > GEM_FLOOR_Y - static_cast<float>(fxHalfHeight(sprite))) {
    y -= vy * step;  // back above the floor, with the new speed
    bounces -= 1;
    vy = vy * -0.4f;
  }
  if (bounces >= 1) return false;

  // Third floor contact: the diamond is collected.
  const int points = valueClass * 750 + 250;
  const int px = roundToInt(x), py = roundToInt(y);
  if (manager_) {
    if (manager_->gameScreen) manager_->gameScreen->addScore(points);
    manager_->AddScoreText(px, py, points);
    manager_->AddSpray(px, py);
    fxPlay(manager_->collectgem, 10, 10, 10, 10);
  }
  dead = 1;
  return true;
}

void Gem::Draw(Sprite* target) {
  if (glow)
    fxDraw(target, roundToInt(x - static_cast<float>(fxHalfWidth(glow))),
           roundToInt(y - static_cast<float>(fxHalfHeight(glow))), glow, true, 0);
  if (sprite)
    fxDraw(target, roundToInt(x - static_cast<float>(fxHalfWidth(sprite))),
           roundToInt(y - static_cast<float>(fxHalfHeight(sprite))), sprite, false, age);
}
