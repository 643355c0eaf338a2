// Objects of one plain type, taken from an Arena.
//
// The search frees records and nodes as it goes (a replaced record, a
// round's frontier, the solution path); a free list hands those back out
// first, threaded through the freed objects themselves, so that freeing
// needs no memory of its own. Objects live as long as the arena.
#pragma once

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>

#include "solver/arena.h"

namespace ondivar {

template <typename T, std::size_t kAlignment = alignof(T)>
class ObjectPool {
  static_assert(std::is_trivially_destructible_v<T>, "objects are dropped with the arena");
  static_assert(sizeof(T) >= sizeof(void*), "a freed object holds the link to the next");

 public:
  explicit ObjectPool(Arena& arena) : arena_(arena) {}
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // One object, built in place from `fields` as an aggregate.
  template <typename... Fields>
  T* make(const Fields&... fields) {
    void* memory = freeList_;
    if (memory != nullptr) {
      std::memcpy(&freeList_, memory, sizeof freeList_);
    } else {
      memory = arena_.allocate(sizeof(T), kAlignment);
    }
    return new (memory) T{fields...};
  }

  // Gives `object`, made by this pool, back for the next make.
  void free(T* object) {
    std::memcpy(static_cast<void*>(object), &freeList_, sizeof freeList_);
    freeList_ = object;
  }

 private:
  Arena& arena_;
  void* freeList_ = nullptr;
};

}  // namespace ondivar
