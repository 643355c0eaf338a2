/*
 * Slides one piece on a copy of the board: its old cells are emptied, then its new ones are
 * checked and filled in a single pass.
 */
#include "solver/slide.h"

namespace ondivar {

Slide slidePiece(const Board& board, int anchor, Direction direction) {
  const CellCode code = board[anchor];
  const PieceExtent extent = pieceExtent(code);
  const Step offset = stepOf(direction);
  const int column = anchor % kBoardColumns + offset.columns;
  const int row = anchor / kBoardColumns + offset.rows;
  // Column and row are tested apart: in the flat index, a step left from column 0 would land on
  // the row above.
  if (column < 0 || row < 0 || !fitsOnBoard(code, column, row)) return {board, SlideRefusal::Edge};
  Board moved = board;
  // Emptied first because old and new cells can overlap: a piece two wide moving right would
  // otherwise be refused by its own right half.
  for (int down = 0; down < extent.height; ++down) {
    for (int across = 0; across < extent.width; ++across)
      moved[anchor + down * kBoardColumns + across] = CellCode::Empty;
  }
  const int to = cellIndex(column, row);
  for (int down = 0; down < extent.height; ++down) {
    for (int across = 0; across < extent.width; ++across) {
      CellCode& cell = moved[to + down * kBoardColumns + across];
      // The partly written copy is dropped here; the caller gets the board as it was.
      if (cell != CellCode::Empty) return {board, SlideRefusal::Taken};
      cell = down == 0 && across == 0 ? code : CellCode::Covered;
    }
  }
  return {moved, SlideRefusal::None};
}

}  // namespace ondivar
