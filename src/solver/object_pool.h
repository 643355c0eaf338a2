// Objects of one plain type handed out from large blocks.
//
// The search makes one record for every successor it offers and frees most
// of them at once; a free list hands those back out first, so the general
// allocator is called once per block instead of once per object. Blocks live
// as long as the pool: destroying the pool frees every object in it.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

namespace ondivar {

template <typename T>
class ObjectPool {
  static_assert(std::is_trivially_destructible_v<T>, "objects are dropped with their block");

 public:
  ObjectPool() = default;
  ObjectPool(const ObjectPool&) = delete;
  ObjectPool& operator=(const ObjectPool&) = delete;

  // One object, built in place from `fields` as an aggregate.
  template <typename... Fields>
  T* make(const Fields&... fields) {
    T* object;
    if (!freeList_.empty()) {
      object = freeList_.back();
      freeList_.pop_back();
    } else {
      if (usedInLastBlock_ == kBlockSize) {
        blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlockSize));
        usedInLastBlock_ = 0;
      }
      object = &blocks_.back()[usedInLastBlock_++];
    }
    return new (object) T{fields...};
  }

  // Gives `object`, made by this pool, back for the next make.
  void free(T* object) { freeList_.push_back(object); }

 private:
  static constexpr std::size_t kBlockSize = 4096;

  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t usedInLastBlock_ = kBlockSize;
  std::vector<T*> freeList_;
};

}  // namespace ondivar
