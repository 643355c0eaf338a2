// The records of the position table and the chains that hold them.
#pragma once

#include <cstdint>

#include "board/board.h"

namespace ondivar {

// A position and how it was reached in the fewest moves found so far.
// Never changed once made: a shorter way replaces the record whole.
struct PositionRecord {
  Board board;
  Board parent;         // the position one move before; the start's own board for the start
  std::uint32_t depth;  // moves from the start; 0 only for the start
};

// One link of a singly linked chain: the table's buckets and a round's
// frontier are such chains. Nodes and records live in the solver's arena,
// which frees them all at once; a node owns nothing.
struct RecordNode {
  PositionRecord* record;  // never null in a chain
  RecordNode* next;        // null at the end of the chain
};

}  // namespace ondivar
