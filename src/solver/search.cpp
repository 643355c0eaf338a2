#include "solver/search.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <memory>
#include <utility>

#include "solver/board_hash.h"
#include "solver/free_pairs.h"
#include "solver/move_table.h"

namespace ondivar {

namespace {

// The first round's bound, and how much each round adds to it.
constexpr std::uint32_t kFirstRoundBound = 5;
constexpr std::uint32_t kRoundStep = 6;

// Room for the example's largest frontier, 710 entries.
constexpr std::size_t kListRoom = 1024;

}  // namespace

// A search from one start board; solve runs it to its end.
class Search {
 public:
  explicit Search(const Board& start, SolutionFound onSolution);

  bool runRound(std::uint32_t bound);
  SearchOutcome run();
  SearchOutcome outcome() const;
  bool solved() const { return solution_ != 0; }
  std::uint32_t bound() const { return bound_; }
  const PositionTable& table() const { return table_; }
  std::size_t listRoom() const { return std::max(pending_.capacity(), frontier_.capacity()); }

 private:
  // A record to explore from, with what a walk carries from it, in one
  // word that sorts in the frontier's order: from the top bit down, the
  // bucket counted from the last, the record's number, the hash's
  // quotient by kBucketCount, the free pair.
  class FrontierEntry {
   public:
    FrontierEntry(std::uint32_t record, std::uint32_t hash, std::uint8_t freePair)
        : word_(std::uint64_t{kBucketCount - 1 - PositionTable::bucketOf(hash)} << kBucketAt |
                std::uint64_t{record} << kRecordAt |
                std::uint64_t{hash / kBucketCount} << kQuotientAt | freePair) {}
    std::uint32_t record() const {
      return static_cast<std::uint32_t>(bits(kRecordAt, kRecordBits));
    }
    std::uint32_t hash() const {
      const auto bucket = static_cast<std::uint32_t>(kBucketCount - 1 - (word_ >> kBucketAt));
      return static_cast<std::uint32_t>(bits(kQuotientAt, kQuotientBits)) * kBucketCount + bucket;
    }
    std::uint8_t freePair() const { return static_cast<std::uint8_t>(bits(0, kPairBits)); }
    bool operator<(const FrontierEntry& other) const { return word_ < other.word_; }

   private:
    static constexpr int kPairBits = 8;
    static constexpr int kQuotientBits = 16;
    static constexpr int kRecordBits = 19;
    static constexpr int kBucketBits = 17;
    static_assert(kFreePairCount <= 1 << kPairBits);
    static_assert(0xFFFF'FFFFu / kBucketCount < 1u << kQuotientBits);
    static_assert(PositionTable::kMostRecords < 1u << kRecordBits);
    static_assert(kBucketCount <= 1u << kBucketBits);
    static_assert(kPairBits + kQuotientBits + kRecordBits + kBucketBits <= 64);
    static constexpr int kQuotientAt = kPairBits;
    static constexpr int kRecordAt = kQuotientAt + kQuotientBits;
    static constexpr int kBucketAt = kRecordAt + kRecordBits;

    std::uint64_t bits(int at, int count) const {
      return (word_ >> at) & ((std::uint64_t{1} << count) - 1);
    }

    std::uint64_t word_;
  };

  void exploreFrom(std::uint32_t self, std::uint32_t hash, std::uint8_t freePair,
                   std::uint32_t depth, MoveSet barred);
  void makePendingRoom();
  // Drops the pending records that a shorter way has since taken below
  // `depth`, the bound they were met at.
  void dropImproved(std::uint32_t depth);
  // Makes frontier_ the pending records still at exactly `depth`, in the
  // reverse of table order, and empties pending_. REQUIRES: `depth` is the
  // bound of the round just ended.
  void takeFrontier(std::uint32_t depth);

  PositionTable table_;
  SolutionFound onSolution_;
  std::uint32_t bound_ = 0;
  std::uint32_t frontierDepth_ = 0;
  // The records stored or improved at the bound during this round, less
  // those taken below it since, which are dropped whenever the list is full
  // before it grows: it stays near the size of the next frontier. A
  // record's depth only falls, so it reaches one bound at most once: until
  // a solution lowers the bound, which ends the search, each is here once.
  // A round's frontier records are all among them (nothing earlier reached
  // that depth, nothing later goes back to it), so the next frontier needs
  // no walk of the table.
  std::vector<FrontierEntry> pending_;
  // The round's starting records, in the order they are explored.
  std::vector<FrontierEntry> frontier_;
  std::uint32_t solution_ = 0;  // the goal's record, or 0
};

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

// The frontier is walked in the reverse of table order, which the table
// tells.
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

SearchForTesting::SearchForTesting(const Board& start, SolutionFound onSolution)
    : search_(std::make_unique<Search>(start, std::move(onSolution))) {}
SearchForTesting::~SearchForTesting() = default;
bool SearchForTesting::runRound(std::uint32_t bound) { return search_->runRound(bound); }
SearchOutcome SearchForTesting::run() { return search_->run(); }
SearchOutcome SearchForTesting::outcome() const { return search_->outcome(); }
bool SearchForTesting::solved() const { return search_->solved(); }
std::uint32_t SearchForTesting::bound() const { return search_->bound(); }
const PositionTable& SearchForTesting::table() const { return search_->table(); }
std::size_t SearchForTesting::listRoom() const { return search_->listRoom(); }

}  // namespace ondivar
