#include "solver/solver.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <utility>

#include "solver/board_hash.h"
#include "solver/move_table.h"

namespace ondivar {

namespace {

// The first round's bound, and how much each round adds to it.
constexpr std::uint32_t kFirstRoundBound = 5;
constexpr std::uint32_t kRoundStep = 6;

// Room for the frontier lists in the block, so that they share its first
// pages instead of taking fresh ones from the heap. Enough for the example's
// largest round (1676 records at the bound); a larger one grows on the heap.
constexpr std::size_t kFrontierRoom = 4096;

// The block: the bucket heads, the frontier lists' room, then every record.
// The heads and the lists come first, so that they and the first records
// share the block's first pages.
constexpr std::size_t kHeadBytes = std::size_t{kBucketCount} * sizeof(std::uint32_t);
constexpr std::size_t kListsAt = (kHeadBytes + 63) / 64 * 64;
constexpr std::size_t kListBytes = 2 * kFrontierRoom * 16;
constexpr std::size_t kRecordsAt = kListsAt + kListBytes;

}  // namespace

std::byte* Solver::takeBlock(Arena& arena) {
  static_assert(sizeof(FrontierEntry) == 16 && kRecordsAt % alignof(PositionRecord) == 0);
  return static_cast<std::byte*>(
      arena.allocate(kRecordsAt + (std::size_t{kMostRecords} + 1) * sizeof(PositionRecord), 64));
}

Solver::Solver(SolutionFound onSolution)
    : onSolution_(std::move(onSolution)),
      block_(takeBlock(arena_)),
      buckets_(reinterpret_cast<std::uint32_t*>(block_)),
      records_(reinterpret_cast<PositionRecord*>(block_ + kRecordsAt)),
      listMemory_(block_ + kListsAt, kListBytes, std::pmr::new_delete_resource()),
      pending_(&listMemory_),
      frontier_(&listMemory_) {
  pending_.reserve(kFrontierRoom);
  frontier_.reserve(kFrontierRoom);
}

// Everything lives in the arena's one block, which goes with it.
Solver::~Solver() = default;

// --- Position table ---

std::uint32_t Solver::boardHash(const Board& board) const { return hashOfCells(board); }

std::uint32_t Solver::findInBucket(std::uint32_t bucket, const Board& board) const {
  for (std::uint32_t index = buckets_[bucket]; index != 0; index = records_[index].next) {
    if (records_[index].board == board) return index;
  }
  return 0;
}

const PositionRecord* Solver::find(const Board& board) const {
  const std::uint32_t index = findInBucket(bucketOfHash(boardHash(board)), board);
  return index != 0 ? &records_[index] : nullptr;
}

bool Solver::admit(const Board& board, const Board& parent, std::uint32_t depth) {
  std::uint32_t parentIndex = findInBucket(bucketOfHash(boardHash(parent)), parent);
  // The start is its own parent: it gets the next number.
  if (parentIndex == 0 && parent == board) parentIndex = positionCount_ + 1;
  assert(parentIndex != 0);
  return offer(board, parentIndex, depth, boardHash(board), freePairOf(board)) != 0;
}

// The first way found stays among ways of equal length: a board is stored
// anew, or its record improved, only for a strictly smaller depth. Inlined
// by force: it runs once per successor, and a call costs as much as the
// refusal.
[[gnu::always_inline]] inline std::uint32_t Solver::offer(const Board& board, std::uint32_t parent,
                                                          std::uint32_t depth, std::uint32_t hash,
                                                          std::uint8_t freePair) {
  const std::uint32_t bucket = bucketOfHash(hash);
  std::uint32_t index = findInBucket(bucket, board);
  if (index == 0) {
    index = ++positionCount_;
    if (buckets_[bucket] == 0) ++usedBuckets_;
    records_[index] = {board, depth, parent, buckets_[bucket]};
    buckets_[bucket] = index;
  } else if (depth < records_[index].depth) {
    records_[index].depth = depth;
    records_[index].parent = parent;
  } else {
    return 0;
  }
  // Not explored from here: a frontier record of the next round, unless a
  // shorter way reaches it before the round ends.
  if (depth >= depthLimit_) pending_.push_back({index, hash, bucket, freePair});
  return index;
}

std::uint32_t Solver::collisionCount() const { return positionCount_ - usedBuckets_; }

std::vector<const PositionRecord*> Solver::TEST_chain(std::uint32_t index) const {
  std::vector<const PositionRecord*> chain;
  for (std::uint32_t at = buckets_[index]; at != 0; at = records_[at].next)
    chain.push_back(&records_[at]);
  return chain;
}

// --- Search ---

void Solver::explore(const Board& board, std::uint32_t depth) {
  const PositionRecord* self = find(board);
  assert(self != nullptr);
  exploreFrom(static_cast<std::uint32_t>(self - records_), boardHash(board), freePairOf(board),
              depth, 0);
}

// The walk of explore from record `self`, with what a move carries over
// from the board before: the hash and the free cells, and the move back to
// it, which is barred. Undoing a move gives back the board before, which is
// stored at a smaller depth, so admit would refuse it; it is not offered.
// The board is read in place: a record's board never changes, and the
// records never move.
void Solver::exploreFrom(std::uint32_t self, std::uint32_t hash, std::uint8_t freePair,
                         std::uint32_t depth, MoveSet barred) {
  if (depthLimit_ <= depth) return;
  const Board& board = records_[self].board;
  if (isGoal(board)) {
    if (onSolution_) onSolution_(depth);
    depthLimit_ = depth;
    solved_ = true;
    solution_ = &records_[self];
    return;
  }
  const std::uint32_t childDepth = depth + 1;
  const TableMove* const listed = movesForPair(freePair).data();
  // Every move found before any is followed, in the table's order.
  for (std::uint32_t found = movesOnBoard(board, freePair) & ~barred; found != 0;
       found &= found - 1) {
    const TableMove& move = listed[std::countr_zero(found)];
    const Board successor = applyMove(board, move);
    assert(findInvariantBreach(successor).empty());
    const std::uint32_t childHash = hash + move.hashStep;
    assert(childHash == boardHash(successor));
    const std::uint32_t child = offer(successor, self, childDepth, childHash, move.nextPair);
    if (child != 0 && childDepth < depthLimit_) {
      exploreFrom(child, childHash, move.nextPair, childDepth,
                  static_cast<MoveSet>(MoveSet{1} << move.undo));
    }
  }
}

// Table order is by bucket, then along the chain, where the newer record
// comes first: walked in reverse, by bucket downwards, then by number.
void Solver::takeFrontier(std::uint32_t depth) {
  frontier_.clear();
  for (const FrontierEntry& entry : pending_) {
    if (records_[entry.record].depth == depth) frontier_.push_back(entry);
  }
  pending_.clear();
  std::sort(frontier_.begin(), frontier_.end(), [](const FrontierEntry& a, const FrontierEntry& b) {
    return a.bucket != b.bucket ? a.bucket > b.bucket : a.record < b.record;
  });
}

void Solver::solve() {
  std::uint32_t frontierDepth = 0;
  std::uint32_t roundBound = kFirstRoundBound;
  // The first round starts from the start record alone.
  const Board& start = records_[1].board;
  const std::uint32_t startHash = boardHash(start);
  frontier_.assign(1, {1, startHash, bucketOfHash(startHash), freePairOf(start)});
  for (;;) {
    depthLimit_ = roundBound;
    // Every entry is explored at the depth it had when taken, also after a
    // solution: the later ones then look only for shorter ones below the
    // lowered bound.
    for (const FrontierEntry& entry : frontier_) {
      exploreFrom(entry.record, entry.hash, entry.freePair, frontierDepth, 0);
    }
    if (solved_) return;
    frontierDepth = roundBound;
    roundBound += kRoundStep;
    takeFrontier(frontierDepth);
    if (frontier_.empty()) return;  // every reachable position has been examined
  }
}

// --- Solution path ---

std::vector<Board> Solver::solutionPath(const PositionRecord& goal) const {
  std::vector<Board> path;
  path.reserve(goal.depth + 1);
  for (const PositionRecord* record = &goal;; record = &records_[record->parent]) {
    path.push_back(record->board);
    if (record->depth == 0) break;
    // Every parent is stored at a smaller depth, down to the start record.
    assert(records_[record->parent].depth < record->depth);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace ondivar
