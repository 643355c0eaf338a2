#include "solver/search.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <utility>

#include "solver/board_hash.h"
#include "solver/free_pairs.h"

namespace ondivar {

namespace {

// The first round's bound, and how much each round adds to it.
constexpr std::uint32_t kFirstRoundBound = 5;
constexpr std::uint32_t kRoundStep = 6;

// Two pages of entries: room for the example's largest frontier (710).
constexpr std::size_t kListRoom = 1024;

// The frontier entry's fields, from the top bit down: the bucket counted
// downwards, the record's number, the hash's quotient by kBucketCount, the
// free pair.
constexpr int kPairBits = 8;
constexpr int kQuotientBits = 16;
constexpr int kRecordBits = 19;
constexpr int kBucketBits = 17;
static_assert(kFreePairCount <= 1 << kPairBits);
static_assert(0xFFFF'FFFFu / kBucketCount < 1u << kQuotientBits);
static_assert(PositionTable::kMostRecords < 1u << kRecordBits);
static_assert(kBucketCount <= 1u << kBucketBits);
static_assert(kPairBits + kQuotientBits + kRecordBits + kBucketBits <= 64);
constexpr int kQuotientAt = kPairBits;
constexpr int kRecordAt = kQuotientAt + kQuotientBits;
constexpr int kBucketAt = kRecordAt + kRecordBits;

constexpr std::uint64_t bitsAt(std::uint64_t word, int at, int bits) {
  return (word >> at) & ((std::uint64_t{1} << bits) - 1);
}

}  // namespace

Search::FrontierEntry::FrontierEntry(std::uint32_t record, std::uint32_t hash,
                                     std::uint8_t freePair)
    : key_(std::uint64_t{kBucketCount - 1 - PositionTable::bucketOf(hash)} << kBucketAt |
           std::uint64_t{record} << kRecordAt | std::uint64_t{hash / kBucketCount} << kQuotientAt |
           freePair) {}

std::uint32_t Search::FrontierEntry::record() const {
  return static_cast<std::uint32_t>(bitsAt(key_, kRecordAt, kRecordBits));
}

std::uint32_t Search::FrontierEntry::hash() const {
  const auto bucket = static_cast<std::uint32_t>(kBucketCount - 1 - (key_ >> kBucketAt));
  const auto quotient = static_cast<std::uint32_t>(bitsAt(key_, kQuotientAt, kQuotientBits));
  return quotient * kBucketCount + bucket;
}

std::uint8_t Search::FrontierEntry::freePair() const {
  return static_cast<std::uint8_t>(bitsAt(key_, 0, kPairBits));
}

Search::Search(const Board& start, SolutionFound onSolution) : onSolution_(std::move(onSolution)) {
  pending_.reserve(kListRoom);
  frontier_.reserve(kListRoom);
  const std::uint32_t hash = boardHash(start);
  // The first record, number 1, and its own parent.
  const std::uint32_t record = table_.offer(start, 1, 0, hash);
  frontier_.emplace_back(record, hash, freePairOf(start));
}

bool Search::runRound(std::uint32_t bound) {
  bound_ = bound;
  // Every entry is explored at the depth it had when taken, also after a
  // solution: the later ones then look only for shorter ones below the
  // lowered bound.
  for (const FrontierEntry& entry : frontier_)
    exploreFrom(entry.record(), entry.hash(), entry.freePair(), frontierDepth_, 0);
  if (solved()) return true;
  frontierDepth_ = bound;
  takeFrontier(frontierDepth_);
  return frontier_.empty();
}

SearchOutcome Search::run() {
  for (std::uint32_t bound = kFirstRoundBound; !runRound(bound); bound += kRoundStep) {
  }
  return outcome();
}

// The walk of a round from record `self`, with what a move carries over
// from the board before: the hash and the free cells, and the move back to
// it, which is barred. Undoing a move gives back the board before, which is
// stored at a smaller depth, so the table would refuse it; it is not
// offered. The board is read in place: a record's board never changes, and
// the records never move.
void Search::exploreFrom(std::uint32_t self, std::uint32_t hash, std::uint8_t freePair,
                         std::uint32_t depth, MoveSet barred) {
  if (bound_ <= depth) return;
  const Board& board = table_.record(self).board;
  if (isGoal(board)) {
    if (onSolution_) onSolution_(depth);
    bound_ = depth;
    solution_ = self;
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
    const std::uint32_t child = table_.offer(successor, self, childDepth, childHash);
    if (child == 0) continue;
    if (childDepth < bound_) {
      exploreFrom(child, childHash, move.nextPair, childDepth,
                  static_cast<MoveSet>(MoveSet{1} << move.undo));
    } else {
      // Not explored from here: a frontier record of the next round,
      // unless a shorter way reaches it before the round ends.
      if (pending_.size() == pending_.capacity()) makePendingRoom();
      pending_.emplace_back(child, childHash, move.nextPair);
    }
  }
}

// Where the list is full, the entries taken below the bound since make
// room before it grows; it grows still when that frees less than a quarter
// of it, so that each entry is looked at a few times at most.
void Search::makePendingRoom() {
  dropImproved(bound_);
  if (pending_.size() > pending_.capacity() / 4 * 3) pending_.reserve(2 * pending_.capacity());
}

void Search::dropImproved(std::uint32_t depth) {
  std::erase_if(pending_, [this, depth](const FrontierEntry& entry) {
    return table_.record(entry.record()).depth != depth;
  });
}

// Table order is by bucket, then along the chain, where the newer record
// comes first: walked in reverse, by bucket downwards, then by number,
// which is the entries' own order.
void Search::takeFrontier(std::uint32_t depth) {
  dropImproved(depth);
  std::sort(pending_.begin(), pending_.end());
  frontier_.swap(pending_);
  pending_.clear();
}

SearchOutcome Search::outcome() const {
  SearchOutcome outcome;
  outcome.solved = solved();
  outcome.positionCount = table_.positionCount();
  outcome.collisionCount = table_.collisionCount();
  if (!solved()) return outcome;
  const PositionRecord& goal = table_.record(solution_);
  outcome.solutionPath.reserve(goal.depth + 1);
  for (const PositionRecord* record = &goal;; record = &table_.record(record->parent)) {
    outcome.solutionPath.push_back(record->board);
    if (record->depth == 0) break;
    // Every parent is stored at a smaller depth, down to the start record.
    assert(table_.record(record->parent).depth < record->depth);
  }
  std::reverse(outcome.solutionPath.begin(), outcome.solutionPath.end());
  return outcome;
}

SearchOutcome solve(const Board& start, SolutionFound onSolution) {
  Search search(start, std::move(onSolution));
  return search.run();
}

}  // namespace ondivar
