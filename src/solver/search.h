// The search for a shortest solution: deepening rounds of depth-first
// exploration over the position table, each round starting from the
// positions the previous one left at its bound.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/board.h"
#include "solver/move_table.h"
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

// A search from one start board, which its table stores first, as its own
// parent at depth 0.
class Search {
 public:
  // `onSolution` hears of every solution announced, shorter each time.
  explicit Search(const Board& start, SolutionFound onSolution = {});

  // One deepening round: a depth-first walk from each record of the
  // frontier (at first the start alone) down to `bound`, exclusive. A goal
  // met below the bound is announced and lowers the bound to its depth; the
  // round goes on for shorter ones. Then the records left at the bound are
  // the next frontier. Answers true when the search is over: solved, or no
  // record left at the bound, so every reachable position examined.
  // REQUIRES: each round's bound above the one before, and not over.
  bool runRound(std::uint32_t bound);

  // Rounds with the bounds 5, 11, 17, ... until the search is over.
  SearchOutcome run();

  SearchOutcome outcome() const;
  bool solved() const { return solution_ != 0; }
  // The current round's bound, lowered to a solution's depth.
  std::uint32_t bound() const { return bound_; }
  const PositionTable& table() const { return table_; }

 private:
  // A record to explore from, with what a walk carries from it: its
  // number, its hash and its free cells, in one word that sorts in the
  // frontier's order, by bucket downwards, then by number. The hash is
  // kept as its bucket and its quotient by kBucketCount. Half the size of
  // the fields side by side, so that the lists touch half the pages.
  class FrontierEntry {
   public:
    FrontierEntry(std::uint32_t record, std::uint32_t hash, std::uint8_t freePair);
    std::uint32_t record() const;
    std::uint32_t hash() const;
    std::uint8_t freePair() const;
    bool operator<(const FrontierEntry& other) const { return key_ < other.key_; }

   private:
    std::uint64_t key_;
  };
  static_assert(sizeof(FrontierEntry) == 8);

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

// The whole search from `start`: what the program runs.
SearchOutcome solve(const Board& start, SolutionFound onSolution = {});

}  // namespace ondivar
