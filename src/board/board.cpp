/*
 * One pass over the cells in index order counts each code and lets every anchor claim the other
 * cells of its footprint; the totals and claims are then held against the rules, and the first
 * breach met is the answer.
 */
#include "board/board.h"

namespace ondivar {

std::string_view findInvariantBreach(const Board& board) {
  int claims[kBoardCells] = {};
  int counts[kCellCodeCount] = {};
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      const CellCode code = board[cellIndex(column, row)];
      const auto value = static_cast<int>(code);
      // Must come before the count below: the value indexes counts, which has entries for 0 to 5
      // only.
      if (value < 0 || value >= kCellCodeCount) return "a cell holds no known code";
      ++counts[value];
      const PieceExtent extent = pieceExtent(code);
      if (extent.width == 0) continue;  // Empty, Covered
      if (!fitsOnBoard(code, column, row)) return "a piece reaches outside the board";
      for (int dy = 0; dy < extent.height; ++dy) {
        for (int dx = 0; dx < extent.width; ++dx) {
          if (dx == 0 && dy == 0) continue;  // the anchor itself
          const int cell = cellIndex(column + dx, row + dy);
          if (board[cell] != CellCode::Covered) return "a piece's cell does not hold Covered";
          ++claims[cell];
        }
      }
    }
  }
  if (counts[static_cast<int>(CellCode::Empty)] != 2) return "not exactly two Empty cells";
  if (counts[static_cast<int>(CellCode::Small)] != 4) return "not exactly four Small pieces";
  if (counts[static_cast<int>(CellCode::Wide)] + counts[static_cast<int>(CellCode::Tall)] != 5) {
    return "not exactly five Wide or Tall pieces";
  }
  if (counts[static_cast<int>(CellCode::Big)] != 1) return "not exactly one Big piece";
  // With these counts right, the eight cells left hold Covered.
  for (int cell = 0; cell < kBoardCells; ++cell) {
    // No claim means a stray Covered cell, two an overlap that the footprint check lets through: a
    // Tall at 1 and a Wide at 4 both claim cell 5.
    if (board[cell] == CellCode::Covered && claims[cell] != 1) {
      return "a Covered cell is not inside exactly one piece";
    }
  }
  return {};
}

}  // namespace ondivar
