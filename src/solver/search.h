// The search for a shortest solution: deepening rounds of depth-first
// exploration over the position table, each round starting from the
// positions the previous one left at its bound.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "board/board.h"
#include "solver/position_table.h"

namespace ondivar {

// Told the number of moves of each shorter solution as the search meets it.
using SolutionFound = std::function<void(std::uint32_t moves)>;

// What a search found, and the figures its summary shows.
struct SearchOutcome {
  bool solved = false;
  std::vector<Board> solutionPath;  // from the start to the goal, one move apart; empty unsolved
  std::uint32_t positionCount = 0;
  std::uint32_t collisionCount = 0;
};

// The whole search from `start`, its table storing the start first, as its
// own parent at depth 0: rounds with the bounds 5, 11, 17, ... until a
// solution is found or no position is left at a bound, so that every
// reachable one has been examined. `onSolution` hears of every solution
// announced, shorter each time.
SearchOutcome solve(const Board& start, SolutionFound onSolution = {});

class Search;

// For the tests and the benchmarks: the same search one round at a time,
// its table open to view.
class SearchForTesting {
 public:
  explicit SearchForTesting(const Board& start, SolutionFound onSolution = {});
  ~SearchForTesting();
  SearchForTesting(const SearchForTesting&) = delete;
  SearchForTesting& operator=(const SearchForTesting&) = delete;

  // One round: a depth-first walk from each record of the frontier (at
  // first the start alone) down to `bound`, exclusive. A goal met below the
  // bound is announced and lowers the bound to its depth; the round goes on
  // for shorter ones. Answers true when the search is over.
  // REQUIRES: each round's bound above the one before, and not over.
  bool runRound(std::uint32_t bound);
  // The rounds of solve, from here.
  SearchOutcome run();
  SearchOutcome outcome() const;
  bool solved() const;
  // The current round's bound, lowered to a solution's depth.
  std::uint32_t bound() const;
  const PositionTable& table() const;
  // The room of the larger of the search's two lists of records to explore.
  std::size_t listRoom() const;

 private:
  std::unique_ptr<Search> search_;
};

}  // namespace ondivar
