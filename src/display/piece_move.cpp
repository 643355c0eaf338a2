#include "display/piece_move.h"

namespace ondivar {

namespace {

constexpr int offsetOf(Direction direction) {
  switch (direction) {
    case Direction::Up:
      return -kBoardColumns;
    case Direction::Down:
      return kBoardColumns;
    case Direction::Left:
      return -1;
    case Direction::Right:
      return 1;
  }
  return 0;
}

// `board` with the piece anchored at `from` slid to `to`, or none where it
// would leave the board or land on another piece.
std::optional<Board> slid(const Board& board, int from, int to) {
  const CellCode code = board[from];
  const PieceExtent extent = pieceExtent(code);
  const int column = to % kBoardColumns;
  const int row = to / kBoardColumns;
  if (to < 0 || to >= kBoardCells || !fitsOnBoard(code, column, row)) return std::nullopt;
  Board moved = board;
  for (int down = 0; down < extent.height; ++down) {
    for (int across = 0; across < extent.width; ++across)
      moved[from + down * kBoardColumns + across] = CellCode::Empty;
  }
  for (int down = 0; down < extent.height; ++down) {
    for (int across = 0; across < extent.width; ++across) {
      CellCode& cell = moved[to + down * kBoardColumns + across];
      if (cell != CellCode::Empty) return std::nullopt;
      cell = down == 0 && across == 0 ? code : CellCode::Covered;
    }
  }
  return moved;
}

}  // namespace

int PieceMove::to() const { return from + offsetOf(direction); }

std::optional<PieceMove> moveBetween(const Board& before, const Board& after) {
  // The piece that slid has its anchor on a cell that was free or its own
  // before, so its code there is new; it came from one cell away.
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (pieceExtent(after[cell]).width == 0 || after[cell] == before[cell]) continue;
    for (const Direction direction :
         {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
      const int from = cell - offsetOf(direction);
      if (from < 0 || from >= kBoardCells || before[from] != after[cell]) continue;
      // Left and right stay in one row.
      if (offsetOf(direction) * offsetOf(direction) == 1 &&
          from / kBoardColumns != cell / kBoardColumns)
        continue;
      if (slid(before, from, cell) == after) return PieceMove{after[cell], from, direction};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace ondivar
