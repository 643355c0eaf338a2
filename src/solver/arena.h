// The search's memory, taken from the system in a few large chunks.
//
// The table asks for one block: its bucket heads, the room of the frontier
// lists, then room for every record there can be, filled from the front as
// the search stores them. Chunks are
// whole multiples of 2 MiB aligned on 2 MiB, and where the system offers
// huge pages each 2 MiB the search reaches costs a single page fault instead
// of 512; the pages it never reaches are never touched. Memory is never
// given back before the arena goes, so everything handed out is fresh and
// reads as zero.
#pragma once

#include <cstddef>

namespace ondivar {

class Arena {
 public:
  Arena() = default;
  ~Arena();
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  // `size` zero bytes aligned on `alignment`, a power of two no larger than
  // a page. Throws std::bad_alloc when the system has no memory to give.
  void* allocate(std::size_t size, std::size_t alignment) {
    const std::size_t skip = (alignment - reinterpret_cast<std::size_t>(next_)) & (alignment - 1);
    if (next_ == nullptr || static_cast<std::size_t>(end_ - next_) < skip + size) {
      return allocateInNewChunk(size, alignment);
    }
    void* memory = next_ + skip;
    next_ += skip + size;
    return memory;
  }

  static constexpr std::size_t kChunkSize = std::size_t{2} << 20;

 private:
  void* allocateInNewChunk(std::size_t size, std::size_t alignment);

  std::byte* next_ = nullptr;
  std::byte* end_ = nullptr;
  std::byte* lastChunk_ = nullptr;  // each chunk begins with the address of the one before
};

}  // namespace ondivar
