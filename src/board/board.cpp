#include "board/board.h"

namespace ondivar {

namespace {

struct Footprint {
  int extraCells[3];  // offsets from the anchor of the cells that hold Covered
  int count;
  int width;
  int height;
};

// Answers false for a code that is not an anchor.
bool footprintOf(CellCode code, Footprint& footprint) {
  switch (code) {
    case CellCode::Small:
      footprint = {{0, 0, 0}, 0, 1, 1};
      return true;
    case CellCode::Wide:
      footprint = {{1, 0, 0}, 1, 2, 1};
      return true;
    case CellCode::Tall:
      footprint = {{kBoardColumns, 0, 0}, 1, 1, 2};
      return true;
    case CellCode::Big:
      footprint = {{1, kBoardColumns, kBoardColumns + 1}, 3, 2, 2};
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string_view findInvariantBreach(const Board& board) {
  int claims[kBoardCells] = {};
  int counts[6] = {};
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      const CellCode code = board[cellIndex(column, row)];
      const auto value = static_cast<int>(code);
      if (value < 0 || value > 5) return "a cell holds no known code";
      ++counts[value];
      Footprint footprint;
      if (!footprintOf(code, footprint)) continue;
      if (column + footprint.width > kBoardColumns || row + footprint.height > kBoardRows) {
        return "a piece reaches outside the board";
      }
      for (int k = 0; k < footprint.count; ++k) {
        const int cell = cellIndex(column, row) + footprint.extraCells[k];
        if (board[cell] != CellCode::Covered) return "a piece's cell does not hold Covered";
        ++claims[cell];
      }
    }
  }
  if (counts[static_cast<int>(CellCode::Empty)] != 2) return "not exactly two Empty cells";
  if (counts[static_cast<int>(CellCode::Small)] != 4) return "not exactly four Small pieces";
  if (counts[static_cast<int>(CellCode::Wide)] + counts[static_cast<int>(CellCode::Tall)] != 5) {
    return "not exactly five Wide or Tall pieces";
  }
  if (counts[static_cast<int>(CellCode::Big)] != 1) return "not exactly one Big piece";
  if (counts[static_cast<int>(CellCode::Covered)] != 8) return "not exactly eight Covered cells";
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (board[cell] == CellCode::Covered && claims[cell] != 1) {
      return "a Covered cell is not inside exactly one piece";
    }
  }
  return {};
}

}  // namespace ondivar
