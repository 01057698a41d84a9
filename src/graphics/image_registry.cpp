// SPDX-License-Identifier: MIT
// The image registry: slots of owned sprites and fonts, first-empty-slot reuse, growth by half.
#include "graphics/image_registry.h"

#include "graphics/sprite.h"
#include "shell/fixed_string.h"

ImageRegistry& imageRegistry() {
  // Constructed on first call; its destructor destroys every remaining object at exit.
  static ImageRegistry registry;
  return registry;
}

void ImageRegistry::create(size_t initialCapacity) {
  // Every object already registered is deleted, so pointers from earlier add calls stop being
  // valid.
  destroyAll();
  capacity_ = initialCapacity;
  slots_.reserve(capacity_);
}

Sprite* ImageRegistry::add(std::unique_ptr<Sprite> image) {
  if (!image) return nullptr;
  // Lazily creates with INITIAL_CAPACITY; create(0) would leave created() false.
  if (!created()) create();
  Sprite* raw = image.get();
  // The first empty slot is reused, so slot order is not insertion order.
  for (auto& slot : slots_) {
    if (!slot) {
      slot = std::move(image);
      return raw;
    }
  }
  if (slots_.size() >= capacity_) {
    // Capacity is only a reservation: 1000 grows to 1500, then 2250.
    capacity_ += capacity_ / 2;
    slots_.reserve(capacity_);
  }
  slots_.push_back(std::move(image));
  return raw;
}

Sprite* ImageRegistry::find(std::string_view name) const {
  for (const auto& slot : slots_)
    if (slot && equalsNoCase(slot->name, name)) return slot.get();
  return nullptr;
}

bool ImageRegistry::destroy(Sprite* image) {
  if (!image) return false;
  for (auto& slot : slots_) {
    if (slot.get() == image) {
      std::unique_ptr<Sprite> doomed = std::move(slot);  // the slot is empty before the delete
      doomed.reset();
      return true;
    }
  }
  return false;
}

void ImageRegistry::destroyAll() {
  // Each slot is emptied before its object is deleted, so lookups made while an object is being
  // deleted do not return it.
  for (size_t i = slots_.size(); i-- > 0;) {
    std::unique_ptr<Sprite> doomed = std::move(slots_[i]);
    doomed.reset();
  }
  slots_.clear();
  slots_.shrink_to_fit();
  // Zero capacity makes created() false again, so the next add recreates the registry.
  capacity_ = 0;
}
