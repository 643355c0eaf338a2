// One whole run of the search on a start board, in process, as the program
// runs it, with what a test needs to know of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"

namespace ondivar::testing {

struct SearchRun {
  std::vector<std::uint32_t> announced;  // the numbers of the solution lines, in order
  std::uint32_t positions;
  std::uint32_t collisions;
  bool solved;
  std::vector<Board> path;  // the solution path from the start to the goal, when solved
  std::string output;       // everything written, the replay included
};

SearchRun runSearch(const Board& start);

// The numbers of the solution lines in `output`, in order.
std::vector<std::uint32_t> announcedMoves(const std::string& output);

}  // namespace ondivar::testing
