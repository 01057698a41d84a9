// SPDX-License-Identifier: MIT
// The base of every short-lived effect and the intrusive list that owns effects.
//
// Effects are plain objects in one doubly linked list, newest first. Their memory comes from a
// pool of fixed-size slots that grows in chunks and is never handed back to the system, so
// spawning and removing effects in the frame loop does not touch the heap once the pool has
// reached its high-water mark.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

class Sprite;
class EffectList;

class Effect {
 public:
  Effect() = default;
  Effect(const Effect&) = delete;
  Effect& operator=(const Effect&) = delete;

  // dt in ms. Ages the effect; true (and dead set) once age has reached lifetime.
  virtual bool Update(int dt);  // slot 0
  // Draws the sprite centred on (x, y), its animation running once over the effect's life.
  virtual void Draw(Sprite* target);  // slot 1
  virtual ~Effect() = default;        // slot 2

  // Pool allocation: every effect kind fits one slot; anything larger goes to the heap.
  static void* operator new(std::size_t size);
  static void operator delete(void* p, std::size_t size) noexcept;
  // Makes sure at least `count` slots are free without further allocation.
  static void reservePool(std::size_t count);

  Effect* next = nullptr;
  Effect* prev = nullptr;
  EffectList* owner = nullptr;  // the list it was added to
  Sprite* sprite = nullptr;     // shared art from the image registry, not owned
  int32_t dead = 0;             // 1 once finished
  int32_t bounded = 0;          // particles: 1 = ends on leaving the screen box, not by age
  int32_t age = 0;              // ms lived; may start negative as a delay
  int32_t lifetime = 0;         // ms; set by each maker
  float x = 0.0f, y = 0.0f;     // position, px
  float vx = 0.0f, vy = 0.0f;   // velocity, px/ms
};

// Owns its effects: Remove, Clear and the destructor delete them.
class EffectList {
 public:
  EffectList() = default;
  EffectList(const EffectList&) = delete;
  EffectList& operator=(const EffectList&) = delete;

  virtual ~EffectList();  // slot 0: removes (and so deletes) every effect
  // Draws from the newest to the oldest, so the oldest ends up on top.
  virtual void Draw(Sprite* target);  // slot 1
  // Steps every effect once (an effect added during the pass is not stepped) and removes the
  // finished ones. True while the list still holds an effect.
  virtual bool Update(int dt);  // slot 2
  // Takes the effect and links it in front of the head; nothing for null.
  virtual void Add(std::unique_ptr<Effect> effect);  // slot 3
  // Unlinks and deletes an effect of this list; an effect of another list is left alone.
  virtual void Remove(Effect* effect);  // slot 4
  virtual void Clear();                 // slot 5: removes every effect

  Effect* head = nullptr;  // the newest effect
};
