// SPDX-License-Identifier: MIT
// The makers: one operation per kind of effect the game starts. Each draws from the shared
// generator in a fixed order per particle; that order is part of what a seeded run replays.
#include <charconv>
#include <numbers>

#include "effects/effect_art.h"
#include "effects/effects.h"
#include "shell/game_random.h"

namespace {

// rnd() * scale / 32767: a float within about +-scale.
float signedDraw(float scale) { return static_cast<float>(randNext()) * scale / 32767.0f; }
// rnd15() * scale / 32767: a float from 0 to scale.
float unsignedDraw(float scale) { return static_cast<float>(rand15()) * scale / 32767.0f; }
// (rnd() * n) / 32768 in whole numbers, truncated toward zero.
int32_t intDraw(int32_t n) { return randNext() * n / 32768; }
// (rnd15() * n) >> 15: an index below n.
size_t indexDraw(int32_t n) { return static_cast<size_t>((rand15() * n) >> 15); }

// The trail art is cut into this many frames when its emitter is made.
constexpr int TRAIL_SPARK_FRAMES = 6;
// Turns a random angle in radians into an index into the 256-step SinTable and CosTable.
constexpr float ANGLE_STEPS_PER_RADIAN = 40.7437f;  // angle-table steps per radian (256 / 2pi)

}  // namespace

// Particle positions are top-left corners, so half the art's size is subtracted to put its centre
// on (x, y). With null art the offsets are 0 and (x, y) is used as it is.
std::unique_ptr<Particle> EffectManager::makeCentred(int x, int y, Sprite* art) {
  auto p = std::make_unique<Particle>();
  p->sprite = art;
  p->x = static_cast<float>(x - fxHalfWidth(art));
  p->y = static_cast<float>(y - fxHalfHeight(art));
  return p;
}

// Puzzle mode shows no score texts. Example: value 250 becomes "+250".
void EffectManager::AddScoreText(int x, int y, int value) {
  if (gameScreen && gameScreen->isPuzzleMode()) return;
  auto text = std::make_unique<FloatingText>();
  text->x = static_cast<float>(x);
  text->y = static_cast<float>(y);
  text->font = fontDark;
  // Values of a million and more do not fit the 7 characters and are cut.
  char digits[16] = {'+'};
  const auto written = std::to_chars(digits + 1, digits + sizeof digits, value);
  text->text.assign({digits, written.ptr});
  Add(std::move(text));
}

// Kind must index cellArt. Out of range, nothing happens, not even the tutorial event.
void EffectManager::FlyCell(int x, int y, int kind, int bx, [[maybe_unused]] int by) {
  if (kind < 0 || kind >= static_cast<int>(cellArt.size())) return;
  if (gameScreen) gameScreen->tutorialEvent(x, y, TutorialStep::Layer);

  auto cell = std::make_unique<FlyingCell>(this);
  cell->x = static_cast<float>(x);
  cell->y = static_cast<float>(y);
  cell->sprite = cellArt[static_cast<size_t>(kind)];
  // Kinds 2 and 3 are the score and wand art of CELL_FILES. When every emitter slot is taken,
  // AddEmitter gives -1 and the cell flies without a trail. The emitter starts at (0, 1000) and
  // only follows the cell once it starts jumping.
  if (kind == 2 || kind == 3) {
    const char* trail = kind == 2 ? "DATA\\fx\\spark0.tga" : "DATA\\fx\\spark4.tga";
    cell->emitterSlot = AddEmitter(0, 1000, 0, 0, 0.0f, 0.0f, 0.1f, 0.1f, 0.96f, 0.98f, 0.002f, 600,
                                   200, 2, 1, trail, TRAIL_SPARK_FRAMES, 1, 0);
  }
  // The draws come in the order vy, vx, spin. vy is about -0.22 px/ms, so the cell always starts
  // upward. vx leans away from x = 336: bx = 616 gives 0.1 plus up to 0.05 of noise.
  cell->vy = signedDraw(0.01f) - 0.22f;
  cell->vx = static_cast<float>(bx - 336) / 2800.0f + signedDraw(0.05f);
  cell->spin = signedDraw(0.006f);
  FlyingCell* added = cell.get();
  Add(std::move(cell));
  added->age = -21;  // waits one step before it jumps
}

void EffectManager::AddSpark(int x, int y) {
  auto p = makeCentred(x, y, sparks[7]);
  // intDraw(200) lies within about -200..200, so lifetimes spread over about 400..800 ms.
  p->lifetime = intDraw(200) + 600;
  p->vx = signedDraw(0.1f);
  p->vy = signedDraw(0.1f);
  p->dampY = 0.95f;
  p->gravity = 0.018f;
  p->additive = 1;
  Add(std::move(p));
}

// The first 5 of the 7 particles use the kind's spark and the last 2 use spark7. A kind outside
// 0..7 gives only the splash. fxAnimate leaves spark7 alone once it already has 6 frames.
void EffectManager::AddBurst(int x, int y, int kind) {
  Sprite* spark7 = fxLoadSprite("data\\fx\\spark7.tga");
  fxAnimate(spark7, 6, 1000);
  if (kind >= 0 && kind <= 7) {
    for (int i = 0; i < 7; ++i) {
      auto p = makeCentred(x, y, i < 5 ? sparks[static_cast<size_t>(kind)] : spark7);
      p->lifetime = intDraw(200) + 700;
      // Always upward: from -0.055 to about -0.255 px/ms.
      p->vy = -0.055f - unsignedDraw(0.2f);
      p->vx = signedDraw(0.12f);
      p->dampX = 0.98f;
      p->gravity = 0.018f;
      p->additive = 1;
      Add(std::move(p));
    }
  }
  Sprite* splash = fxLoadSprite("data\\fx\\splash.tga");
  fxAnimate(splash, 8, 1000);
  auto p = makeCentred(x, y, splash);
  p->lifetime = 500;
  p->gravity = 0.0f;
  p->additive = 1;
  Add(std::move(p));
}

// Count 0 gives four chunk2 pieces drawn normally. Any other count alternates chunk1 and chunk0
// and, because additive = count, draws them additively.
void EffectManager::AddChunks(int x, int y, int count) {
  Sprite* art[4];
  if (count == 0) {
    art[0] = art[1] = art[2] = art[3] = fxLoadSprite("data\\fx\\chunk2.tga");
  } else {
    art[0] = art[2] = fxLoadSprite("data\\fx\\chunk1.tga");
    art[1] = art[3] = fxLoadSprite("data\\fx\\chunk0.tga");
  }
  for (Sprite* chunk : art) {
    auto p = makeCentred(x, y, chunk);
    p->lifetime = intDraw(200) + 500;
    p->vy = -0.1f - unsignedDraw(0.2f);
    p->vx = signedDraw(0.1f);
    // Each chunk is also scattered by up to about 23 px in both directions.
    p->x += static_cast<float>(intDraw(24));
    p->y += static_cast<float>(intDraw(24));
    p->gravity = 0.02f;
    p->additive = count;
    Add(std::move(p));
  }
}

void EffectManager::AddSpray(int x, int y) {
  for (int i = 0; i < 10; ++i) {
    auto p = makeCentred(x, y, sparks[7]);
    p->lifetime = intDraw(100) + 300;
    p->vy = signedDraw(0.05f);
    // Mostly sideways: vx up to 0.6 against vy up to 0.05, with vx damped by 0.97 per step.
    p->vx = signedDraw(0.6f);
    p->dampX = 0.97f;
    p->gravity = 0.0f;
    p->additive = 1;
    Add(std::move(p));
  }
}

void EffectManager::AddRing(int x, int y) {
  for (int i = 0; i < 20; ++i) {
    const int32_t lifetime = intDraw(100) + 400;
    // The draw spans about -pi..pi radians, which is about -128..128 table steps. The mask below
    // folds negative steps into the upper half: -10.3 truncates to -10, and -10 & 255 gives 246.
    const float turn = static_cast<float>(randNext()) * std::numbers::pi_v<float> / 32767.0f *
                       ANGLE_STEPS_PER_RADIAN;
    const auto direction = static_cast<size_t>(static_cast<int32_t>(turn) & 255);
    // Draws per spark, in this order: lifetime, angle, then one of the 8 spark arts.
    auto p = makeCentred(x, y, sparks[indexDraw(8)]);
    p->lifetime = lifetime;
    p->vy = 0.6f * SinTable[direction];
    p->vx = 0.6f * CosTable[direction];
    p->dampX = 0.93f;
    p->dampY = 0.93f;
    p->gravity = 0.0f;
    p->additive = 1;
    Add(std::move(p));
  }
}

void EffectManager::AddGlow(int x, int y, int colour) {
  // Colour 0 is green and 1 is blue; any other colour adds nothing.
  const char* file = colour == 0   ? "data\\fx\\glow_green.tga"
                     : colour == 1 ? "data\\fx\\glow_blue.tga"
                                   : nullptr;
  if (!file) return;
  Sprite* glow = fxLoadSprite(file);
  fxAnimate(glow, 5, 1000);
  auto p = makeCentred(x, y, glow);
  p->lifetime = 1000;
  p->gravity = 0.0f;
  p->additive = 1;
  Add(std::move(p));
}

// A plain Effect draws its sprite centred on (x, y), so half its size is added here to put the
// top-left corner at (left, top).
void EffectManager::FlashTimeBar(int left, int top) {
  auto flash = std::make_unique<Effect>();
  flash->sprite = fxLoadSprite("data\\timebar_n.jpg");
  flash->x = static_cast<float>(left + fxHalfWidth(flash->sprite));
  flash->y = static_cast<float>(top + fxHalfHeight(flash->sprite));
  flash->lifetime = 500;
  Add(std::move(flash));
}

void EffectManager::AddGem(int x, int y, int kind) {
  auto gem = std::make_unique<Gem>(this);
  gem->x = static_cast<float>(x);
  gem->y = static_cast<float>(y);
  // Kind 1 picks one of 4 small diamonds animated over 1000 ms; any other kind picks a big one
  // animated twice as fast.
  if (kind == 1) {
    gem->sprite = diamondSmall[indexDraw(4)];
    fxAnimate(gem->sprite, 15, 1000);
    fxPlay(line4, 10, 10, 10, 10);
  } else {
    gem->sprite = diamondBig[indexDraw(4)];
    fxAnimate(gem->sprite, 15, 500);
    fxPlay(line5, 10, 10, 10, 10);
  }
  gem->glow = fxLoadSprite("data\\fx\\glow.tga");
  // The emitter slot is -1 when every slot is taken, and the gem then has no trail.
  gem->emitterSlot = AddEmitter(0, 1000, 10, 10, 0.0f, 0.0f, 0.1f, 0.1f, 0.96f, 0.98f, 0.002f, 600,
                                200, 40, 1, "DATA\\fx\\spark7.tga", TRAIL_SPARK_FRAMES, 1, 0);
  gem->valueClass = kind == 1 ? 0 : 1;  // every kind but 1 is a big diamond
  // Drifts toward x = 410: from x = 210, vx is 0.08 px/ms. vy starts upward, at -0.2 plus or minus
  // 0.05.
  gem->vx = static_cast<float>(410 - x) * 0.0004f;
  gem->vy = signedDraw(0.05f) - 0.2f;
  Add(std::move(gem));
}
