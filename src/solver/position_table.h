// The position table: every distinct board met, once, with the parent and
// depth of the first shortest way found to it.
//
// A fixed array of kBucketCount chains. The table both prunes the search
// and yields the solution path; it never grows, never frees a record
// before it goes, and never moves one, so a record's number and address
// hold for the table's lifetime.
#pragma once

#include <cstddef>
#include <cstdint>

#include "board/board.h"
#include "solver/board_hash.h"
#include "solver/position_record.h"

namespace ondivar {

// Prime, and never changed: chains lengthen instead of the table growing.
inline constexpr std::uint32_t kBucketCount = 100003;

class PositionTable {
 public:
  PositionTable();
  PositionTable(const PositionTable&) = delete;
  PositionTable& operator=(const PositionTable&) = delete;

  // By the constant: the compiler then divides by a multiplication, many
  // times faster than a division.
  static std::uint32_t bucketOf(std::uint32_t hash) { return hash % kBucketCount; }

  // The number of `board`'s record, or 0. REQUIRES: `hash` is boardHash(board).
  std::uint32_t find(const Board& board, std::uint32_t hash) const;

  // Stores `board`, reached from record `parent` in `depth` moves, when it
  // is new, or overwrites its record's depth and parent when `depth` is
  // strictly smaller: the first shortest way found stays. Answers the
  // board's record number when it stored or improved it, 0 when nothing
  // changed. REQUIRES: `hash` is boardHash(board); `parent` is a stored
  // record, or positionCount() + 1 for a start that is its own parent.
  std::uint32_t offer(const Board& board, std::uint32_t parent, std::uint32_t depth,
                      std::uint32_t hash);

  // REQUIRES: 1 <= number <= positionCount().
  const PositionRecord& record(std::uint32_t number) const { return records_[number]; }

  // The most records there can be: every valid board once.
  static constexpr std::uint32_t kMostRecords = 363480;

  std::uint32_t positionCount() const { return positionCount_; }
  // Stored boards that do not head their bucket's chain.
  std::uint32_t collisionCount() const { return positionCount_ - usedBuckets_; }

  // For the tests and the benchmarks, which look at the table by boards
  // as the search's design has it:
  // offer by boards: true when `board` was stored or improved. REQUIRES:
  // `parent` is stored, or is `board` itself (the start).
  bool admitForTesting(const Board& board, const Board& parent, std::uint32_t depth);
  // `board`'s record, or null.
  const PositionRecord* findForTesting(const Board& board) const;
  const Board& parentOfForTesting(const PositionRecord& record) const {
    return records_[record.parent].board;
  }
  // The records of one bucket's chain, newest first, to be walked with a
  // range for.
  class Chain {
   public:
    class Iterator {
     public:
      Iterator(const PositionRecord* records, std::uint32_t at) : records_(records), at_(at) {}
      const PositionRecord& operator*() const { return records_[at_]; }
      Iterator& operator++() {
        at_ = records_[at_].next;
        return *this;
      }
      bool operator!=(const Iterator& other) const { return at_ != other.at_; }

     private:
      const PositionRecord* records_;
      std::uint32_t at_;
    };
    Iterator begin() const { return {records_, head_}; }
    Iterator end() const { return {records_, 0}; }

   private:
    friend class PositionTable;
    Chain(const PositionRecord* records, std::uint32_t head) : records_(records), head_(head) {}
    const PositionRecord* records_;
    std::uint32_t head_;
  };
  // REQUIRES: bucket < kBucketCount.
  Chain chainForTesting(std::uint32_t bucket) const { return {records_, buckets_[bucket]}; }

  // For the tests: where the table's memory starts.
  const std::byte* blockForTesting() const { return block_.data(); }

 private:
  // The table's memory, in one mapping: the bucket heads, then room for
  // every record there can be. It arrives as fresh zero pages, on 2 MiB
  // boundaries and advised for huge pages, and only the pages the search
  // reaches are ever touched.
  class Block {
   public:
    explicit Block(std::size_t size);
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    std::byte* data() const { return start_; }

   private:
    std::byte* start_;
    std::size_t size_;
  };

  Block block_;
  // Heads of the chains: the number of the newest record of each, or 0.
  std::uint32_t* buckets_;
  // records_[0] is unused, so that 0 means none.
  PositionRecord* records_;
  std::uint32_t positionCount_ = 0;
  // Buckets whose chain is not empty, counted as they fill: a walk of the
  // whole array would touch each of its pages for this one figure.
  std::uint32_t usedBuckets_ = 0;
};

inline std::uint32_t PositionTable::find(const Board& board, std::uint32_t hash) const {
  for (std::uint32_t at = buckets_[bucketOf(hash)]; at != 0; at = records_[at].next) {
    if (records_[at].board == board) return at;
  }
  return 0;
}

inline std::uint32_t PositionTable::offer(const Board& board, std::uint32_t parent,
                                          std::uint32_t depth, std::uint32_t hash) {
  const std::uint32_t bucket = bucketOf(hash);
  std::uint32_t at = find(board, hash);
  if (at == 0) {
    at = ++positionCount_;
    if (buckets_[bucket] == 0) ++usedBuckets_;
    records_[at] = {board, depth, parent, buckets_[bucket]};
    buckets_[bucket] = at;
  } else if (depth < records_[at].depth) {
    records_[at].depth = depth;
    records_[at].parent = parent;
  } else {
    return 0;
  }
  return at;
}

}  // namespace ondivar
