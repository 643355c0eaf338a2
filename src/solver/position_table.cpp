#include "solver/position_table.h"

#include <sys/mman.h>

#include <cassert>
#include <cstdint>
#include <new>

namespace ondivar {

namespace {

// The block: the bucket heads, then every record, the first records on a
// cache line of their own.
constexpr std::size_t kHeadBytes = std::size_t{kBucketCount} * sizeof(std::uint32_t);
constexpr std::size_t kRecordsAt = (kHeadBytes + 63) / 64 * 64;

// A huge page: the block starts on one, so that each 2 MiB the search
// reaches costs a single page fault where the system has huge pages.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

PositionTable::Block::Block(std::size_t size)
    : size_((size + kHugePage - 1) / kHugePage * kHugePage) {
  void* mapped;
  // As operator new does: the program's new-handler may end the run (or
  // make room), and without one the failure is thrown.
  while ((mapped = mmap(nullptr, size_ + kHugePage, PROT_READ | PROT_WRITE,
                        MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) == MAP_FAILED) {
    const std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) throw std::bad_alloc();
    handler();
  }
  // Mapped one huge page too long, then cut to a huge page's boundary.
  auto* start = static_cast<std::byte*>(mapped);
  const std::size_t head =
      (kHugePage - reinterpret_cast<std::uintptr_t>(start) % kHugePage) % kHugePage;
  if (head != 0) munmap(start, head);
  munmap(start + head + size_, kHugePage - head);  // never empty: head is below a huge page
  start_ = start + head;
  // Only advice: without huge pages, or on a system that cannot be asked
  // for them, the block is ordinary pages.
#ifdef MADV_HUGEPAGE
  madvise(start_, size_, MADV_HUGEPAGE);
#endif
  // The search's first look at the block is a read, which would map the
  // shared zero page and fault again at the first write: its first page is
  // written now, one fault for both.
  *static_cast<volatile std::byte*>(start_) = std::byte{0};
}

PositionTable::Block::~Block() { munmap(start_, size_); }

PositionTable::PositionTable()
    : block_(kRecordsAt + (std::size_t{kMostRecords} + 1) * sizeof(PositionRecord)),
      buckets_(reinterpret_cast<std::uint32_t*>(block_.data())),
      records_(reinterpret_cast<PositionRecord*>(block_.data() + kRecordsAt)) {
  static_assert(kRecordsAt % alignof(PositionRecord) == 0);
}

const PositionRecord* PositionTable::findForTesting(const Board& board) const {
  const std::uint32_t at = find(board, boardHash(board));
  return at != 0 ? &records_[at] : nullptr;
}

bool PositionTable::admitForTesting(const Board& board, const Board& parent, std::uint32_t depth) {
  std::uint32_t parentAt = find(parent, boardHash(parent));
  // The start is its own parent: it gets the next number.
  if (parentAt == 0 && parent == board) parentAt = positionCount_ + 1;
  assert(parentAt != 0);
  return offer(board, parentAt, depth, boardHash(board)) != 0;
}

}  // namespace ondivar
