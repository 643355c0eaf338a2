// The search's memory and the search itself.
//
// The position table is a fixed array of kBucketCount chains. Each distinct
// board met is stored once, with the parent and depth of the first shortest
// way found to it; the table both prunes the search and yields the solution
// path. The search deepens by rounds of depth-first exploration, each round
// starting from the positions the previous one left at its bound.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/board.h"
#include "solver/arena.h"
#include "solver/move_table.h"
#include "solver/object_pool.h"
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

  // The node holding `board`, or null when it is not stored.
  const RecordNode* findNode(const Board& board) const;

  // The stored record of `board` (owned by the table), or null.
  const PositionRecord* find(const Board& board) const;

  // Stores `board`, reached from `parent` in `depth` moves, when it is new,
  // or in place of its stored record when `depth` is strictly smaller;
  // answers true then, so that the caller explores the board. Otherwise
  // changes nothing and answers false: the first shortest way stays.
  bool admit(const Board& board, const Board& parent, std::uint32_t depth);

  // Stored boards that do not head their bucket's chain.
  std::uint32_t collisionCount() const;

  // --- Search ---

  // Depth-first walk from `board`, reached in `depth` moves, down to
  // depthLimit (exclusive). A goal met below the bound is announced and
  // lowers the bound to its depth; the walk goes on for shorter ones.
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
  // For tests only: a bound without the rounds of solve.
  void TEST_setDepthLimit(std::uint32_t limit) { depthLimit_ = limit; }
  bool solved() const { return solved_; }
  // The goal's record in the table; meaningful only once solved().
  const PositionRecord* solution() const { return solution_; }

  // The head of bucket `index`'s chain, newest board first.
  const RecordNode* bucket(std::uint32_t index) const { return buckets_[index]; }

 private:
  std::uint32_t bucketOf(const Board& board) const { return bucketOfHash(boardHash(board)); }
  // By the constant: the compiler then divides by a multiplication, many
  // times faster than a division.
  static std::uint32_t bucketOfHash(std::uint32_t hash) { return hash % kBucketCount; }
  RecordNode* findInBucket(std::uint32_t bucket, const Board& board) const;
  // The first way found stays among ways of equal length: a board is stored
  // anew, or its record replaced, only for a strictly smaller depth.
  static bool improves(const RecordNode* stored, std::uint32_t depth) {
    return stored == nullptr || depth < stored->record->depth;
  }
  bool offer(const Board& board, const Board& parent, std::uint32_t depth, std::uint32_t hash);
  // Puts `record` into `node`, the node of its board, or into a new node
  // when `node` is null.
  void store(std::uint32_t bucket, RecordNode* node, PositionRecord* record);
  void exploreFrom(const Board& board, std::uint32_t hash, std::uint8_t freePair,
                   std::uint32_t depth, SlideId arrivedBy);
  PositionRecord* newRecord(const Board& board, const Board& parent, std::uint32_t depth);
  PositionRecord* newRecord(const PositionRecord& record);  // a copy, for a frontier
  RecordNode* newNode(PositionRecord* record, RecordNode* next);
  void freeRecord(PositionRecord* record);

  // The copies of the records stored at exactly `depth`, in the reverse of
  // table order. It also clears the marks of the buckets it visits, so a
  // second call finds nothing. REQUIRES: `depth` is the bound of the round
  // just ended, or 0 before the first round.
  RecordNode* collectFrontier(std::uint32_t depth);
  void markTouched(std::uint32_t bucket) {
    touched_[bucket / 64] |= std::uint64_t{1} << (bucket % 64);
  }
  // Frees every node and record of the chain that starts at `head`.
  void freeChain(RecordNode* head);

  SolutionFound onSolution_;

  // The table, the frontiers and the solution path all live in the arena;
  // records and nodes come from these pools and go back to them when freed.
  Arena arena_;
  // Records start a cache line each. A node made right after a fresh record
  // fills that line's end, but records and nodes handed back out by the
  // free lists land apart, so only some lookups find node and board in one
  // line.
  ObjectPool<PositionRecord, 64> records_{arena_};
  ObjectPool<RecordNode> nodes_{arena_};

  // Both arrays arrive from the arena as fresh zero pages, with nothing to
  // clear by hand.
  RecordNode** buckets_;
  // One bit per bucket whose chain gained or improved a record since the
  // last frontier was collected. A round's frontier records were all stored
  // or improved during the round before (nothing earlier reached that depth,
  // nothing later goes back to it), so collecting it visits these buckets
  // alone, still in table order.
  std::uint64_t* touched_;
  std::uint32_t positionCount_ = 0;
  // Buckets whose chain is not empty, counted as they fill: a walk of the
  // whole array would touch each of its pages for this one figure.
  std::uint32_t usedBuckets_ = 0;
  std::uint32_t depthLimit_ = 0xFFFFFFFFu;
  bool solved_ = false;
  const PositionRecord* solution_ = nullptr;
};

}  // namespace ondivar
