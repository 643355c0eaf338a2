// The search's memory and the search itself.
//
// The position table is a fixed array of kBucketCount chains. Each distinct
// board met is stored once, with the parent and depth of the first shortest
// way found to it; the table both prunes the search and yields the solution
// path. The search deepens by rounds of depth-first exploration, each round
// starting from the positions the previous one left at its bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory_resource>
#include <vector>

#include "board/board.h"
#include "solver/arena.h"
#include "solver/move_table.h"
#include "solver/position_record.h"

namespace ondivar {

// Prime, and never changed: chains lengthen instead of the table growing.
inline constexpr std::uint32_t kBucketCount = 100003;

// Told the number of moves of each shorter solution as the search meets it.
using SolutionFound = std::function<void(std::uint32_t moves)>;

class Solver {
 public:
  // `onSolution` hears of every solution announced, shorter each time.
  explicit Solver(SolutionFound onSolution = {});
  ~Solver();

  Solver(const Solver&) = delete;
  Solver& operator=(const Solver&) = delete;

  // --- Position table ---

  // The 20 cells read as a base-6 number, cell 0 first, modulo 2^32.
  std::uint32_t boardHash(const Board& board) const;

  // The stored record of `board` (owned by the table), or null.
  const PositionRecord* find(const Board& board) const;

  // The board of the record one move before `record`.
  const Board& parentOf(const PositionRecord& record) const {
    return records_[record.parent].board;
  }

  // Stores `board`, reached from `parent` in `depth` moves, when it is new,
  // or overwrites its record's depth and parent when `depth` is strictly
  // smaller; answers true then, so that the caller explores the board.
  // Otherwise changes nothing and answers false: the first shortest way
  // stays. REQUIRES: `parent` is stored, or is `board` itself (the start).
  bool admit(const Board& board, const Board& parent, std::uint32_t depth);

  // Stored boards that do not head their bucket's chain.
  std::uint32_t collisionCount() const;

  // --- Search ---

  // Depth-first walk from `board`, reached in `depth` moves, down to
  // depthLimit (exclusive). A goal met below the bound is announced and
  // lowers the bound to its depth; the walk goes on for shorter ones.
  // REQUIRES: `board` is stored.
  void explore(const Board& board, std::uint32_t depth);

  // Deepening rounds with the bounds 5, 11, 17, ... until a round finds a
  // solution or has no position to start from.
  // REQUIRES: only the start record is stored.
  void solve();

  // --- Solution path ---

  // The boards from the start to `goal`, one move apart.
  std::vector<Board> solutionPath(const PositionRecord& goal) const;

  std::uint32_t bucketCount() const { return kBucketCount; }
  std::uint32_t positionCount() const { return positionCount_; }
  std::uint32_t depthLimit() const { return depthLimit_; }
  bool solved() const { return solved_; }
  // The goal's record in the table; meaningful only once solved().
  const PositionRecord* solution() const { return solution_; }

  // For tests only: a bound without the rounds of solve.
  void TEST_setDepthLimit(std::uint32_t limit) { depthLimit_ = limit; }
  // For tests only: the records of bucket `index`'s chain, newest board first.
  std::vector<const PositionRecord*> TEST_chain(std::uint32_t index) const;

 private:
  // The most records there can be: every valid board once.
  static constexpr std::uint32_t kMostRecords = 363480;

  // By the constant: the compiler then divides by a multiplication, many
  // times faster than a division.
  static std::uint32_t bucketOfHash(std::uint32_t hash) { return hash % kBucketCount; }
  // The number of `board`'s record in bucket `bucket`, or 0.
  std::uint32_t findInBucket(std::uint32_t bucket, const Board& board) const;
  // Stores or improves as admit does; answers the board's record number,
  // or 0 when nothing changed.
  std::uint32_t offer(const Board& board, std::uint32_t parent, std::uint32_t depth,
                      std::uint32_t hash, std::uint8_t freePair);
  void exploreFrom(std::uint32_t self, std::uint32_t hash, std::uint8_t freePair,
                   std::uint32_t depth, MoveSet barred);

  // A record stored or improved at the bound, where the walk stops.
  struct FrontierEntry {
    std::uint32_t record;
    std::uint32_t hash;
    std::uint32_t bucket;
    std::uint8_t freePair;
  };
  // Makes frontier_ the pending records still at exactly `depth`, in the
  // reverse of table order, and empties pending_. REQUIRES: `depth` is the
  // bound of the round just ended.
  void takeFrontier(std::uint32_t depth);

  // The block below, from `arena`.
  static std::byte* takeBlock(Arena& arena);

  SolutionFound onSolution_;

  // One block of the arena: the bucket heads, the room of the frontier
  // lists, then room for every record there can be. It arrives as fresh
  // zero pages, and only the pages the search reaches are ever touched.
  Arena arena_;
  std::byte* block_;
  // Heads of the chains: the number of the newest record of each, or 0.
  std::uint32_t* buckets_;
  // records_[0] is unused, so that 0 means none.
  PositionRecord* records_;
  std::uint32_t positionCount_ = 0;
  // Buckets whose chain is not empty, counted as they fill: a walk of the
  // whole array would touch each of its pages for this one figure.
  std::uint32_t usedBuckets_ = 0;
  std::uint32_t depthLimit_ = 0xFFFFFFFFu;
  // The records met at the bound during this round, each once: a record's
  // depth only falls, so it reaches the bound at most once. A round's
  // frontier records are all among them (nothing earlier reached that depth,
  // nothing later goes back to it), so the next frontier needs no walk of
  // the table.
  std::pmr::monotonic_buffer_resource listMemory_;
  std::pmr::vector<FrontierEntry> pending_;
  // The round's starting records, in the order they are explored.
  std::pmr::vector<FrontierEntry> frontier_;
  bool solved_ = false;
  const PositionRecord* solution_ = nullptr;
};

}  // namespace ondivar
