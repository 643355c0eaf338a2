// The records of the position table.
#pragma once

#include <cstdint>

#include "board/board.h"

namespace ondivar {

// A position and how it was reached in the fewest moves found so far: the
// record and the link of its bucket's chain in one, so that a lookup reads
// one half of a cache line per board it compares. Records are numbered from
// 1 in the order they were stored; 0 stands for none.
//
//   bytes 0-19   board   the 20 cells
//   bytes 20-23  depth   moves from the start; 0 only for the start
//   bytes 24-27  parent  the record one move before; the start's own number
//   bytes 28-31  next    the next record of the bucket's chain, or 0
//
// A shorter way to a stored board overwrites depth and parent in place: the
// board and its place in the chain stay.
struct PositionRecord {
  Board board;
  std::uint32_t depth;
  std::uint32_t parent;
  std::uint32_t next;
};

static_assert(sizeof(PositionRecord) == 32, "two records to a cache line");

}  // namespace ondivar
