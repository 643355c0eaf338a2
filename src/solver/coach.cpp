#include "solver/coach.h"

#include <bit>
#include <cassert>
#include <span>

#include "solver/board_hash.h"
#include "solver/free_pairs.h"
#include "solver/move_table.h"

namespace ondivar {

namespace {

// Calls `visit` with each move of `board` from the move table, in the
// search's order: the table is the generators' order worked out once, and
// carries each successor's hash and free cells, so that a walk of every
// position need not work them out again.
template <typename Visit>
void forEachMove(const Board& board, std::uint8_t freePair, Visit visit) {
  const std::span<const TableMove> listed = movesForPair(freePair);
  for (MoveSet found = movesOnBoard(board, freePair); found != 0; found &= found - 1)
    visit(listed[std::countr_zero(found)]);
}

// The base-6 hash's low bits follow the last cells alone; times the
// golden ratio's 32-bit fraction, its top bits follow them all, and the
// slot is taken from those: the product scaled to the slots.
// REQUIRES: `slotCount` is a power of 2, at most 2^32.
std::size_t slotOf(std::uint32_t hash, std::size_t slotCount) {
  const std::uint64_t mixed = static_cast<std::uint32_t>(hash * 0x9E3779B1u);
  return static_cast<std::size_t>((mixed * slotCount) >> 32);
}

// Room for the largest set of positions reachable from one another, 81462,
// so that the walk never moves them.
constexpr std::size_t kRoom = std::size_t{1} << 17;
// Slots for the sets of most boards, which are small; kept at most half
// full, the largest grow them three times, to 2^18.
constexpr std::size_t kFirstSlots = std::size_t{1} << 15;

}  // namespace

Coach::Coach(const Board& start) : slots_(kFirstSlots, kNoSlot) {
  // Each position's moves, as numbers, kept for the walk back.
  std::vector<std::uint32_t> firstEdge{0};
  std::vector<std::uint32_t> edges;
  std::vector<std::uint32_t> hashes{boardHash(start)};
  std::vector<std::uint8_t> freePairs{freePairOf(start)};
  // Reserved, not touched: only the pages a walk fills cost anything.
  positions_.reserve(kRoom);
  hashes.reserve(kRoom);
  freePairs.reserve(kRoom);
  firstEdge.reserve(kRoom + 1);
  edges.reserve(4 * kRoom);
  add(start, hashes[0]);
  for (std::size_t next = 0; next < positions_.size(); ++next) {
    // Copies of 20 bytes and 4: no reference into the positions that only
    // the room reserved above keeps valid.
    const Board current = positions_[next];
    const std::uint32_t hash = hashes[next];
    forEachMove(current, freePairs[next], [&](const TableMove& move) {
      const std::uint32_t successorHash = hash + move.hashStep;
      const auto [number, isNew] = add(applyMove(current, move), successorHash);
      if (isNew) {
        hashes.push_back(successorHash);
        freePairs.push_back(move.nextPair);
      }
      edges.push_back(number);
    });
    firstEdge.push_back(static_cast<std::uint32_t>(edges.size()));
  }
  // Back from every goal at once: each position's first distance is its
  // fewest moves to any of them.
  distance_.assign(positions_.size(), kFar);
  std::vector<std::uint32_t> queue;
  queue.reserve(positions_.size());
  for (std::uint32_t number = 0; number < positions_.size(); ++number) {
    if (isGoal(positions_[number])) {
      distance_[number] = 0;
      queue.push_back(number);
    }
  }
  for (std::size_t next = 0; next < queue.size(); ++next) {
    const std::uint32_t number = queue[next];
    for (std::uint32_t edge = firstEdge[number]; edge < firstEdge[number + 1]; ++edge) {
      const std::uint32_t neighbour = edges[edge];
      if (distance_[neighbour] != kFar) continue;
      distance_[neighbour] = distance_[number] + 1;
      queue.push_back(neighbour);
    }
  }
}

std::uint32_t Coach::numberOf(const Board& board) const {
  const std::size_t last = slots_.size() - 1;
  for (std::size_t slot = slotOf(boardHash(board), slots_.size());; slot = (slot + 1) & last) {
    const std::uint32_t number = slots_[slot];
    if (number == kNoSlot || positions_[number] == board) return number;
  }
}

std::pair<std::uint32_t, bool> Coach::add(const Board& board, std::uint32_t hash) {
  const std::size_t last = slots_.size() - 1;
  std::size_t slot = slotOf(hash, slots_.size());
  for (; slots_[slot] != kNoSlot; slot = (slot + 1) & last) {
    if (positions_[slots_[slot]] == board) return {slots_[slot], false};
  }
  const auto number = static_cast<std::uint32_t>(positions_.size());
  positions_.push_back(board);
  slots_[slot] = number;
  if (2 * positions_.size() > slots_.size()) grow();
  return {number, true};
}

void Coach::grow() {
  slots_.assign(2 * slots_.size(), kNoSlot);
  const std::size_t last = slots_.size() - 1;
  for (std::uint32_t number = 0; number < positions_.size(); ++number) {
    std::size_t slot = slotOf(boardHash(positions_[number]), slots_.size());
    while (slots_[slot] != kNoSlot)
      slot = (slot + 1) & last;
    slots_[slot] = number;
  }
}

std::optional<std::uint32_t> Coach::distance(const Board& board) const {
  const std::uint32_t number = numberOf(board);
  if (number == kNoSlot || distance_[number] == kFar) return std::nullopt;
  return distance_[number];
}

std::optional<Board> Coach::bestMove(const Board& board) const {
  const std::optional<std::uint32_t> moves = distance(board);
  if (!moves || *moves == 0) return std::nullopt;
  std::optional<Board> best;
  forEachMove(board, freePairOf(board), [&](const TableMove& move) {
    if (best) return;
    const Board successor = applyMove(board, move);
    if (distance(successor) == *moves - 1) best = successor;
  });
  assert(best && "a position one move nearer a goal is among the moves");
  return best;
}

std::vector<Board> Coach::pathToGoal(const Board& board) const {
  std::vector<Board> path{board};
  for (std::optional<Board> next = bestMove(board); next; next = bestMove(*next))
    path.push_back(*next);
  return path;
}

}  // namespace ondivar
