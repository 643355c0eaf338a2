#include "solver/arena.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace ondivar {

namespace {

struct ChunkHeader {
  std::byte* previous;
  std::size_t size;
};

// `size` bytes of fresh memory aligned on kChunkSize, so that a huge page
// can back each 2 MiB of it.
std::byte* mapChunk(std::size_t size) {
  const std::size_t slack = Arena::kChunkSize;
  void* mapped;
  // As operator new does: the program's new-handler may end the run (or
  // make room), and without one the failure is thrown.
  while ((mapped = mmap(nullptr, size + slack, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS,
                        -1, 0)) == MAP_FAILED) {
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
  auto* start = static_cast<std::byte*>(mapped);
  const std::size_t head = (slack - reinterpret_cast<std::uintptr_t>(start) % slack) % slack;
  if (head != 0) munmap(start, head);
  if (slack - head != 0) munmap(start + head + size, slack - head);
    // Only advice: without huge pages, or on a system that cannot be asked
    // for them, the chunk is ordinary pages.
#ifdef MADV_HUGEPAGE
  madvise(start + head, size, MADV_HUGEPAGE);
#endif
  return start + head;
}

}  // namespace

Arena::~Arena() {
  while (lastChunk_ != nullptr) {
    ChunkHeader header;
    std::memcpy(&header, lastChunk_, sizeof header);
    munmap(lastChunk_, header.size);
    lastChunk_ = header.previous;
  }
}

void* Arena::allocateInNewChunk(std::size_t size, std::size_t alignment) {
  const std::size_t needed = sizeof(ChunkHeader) + alignment + size;
  const std::size_t chunkSize = (needed + kChunkSize - 1) / kChunkSize * kChunkSize;
  std::byte* chunk = mapChunk(chunkSize);
  const ChunkHeader header{lastChunk_, chunkSize};
  std::memcpy(chunk, &header, sizeof header);
  lastChunk_ = chunk;
  next_ = chunk + sizeof header;
  end_ = chunk + chunkSize;
  return allocate(size, alignment);
}

}  // namespace ondivar
