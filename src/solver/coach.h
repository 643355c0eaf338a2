// The coach of play: the fewest moves from any position a player reaches
// to the goal, and the move that keeps to them, worked out once for every
// position reachable from one start so that each question costs a lookup.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/board.h"

namespace ondivar {

// Every position reachable from one start, each with its fewest moves to a
// goal. Moves can always be undone, so every position reachable from any
// of them is among them too.
class Coach {
 public:
  // Walks every position reachable from `start`, breadth first, then back
  // from its goal positions. At most about 81500 positions on any board.
  explicit Coach(const Board& start);

  // The fewest moves from `board` to a goal; none where no goal can be
  // reached, or where `board` cannot be reached from the start.
  std::optional<std::uint32_t> distance(const Board& board) const;

  // The board after the best move: of the moves that bring `board` one
  // move nearer a goal, the first in the search's order (the anchors in
  // index order, each piece's moves in its generator's order), so that a
  // position always gets the same one. None at a goal, or where distance
  // has none.
  std::optional<Board> bestMove(const Board& board) const;

  // The best moves one after another: `board` first, a goal last; only
  // `board` where distance has none.
  std::vector<Board> pathToGoal(const Board& board) const;

  std::size_t positionCount() const { return positions_.size(); }

 private:
  static constexpr std::uint32_t kNoSlot = 0xFFFFFFFF;
  static constexpr std::uint32_t kFar = 0xFFFFFFFF;  // no goal reachable

  // The number of `board` among positions_, or kNoSlot.
  std::uint32_t numberOf(const Board& board) const;
  // Stores `board`, whose boardHash is `hash`, if it is new; answers its
  // number and whether it was.
  std::pair<std::uint32_t, bool> add(const Board& board, std::uint32_t hash);
  void grow();

  std::vector<Board> positions_;         // in breadth-first order from the start
  std::vector<std::uint32_t> distance_;  // by number: moves to a goal, or kFar
  // Open addressing by the board's hash, linear probing: numbers, or
  // kNoSlot. Kept at most half full.
  std::vector<std::uint32_t> slots_;
};

}  // namespace ondivar
