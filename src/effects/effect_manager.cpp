// SPDX-License-Identifier: MIT
// The effect manager's life, its list operations and its emitter slots.
#include "effects/effect_art.h"
#include "effects/effects.h"

namespace {
// Enough slots for a busy screen (trails, confetti and a cascade of bursts) without growing.
constexpr std::size_t POOL_RESERVE = 1024;
// The loop over cellArt indexes this table, so cellArt must not have more entries than it does.
// The order fixes which kinds get trails in FlyCell (2 score, 3 wand).
constexpr const char* CELL_FILES[4] = {"data\\fx\\cell0.tga", "data\\fx\\cell1.tga",
                                       "data\\fx\\cell_score.tga", "data\\fx\\cell_wand.tga"};
constexpr const char* SPARK_FILES[8] = {
    "data\\fx\\spark0.tga", "data\\fx\\spark1.tga", "data\\fx\\spark2.tga", "data\\fx\\spark3.tga",
    "data\\fx\\spark4.tga", "data\\fx\\spark5.tga", "data\\fx\\spark6.tga", "data\\fx\\spark7.tga"};
constexpr const char* SMALL_FILES[4] = {
    "data\\fx\\diamond_small1.tga", "data\\fx\\diamond_small2.tga", "data\\fx\\diamond_small3.tga",
    "data\\fx\\diamond_small4.tga"};
constexpr const char* BIG_FILES[4] = {"data\\fx\\diamond_big1.tga", "data\\fx\\diamond_big2.tga",
                                      "data\\fx\\diamond_big3.tga", "data\\fx\\diamond_big4.tga"};

// Loaded once at start only to fill the image registry; the makers load these by name again later.
constexpr const char* OTHER_ART[] = {"data\\fx\\splash.tga",    "data\\fx\\chunk0.tga",
                                     "data\\fx\\chunk1.tga",    "data\\fx\\chunk2.tga",
                                     "data\\fx\\glow.tga",      "data\\fx\\glow_green.tga",
                                     "data\\fx\\glow_blue.tga", "data\\timebar_n.jpg"};

// Holds the single manager. effectManager() gives null before createEffectManager and after
// destroyEffectManager.
std::unique_ptr<EffectManager>& managerSlot() {
  static std::unique_ptr<EffectManager> manager;
  return manager;
}
}  // namespace

EffectManager::EffectManager() {
  Effect::reservePool(POOL_RESERVE);

  for (size_t k = 0; k < cellArt.size(); ++k) cellArt[k] = fxMakeCellArt(CELL_FILES[k]);

  flycell = fxLoadGroup("flycell");
  collectgem = fxLoadGroup("collectgem");
  line4 = fxLoadGroup("line4");
  line5 = fxLoadGroup("line5");

  for (size_t k = 0; k < sparks.size(); ++k) {
    sparks[k] = fxLoadSprite(SPARK_FILES[k]);
    fxAnimate(sparks[k], 6, 1000);
  }
  for (size_t k = 0; k < diamondSmall.size(); ++k) diamondSmall[k] = fxLoadSprite(SMALL_FILES[k]);
  for (size_t k = 0; k < diamondBig.size(); ++k) diamondBig[k] = fxLoadSprite(BIG_FILES[k]);
  fontDark = fxLoadDarkFont();
  // The rest of the makers' art comes now too, so no effect reads a file in the middle of play.
  for (const char* file : OTHER_ART) fxLoadSprite(file);
}

// The effects go first: flying cells and gems hand their trail slots back as they are deleted,
// and those slots must still be valid then.
EffectManager::~EffectManager() { EffectManager::Clear(); }

// Draw, Add and Remove only forward to the list.
void EffectManager::Draw(Sprite* target) { EffectList::Draw(target); }

bool EffectManager::Update(int dt) {
  // Emitters step before the effects, so they use the positions that flying cells and gems gave
  // them in the previous step.
  for (auto& emitter : emitters)
    if (emitter) emitter->Step(dt);
  return EffectList::Update(dt);
}

void EffectManager::Add(std::unique_ptr<Effect> effect) { EffectList::Add(std::move(effect)); }

void EffectManager::Remove(Effect* effect) { EffectList::Remove(effect); }

// Effects go first so their destructors can still release their slots. Emitters that no effect
// owns, such as confetti, are then dropped.
void EffectManager::Clear() {
  EffectList::Clear();
  for (auto& emitter : emitters) emitter.reset();
}

int EffectManager::AddEmitter(int x, int y, int spreadX, int spreadY, float vx0, float vy0,
                              float vxSpread, float vySpread, float dampX, float dampY,
                              float gravity, int lifeBase, int lifeSpread, int intervalBase,
                              int intervalSpread, const char* spriteFile, int frames, int additive,
                              int bounded) {
  // Takes the lowest free slot. When all EMITTER_SLOTS are in use, it returns -1 and creates
  // nothing.
  int slot = -1;
  for (int i = 0; i < EMITTER_SLOTS; ++i) {
    if (!emitters[static_cast<size_t>(i)]) {
      slot = i;
      break;
    }
  }
  if (slot < 0) return -1;

  Emitter& e = emitters[static_cast<size_t>(slot)].emplace();
  e.x = x;
  e.y = y;
  e.spreadX = spreadX;
  e.spreadY = spreadY;
  e.vx0 = vx0;
  e.vy0 = vy0;
  e.vxSpread = vxSpread;
  e.vySpread = vySpread;
  e.dampX = dampX;
  e.dampY = dampY;
  e.gravity = gravity;
  e.lifeBase = lifeBase;
  e.lifeSpread = lifeSpread;
  e.intervalBase = intervalBase;
  e.intervalSpread = intervalSpread;
  e.additive = additive;
  e.bounded = bounded;
  e.countdown = 0;
  // Null when the file does not exist; the emitter is kept all the same.
  e.sprite = fxLoadExistingSprite(spriteFile);
  if (e.sprite && frames > 1) fxAnimate(e.sprite, frames, 1000);
  e.owner = this;
  return slot;
}

// Rains from y = -20 over x 0..800. Bounded, so each piece ends on leaving the screen box. The
// caller keeps the slot until ReleaseEmitter or Clear.
int EffectManager::AddConfetti(const char* file) {
  return AddEmitter(400, -20, 400, 0, 0.0f, 0.06f, 0.05f, 0.03f, 1.0f, 1.0f, 0.0f, 900, 300, 1000,
                    1, file, 15, 0, 1);
}

// Null for an index out of range or an empty slot.
Emitter* EffectManager::emitterAt(int slot) {
  if (slot < 0 || slot >= EMITTER_SLOTS) return nullptr;
  auto& emitter = emitters[static_cast<size_t>(slot)];
  return emitter ? &*emitter : nullptr;
}

void EffectManager::MoveEmitter(int slot, int x, int y) {
  if (Emitter* e = emitterAt(slot)) {
    e->x = x;
    e->y = y;
  }
}

// An empty or out-of-range slot is ignored. Always returns -1, so a caller can write slot =
// ReleaseEmitter(slot).
int EffectManager::ReleaseEmitter(int slot) {
  if (emitterAt(slot)) emitters[static_cast<size_t>(slot)].reset();
  return -1;
}

EffectManager* effectManager() { return managerSlot().get(); }

EffectManager* createEffectManager() {
  // The old manager is destroyed before the new one is built, so two never exist together. While
  // the new one is being constructed, effectManager() gives null.
  managerSlot().reset();
  managerSlot() = std::make_unique<EffectManager>();
  return managerSlot().get();
}

void destroyEffectManager() { managerSlot().reset(); }
