// SPDX-License-Identifier: MIT
// The effect manager: the one process-wide owner of the live effects, ten particle emitters and
// the art and sounds the effects share. The screens that show effects call Update in their update
// step and Draw in their draw step; the board, the scoring and the menus start effects through
// the makers below. Main thread only. Coordinates are screen pixels, times milliseconds.
//
// Every maker and every live particle draws from the shared RandSeed in a fixed order, so the
// number of effects on screen is part of what a seeded run replays.
#pragma once
#include <array>
#include <cstdint>
#include <optional>

#include "effects/effect.h"
#include "effects/effect_kinds.h"
#include "effects/effects_host.h"
#include "effects/emitter.h"

class Font;
class SoundGroup;

inline constexpr int EMITTER_SLOTS = 10;

class EffectManager final : public EffectList {
 public:
  // Prepares the shared art (sparks, diamonds, cell pieces) and the four sound groups.
  EffectManager();
  ~EffectManager() override;  // slot 0: removes the effects, then frees the emitters

  void Draw(Sprite* target) override;  // slot 1
  // Steps every emitter (slots 0 to 9), then every effect. True while effects remain.
  bool Update(int dt) override;                       // slot 2
  void Add(std::unique_ptr<Effect> effect) override;  // slot 3
  void Remove(Effect* effect) override;               // slot 4
  // Removes every effect (trails included) and frees every emitter.
  void Clear() override;  // slot 5

  // The makers. (x, y) is the point the effect is centred on unless said otherwise.
  void AddScoreText(int x, int y, int value);  // "+value" rising; nothing in puzzle mode
  // A piece of cell art flies off the board: kind 0/1 = layers left, 2 score cell, 3 wand cell;
  // (bx, by) is the cell's offset from the board's origin.
  void FlyCell(int x, int y, int kind, int bx, int by);
  void AddSpark(int x, int y);              // one glowing spark
  void AddBurst(int x, int y, int kind);    // seven sparks of the plok kind and a splash
  void AddChunks(int x, int y, int count);  // four chunks of a lock with `count` locks left
  void AddSpray(int x, int y);              // ten sparks spraying sideways
  void AddRing(int x, int y);               // twenty sparks in a ring
  void AddGlow(int x, int y, int colour);   // 0 green, 1 blue; other colours start nothing
  void FlashTimeBar(int left, int top);     // the time bar at (left, top) lights up for 0.5 s
  void AddGem(int x, int y, int kind);      // 1 small diamond (250 points), 2 big (1000)

  // Starts an emitter; returns its slot 0..9, or -1 when all ten are in use. A sprite file that
  // does not exist gives particles without art; frames > 1 makes it an animation of one second.
  int AddEmitter(int x, int y, int spreadX, int spreadY, float vx0, float vy0, float vxSpread,
                 float vySpread, float dampX, float dampY, float gravity, int lifeBase,
                 int lifeSpread, int intervalBase, int intervalSpread, const char* spriteFile,
                 int frames, int additive, int bounded);
  // One kind of falling confetti for the menus: pieces of `file` (15 frames) fall from the top
  // edge across the whole width, about one a second, and vanish below the screen. Returns the
  // emitter slot, or -1.
  int AddConfetti(const char* file);
  // Moves an emitter's spawn point; nothing for -1 or an empty slot.
  void MoveEmitter(int slot, int x, int y);
  // Frees the emitter and empties its slot; an empty slot or -1 is ignored. Always returns -1.
  int ReleaseEmitter(int slot);
  // The emitter in a slot, or null for an empty slot or a slot out of range.
  Emitter* emitterAt(int slot);

  // The screen that plays a level; null when none does.
  EffectsHost* gameScreen = nullptr;

  // Shared sound groups; the board plays flycell when a cell layer is peeled. Null when the
  // sound catalogue has no such event.
  SoundGroup* line4 = nullptr;
  SoundGroup* line5 = nullptr;
  SoundGroup* flycell = nullptr;
  SoundGroup* collectgem = nullptr;

 private:
  // A Particle centred on (x, y) with the manager's defaults, not yet added.
  std::unique_ptr<Particle> makeCentred(int x, int y, Sprite* art);

  std::array<std::optional<Emitter>, EMITTER_SLOTS> emitters{};
  std::array<Sprite*, 8> sparks{};
  std::array<Sprite*, 4> diamondSmall{};
  std::array<Sprite*, 4> diamondBig{};
  std::array<Sprite*, 4> cellArt{};  // 64 x 64 work images, so rotation turns about the centre
  Font* fontDark = nullptr;          // the score texts' font
};

// The process-wide manager: created at start-up, destroyed when the game screen goes.
EffectManager* effectManager();        // null before creation and after destruction
EffectManager* createEffectManager();  // replaces any previous one
void destroyEffectManager();
