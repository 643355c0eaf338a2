#include "solver/solver.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <new>
#include <utility>

#include "solver/board_hash.h"
#include "solver/move_table.h"

namespace ondivar {

namespace {

// The first round's bound, and how much each round adds to it.
constexpr std::uint32_t kFirstRoundBound = 5;
constexpr std::uint32_t kRoundStep = 6;

constexpr std::uint32_t kTouchedWords = (kBucketCount + 63) / 64;

// An array of `count` zero values (null pointers on every platform we build
// for), taken first so that it opens the arena's first chunk.
template <typename T>
T* zeroedArray(Arena& arena, std::size_t count) {
  return static_cast<T*>(
      arena.allocate(count * sizeof(T),  // NOLINT(bugprone-sizeof-expression): T may be a pointer
                     alignof(T)));
}

}  // namespace

Solver::Solver(SolutionFound onSolution)
    : onSolution_(std::move(onSolution)),
      buckets_(zeroedArray<RecordNode*>(arena_, kBucketCount)),
      touched_(zeroedArray<std::uint64_t>(arena_, kTouchedWords)) {}

// Every record, node and array lives in the arena, which frees them all at
// once: no chain needs walking.
Solver::~Solver() = default;

// --- Position table ---

std::uint32_t Solver::boardHash(const Board& board) const { return hashOfCells(board); }

RecordNode* Solver::findInBucket(std::uint32_t bucket, const Board& board) const {
  for (RecordNode* node = buckets_[bucket]; node != nullptr; node = node->next) {
    if (node->record->board == board) return node;
  }
  return nullptr;
}

const RecordNode* Solver::findNode(const Board& board) const {
  return findInBucket(bucketOf(board), board);
}

const PositionRecord* Solver::find(const Board& board) const {
  const RecordNode* node = findNode(board);
  return node != nullptr ? node->record : nullptr;
}

bool Solver::admit(const Board& board, const Board& parent, std::uint32_t depth) {
  return offer(board, parent, depth, boardHash(board));
}

// admit with the board's hash, which the search's successors carry. The
// record is made only when it is kept: one that would be refused changes
// nothing, so it need not exist. Inlined by force: it runs once per
// successor, and a call costs as much as the refusal.
[[gnu::always_inline]] inline bool Solver::offer(const Board& board, const Board& parent,
                                                 std::uint32_t depth, std::uint32_t hash) {
  const std::uint32_t bucket = bucketOfHash(hash);
  RecordNode* node = findInBucket(bucket, board);
  if (!improves(node, depth)) return false;
  store(bucket, node, newRecord(board, parent, depth));
  return true;
}

void Solver::store(std::uint32_t bucket, RecordNode* node, PositionRecord* record) {
  if (node == nullptr) {
    if (buckets_[bucket] == nullptr) ++usedBuckets_;
    buckets_[bucket] = newNode(record, buckets_[bucket]);
    ++positionCount_;
  } else {
    freeRecord(node->record);
    node->record = record;
  }
  markTouched(bucket);
}

std::uint32_t Solver::collisionCount() const { return positionCount_ - usedBuckets_; }

PositionRecord* Solver::newRecord(const Board& board, const Board& parent, std::uint32_t depth) {
  return records_.make(board, parent, depth);
}

PositionRecord* Solver::newRecord(const PositionRecord& record) {
  return records_.make(record.board, record.parent, record.depth);
}

RecordNode* Solver::newNode(PositionRecord* record, RecordNode* next) {
  return nodes_.make(record, next);
}

void Solver::freeRecord(PositionRecord* record) { records_.free(record); }

// A loop, not a recursion along `next`: a long frontier or chain must not be
// able to exhaust the stack.
void Solver::freeChain(RecordNode* head) {
  while (head != nullptr) {
    RecordNode* next = head->next;
    freeRecord(head->record);
    nodes_.free(head);
    head = next;
  }
}

// --- Search ---

void Solver::explore(const Board& board, std::uint32_t depth) {
  // A copy: `board` may be a record that the walk replaces.
  const Board start = board;
  exploreFrom(start, boardHash(start), freePairOf(start), depth, kNoSlide);
}

// The walk of explore with what a move carries over from the board before:
// the hash and the free cells, and the slide that led here. Undoing that
// slide gives back the board before, which is stored at a smaller depth, so
// admit would refuse it; it is not offered.
void Solver::exploreFrom(const Board& board, std::uint32_t hash, std::uint8_t freePair,
                         std::uint32_t depth, SlideId arrivedBy) {
  if (depthLimit_ <= depth) return;
  if (isGoal(board)) {
    if (onSolution_) onSolution_(depth);
    depthLimit_ = depth;
    solved_ = true;
    solution_ = findInBucket(bucketOfHash(hash), board)->record;
    return;
  }
  const std::uint32_t childDepth = depth + 1;
  // The moves of the pieces that stand where the table says, gathered
  // without a branch on each: which anchors hold their piece is as good as
  // random, and a mispredicted branch per entry cost more than the test.
  const std::span<const TableMove> listed = movesForPair(freePair);
  std::array<const TableMove*, kMostMovesOfAPair> found;
  std::size_t count = 0;
  for (const TableMove& move : listed) {
    found[count] = &move;
    count += static_cast<std::size_t>(board[move.anchor] == move.code) &
             static_cast<std::size_t>(move.slide != arrivedBy);
  }
  for (std::size_t k = 0; k < count; ++k) {
    const TableMove& move = *found[k];
    const Board successor = applyMove(board, move);
    assert(findInvariantBreach(successor).empty());
    const std::uint32_t childHash = hash + move.hashStep;
    assert(childHash == boardHash(successor));
    if (offer(successor, board, childDepth, childHash) && childDepth < depthLimit_) {
      exploreFrom(successor, childHash, move.nextPair, childDepth, move.slide);
    }
  }
}

RecordNode* Solver::collectFrontier(std::uint32_t depth) {
  RecordNode* frontier = nullptr;
  for (std::uint32_t word = 0; word < kTouchedWords; ++word) {
    for (std::uint64_t bits = touched_[word]; bits != 0; bits &= bits - 1) {
      const std::uint32_t index = word * 64 + static_cast<std::uint32_t>(std::countr_zero(bits));
      for (const RecordNode* node = buckets_[index]; node != nullptr; node = node->next) {
        if (node->record->depth == depth) frontier = newNode(newRecord(*node->record), frontier);
      }
    }
    touched_[word] = 0;
  }
  return frontier;
}

void Solver::solve() {
  std::uint32_t frontierDepth = 0;
  std::uint32_t roundBound = kFirstRoundBound;
  while (!solved_) {
    depthLimit_ = roundBound;
    RecordNode* frontier = collectFrontier(frontierDepth);
    if (frontier == nullptr) break;  // every reachable position has been examined
    // Every entry is explored, also after a solution: the later ones then
    // look only for shorter ones below the lowered bound.
    for (const RecordNode* entry = frontier; entry != nullptr; entry = entry->next) {
      explore(entry->record->board, entry->record->depth);
    }
    freeChain(frontier);
    frontierDepth = roundBound;
    roundBound += kRoundStep;
  }
}

// --- Solution path ---

std::vector<Board> Solver::solutionPath(const PositionRecord& goal) const {
  std::vector<Board> path;
  path.reserve(goal.depth + 1);
  for (const PositionRecord* record = &goal;; record = find(record->parent)) {
    path.push_back(record->board);
    if (record->depth == 0) break;
    // Every parent is stored at a smaller depth, down to the start record.
    assert(find(record->parent) != nullptr && find(record->parent)->depth < record->depth);
  }
  std::reverse(path.begin(), path.end());
  return path;
}

}  // namespace ondivar
