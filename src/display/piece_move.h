// One move of a solution, as a person tells it: which piece, from where,
// which way.
#pragma once

#include <optional>

#include "board/board.h"

namespace ondivar {

struct PieceMove {
  CellCode kind;        // the piece's anchor code
  int from;             // its anchor's cell before the move: its top-left cell
  Direction direction;  // one cell that way

  int row() const { return from / kBoardColumns; }
  int column() const { return from % kBoardColumns; }
  // Its anchor's cell after the move.
  int to() const;
};

// The move that leads from `before` to `after`; none unless they differ by
// exactly one piece slid by one cell.
std::optional<PieceMove> moveBetween(const Board& before, const Board& after);

}  // namespace ondivar
