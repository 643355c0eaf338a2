// The search exactly as designed, written plainly as a model of the
// program's: the table is an array of chains walked in full, every successor
// of the design's generators is offered to it (the move back included), the
// hash is summed cell by cell and the collisions are counted at the end.
// Nothing here uses the program's table, move table or search.
#pragma once

#include <cstdint>
#include <vector>

#include "board/board.h"

namespace ondivar::testing {

// A record as designed: the position, the one before it, its moves.
struct DesignRecord {
  Board board;
  Board parent;
  std::uint32_t depth;
};

struct DesignSearch {
  // The chains of every bucket, each from its head (newest board) to its end.
  std::vector<std::vector<DesignRecord>> buckets;
  std::vector<std::uint32_t> announced;
  std::uint32_t positions = 0;
  std::uint32_t collisions = 0;
  // Every admit of the run, the start's and each refused one included.
  std::uint64_t admits = 0;
  bool solved = false;
};

DesignSearch designSearch(const Board& start);

// The successors of `board` in the order the designed search offers them:
// the cells in index order, each piece's generator in its own order.
std::vector<Board> designedSuccessors(const Board& board);

}  // namespace ondivar::testing
