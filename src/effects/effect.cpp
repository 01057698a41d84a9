// SPDX-License-Identifier: MIT
// Effect base behaviour, the slot pool that effects live in, and the owning effect list.
#include "effects/effect.h"

#include <new>
#include <vector>

#include "effects/effect_art.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Every effect kind fits one slot (checked beside each kind); the slots are 16-byte aligned.
constexpr std::size_t SLOT_SIZE = 128;
constexpr std::size_t CHUNK_SLOTS = 256;

struct FreeSlot {
  FreeSlot* next;
};

// A free slot is poisoned under AddressSanitizer so that a use after removal is still caught.
void poisonSlot([[maybe_unused]] void* slot) {
#if defined(__SANITIZE_ADDRESS__)
  __asan_poison_memory_region(slot, SLOT_SIZE);
#endif
}
void unpoisonSlot([[maybe_unused]] void* slot) {
#if defined(__SANITIZE_ADDRESS__)
  __asan_unpoison_memory_region(slot, SLOT_SIZE);
#endif
}

class EffectPool {
 public:
  void* take() {
    if (!free_) grow(CHUNK_SLOTS);
    FreeSlot* slot = free_;
    unpoisonSlot(slot);
    free_ = slot->next;
    --freeCount_;
    return slot;
  }
  void give(void* p) {
    auto* slot = static_cast<FreeSlot*>(p);
    slot->next = free_;
    free_ = slot;
    ++freeCount_;
    poisonSlot(slot);
  }
  void reserve(std::size_t count) {
    if (freeCount_ < count) grow(count - freeCount_);
  }

 private:
  void grow(std::size_t slots) {
    chunks_.push_back(std::make_unique<std::byte[]>(slots * SLOT_SIZE));
    std::byte* base = chunks_.back().get();
    for (std::size_t i = slots; i-- > 0;) give(base + i * SLOT_SIZE);
  }

  FreeSlot* free_ = nullptr;
  std::size_t freeCount_ = 0;
  std::vector<std::unique_ptr<std::byte[]>> chunks_;
};

// Never destroyed, so an effect deleted late in shut-down still has its pool.
EffectPool& effectPool() {
  static EffectPool* pool = new EffectPool;
  return *pool;
}

}  // namespace

void* Effect::operator new(std::size_t size) {
  if (size > SLOT_SIZE) return ::operator new(size);
  return effectPool().take();
}

void Effect::operator delete(void* p, std::size_t size) noexcept {
  if (!p) return;
  if (size > SLOT_SIZE) {
    ::operator delete(p);
    return;
  }
  effectPool().give(p);
}

void Effect::reservePool(std::size_t count) { effectPool().reserve(count); }

bool Effect::Update(int dt) {
  age += dt;
  if (age >= lifetime) {
    dead = 1;
    return true;
  }
  return false;
}

void Effect::Draw(Sprite* target) {
  if (!sprite) return;
  fxDraw(target, roundToInt(x - static_cast<float>(fxHalfWidth(sprite))),
         roundToInt(y - static_cast<float>(fxHalfHeight(sprite))), sprite, false,
         timeOverLife(age, lifetime));
}

EffectList::~EffectList() {
  while (head) EffectList::Remove(head);
}

void EffectList::Draw(Sprite* target) {
  for (Effect* e = head; e; e = e->next) e->Draw(target);
}

bool EffectList::Update(int dt) {
  for (Effect* e = head; e;) {
    Effect* following = e->next;  // read first: a finished effect is deleted below
    if (e->Update(dt)) Remove(e);
    e = following;
  }
  return head != nullptr;
}

void EffectList::Add(std::unique_ptr<Effect> effect) {
  if (!effect) return;
  Effect* e = effect.release();
  e->owner = this;
  e->prev = nullptr;
  e->next = head;
  if (head) head->prev = e;
  head = e;
}

void EffectList::Remove(Effect* effect) {
  if (!effect || effect->owner != this) return;
  if (effect->prev) effect->prev->next = effect->next;
  else head = effect->next;
  if (effect->next) effect->next->prev = effect->prev;
  effect->next = effect->prev = nullptr;
  effect->owner = nullptr;
  delete effect;
}

void EffectList::Clear() {
  while (head) Remove(head);
}
