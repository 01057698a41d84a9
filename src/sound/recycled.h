// SPDX-License-Identifier: MIT
// The objects every played sound makes and drops again (its temporary copy, the copy's mix
// buffer and voice) come back through a free list of their class: once as many have been made as
// ever play at once, playing a sound no longer touches the heap. Blocks of another size (a
// derived class) go to the heap as usual; the lists keep their blocks until the process ends.
#pragma once
#include <cstddef>
#include <mutex>
#include <new>
#include <vector>

template <class T>
class Recycled {
 public:
  static void* operator new(std::size_t size) {
    if (size == sizeof(T)) {
      List& list = freeList();
      std::lock_guard guard(list.lock);
      if (!list.blocks.empty()) {
        void* block = list.blocks.back();
        list.blocks.pop_back();
        return block;
      }
    }
    return ::operator new(size);
  }
  static void operator delete(void* block, std::size_t size) noexcept {
    if (!block) return;
    if (size == sizeof(T)) {
      List& list = freeList();
      std::lock_guard guard(list.lock);
      if (list.blocks.size() < list.blocks.capacity()) {
        list.blocks.push_back(block);
        return;
      }
    }
    ::operator delete(block);
  }

 private:
  struct List {
    List() { blocks.reserve(256); }  // kept blocks: never grows, so keeping never allocates
    std::mutex lock;
    std::vector<void*> blocks;
  };
  // Never destroyed: objects may still be deleted by static destructors at exit.
  static List& freeList() {
    static List* list = new List;
    return *list;
  }
};
