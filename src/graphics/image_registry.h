// SPDX-License-Identifier: MIT
// The image registry: owns every live sprite and font. Objects go into the first empty slot, the
// slot array grows by half when full, removal empties a slot without shrinking the count, and
// lookup by name ignores ASCII case and returns the first match in slot order. Main thread only.
#pragma once
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

class Sprite;

class ImageRegistry {
 public:
  static constexpr size_t INITIAL_CAPACITY = 1000;

  ImageRegistry() = default;
  ImageRegistry(const ImageRegistry&) = delete;
  ImageRegistry& operator=(const ImageRegistry&) = delete;
  ~ImageRegistry() { destroyAll(); }

  // Makes an empty registry of the given capacity (the display does this when it opens).
  void create(size_t initialCapacity = INITIAL_CAPACITY);
  bool created() const { return capacity_ != 0; }
  // Takes ownership; returns the object, now registered. Creates the registry when needed.
  Sprite* add(std::unique_ptr<Sprite> image);
  Sprite* find(std::string_view name) const;
  // Empties the object's slot first, then deletes it. False when it is not registered.
  bool destroy(Sprite* image);
  // Destroys every object from the last slot to the first and frees the slots (capacity 0).
  void destroyAll();

  size_t count() const { return slots_.size(); }
  size_t capacity() const { return capacity_; }
  Sprite* at(size_t slot) const { return slot < slots_.size() ? slots_[slot].get() : nullptr; }

 private:
  std::vector<std::unique_ptr<Sprite>> slots_;
  size_t capacity_ = 0;
};

// The process-wide registry (a function-local static, empty until created).
ImageRegistry& imageRegistry();
