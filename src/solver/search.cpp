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

constexpr std::size_t kListRoom = 4096;

}  // namespace

Search::Search(const Board& start, SolutionFound onSolution) : onSolution_(std::move(onSolution)) {
  // Room for a large round's records at the bound at once (the example's
  // largest keeps 1676), so that the lists do not grow through every size:
  // 5 minor faults fewer on the example than growing from empty.
  pending_.reserve(kListRoom);
  frontier_.reserve(kListRoom);
  const std::uint32_t hash = boardHash(start);
  // The first record, number 1, and its own parent.
  const std::uint32_t record = table_.offer(start, 1, 0, hash);
  frontier_.push_back({record, hash, PositionTable::bucketOf(hash), freePairOf(start)});
}

bool Search::runRound(std::uint32_t bound) {
  bound_ = bound;
  // Every entry is explored at the depth it had when taken, also after a
  // solution: the later ones then look only for shorter ones below the
  // lowered bound.
  for (const FrontierEntry& entry : frontier_)
    exploreFrom(entry.record, entry.hash, entry.freePair, frontierDepth_, 0);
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
      pending_.push_back({child, childHash, PositionTable::bucketOf(childHash), move.nextPair});
    }
  }
}

// Table order is by bucket, then along the chain, where the newer record
// comes first: walked in reverse, by bucket downwards, then by number.
void Search::takeFrontier(std::uint32_t depth) {
  frontier_.clear();
  for (const FrontierEntry& entry : pending_) {
    if (table_.record(entry.record).depth == depth) frontier_.push_back(entry);
  }
  pending_.clear();
  std::sort(frontier_.begin(), frontier_.end(), [](const FrontierEntry& a, const FrontierEntry& b) {
    return a.bucket != b.bucket ? a.bucket > b.bucket : a.record < b.record;
  });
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
