// The one-cell moves of one piece.
//
// Each generator takes the anchor's column and row and the board, writes the
// board after each move of that piece into `successors`, and answers how
// many it wrote; elements past that count are left untouched. The order is
// part of the search's behaviour: left, right, up, down, except a standing
// piece, which tries up, down, left, right.
//
// REQUIRES: the board is valid (exactly two Empty cells) and the cell at
// (column, row) holds the generator's own code.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>

#include "board/board.h"

namespace ondivar {

// Room for every move of one piece: with two free cells no piece has more.
using Successors = std::array<Board, 2>;

// Every direction that applies.
std::uint8_t movesSmall(std::int8_t column, std::int8_t row, const Board& board,
                        Successors& successors);

// Both moves along the piece that apply; only when there is none, the first
// move across it that applies (up before down).
std::uint8_t movesWide(std::int8_t column, std::int8_t row, const Board& board,
                       Successors& successors);

// The mirror of movesWide: along is up and down, across is left before right.
std::uint8_t movesTall(std::int8_t column, std::int8_t row, const Board& board,
                       Successors& successors);

// The first direction that applies, if any.
std::uint8_t movesBig(std::int8_t column, std::int8_t row, const Board& board,
                      Successors& successors);

// The moves of the piece whose anchor holds `code`, by that kind's
// generator; none for an Empty or Covered cell.
inline std::uint8_t movesOfPiece(CellCode code, std::int8_t column, std::int8_t row,
                                 const Board& board, Successors& successors) {
  switch (code) {
    case CellCode::Small:
      return movesSmall(column, row, board, successors);
    case CellCode::Wide:
      return movesWide(column, row, board, successors);
    case CellCode::Tall:
      return movesTall(column, row, board, successors);
    case CellCode::Big:
      return movesBig(column, row, board, successors);
    default:
      return 0;
  }
}

// The two free cells of a board, as bits by cell index.
// REQUIRES: the board has exactly two Empty cells, as every valid board has.
inline std::uint32_t freeCellMask(const Board& board) {
  const auto* cells = reinterpret_cast<const unsigned char*>(board.cells.data());
  const auto* first = static_cast<const unsigned char*>(std::memchr(cells, 0, kBoardCells));
  assert(first != nullptr);
  const auto* second =
      static_cast<const unsigned char*>(std::memchr(first + 1, 0, cells + kBoardCells - first - 1));
  assert(second != nullptr);
  return std::uint32_t{1} << (first - cells) | std::uint32_t{1} << (second - cells);
}

namespace moves_detail {

// The cells orthogonally next to the footprint of a piece of `code` at
// `anchor`, clipped to the board, as bits by cell index.
constexpr std::uint32_t computeNeighbourMask(CellCode code, int anchor) {
  const int left = anchor % kBoardColumns;
  const int top = anchor / kBoardColumns;
  if (!fitsOnBoard(code, left, top)) return 0;
  const auto [width, height] = pieceExtent(code);
  const auto bit = [](int column, int row) { return std::uint32_t{1} << cellIndex(column, row); };
  std::uint32_t mask = 0;
  for (int row = top; row < top + height; ++row) {
    if (left > 0) mask |= bit(left - 1, row);
    if (left + width < kBoardColumns) mask |= bit(left + width, row);
  }
  for (int column = left; column < left + width; ++column) {
    if (top > 0) mask |= bit(column, top - 1);
    if (top + height < kBoardRows) mask |= bit(column, top + height);
  }
  return mask;
}

}  // namespace moves_detail

// For each anchor cell and each code, the cells next to that piece's
// footprint, as bits by cell index; none for Empty and Covered. A piece with
// none of them free has no move.
inline constexpr auto kNeighbourMasks = [] {
  std::array<std::array<std::uint32_t, kCellCodeCount>, kBoardCells> masks{};
  for (int anchor = 0; anchor < kBoardCells; ++anchor) {
    for (int code = 0; code < kCellCodeCount; ++code) {
      masks[anchor][code] = moves_detail::computeNeighbourMask(static_cast<CellCode>(code), anchor);
    }
  }
  return masks;
}();

}  // namespace ondivar
