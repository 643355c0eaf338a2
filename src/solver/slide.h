// One piece slid one cell, as a player asks it: the move check of play.
#pragma once

#include "board/board.h"

namespace ondivar {

enum class SlideRefusal {
  None,   // the piece slid
  Edge,   // it would leave the board
  Taken,  // a cell it would enter holds another piece
};

struct Slide {
  Board after;  // the board after the slide; for a refusal, the board unchanged
  SlideRefusal refusal = SlideRefusal::None;
};

// The piece anchored at `anchor` slid one cell `direction`, or why it
// cannot be: the edge is looked at before the cells.
// REQUIRES: `board` is valid and `anchor` holds a piece's anchor.
Slide slidePiece(const Board& board, int anchor, Direction direction);

}  // namespace ondivar
