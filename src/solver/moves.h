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
#include <initializer_list>

#include "board/board.h"

namespace ondivar {

// Room for every move of one piece: with two free cells no piece has more.
using Successors = std::array<Board, 2>;

namespace moves_detail {

constexpr bool isFree(const Board& board, int cell) { return board[cell] == CellCode::Empty; }

// The board after a piece of `code` slides: the cells it leaves become Empty,
// its new cells other than the anchor become Covered, and `newAnchor` takes
// the code. Cells it keeps already hold Covered and are not written.
constexpr void slide(const Board& board, CellCode code, int newAnchor,
                     std::initializer_list<int> vacated, std::initializer_list<int> covered,
                     Board& out) {
  out = board;
  for (const int cell : vacated)
    out[cell] = CellCode::Empty;
  for (const int cell : covered)
    out[cell] = CellCode::Covered;
  out[newAnchor] = code;
}

}  // namespace moves_detail

// Every direction that applies.
constexpr std::uint8_t movesSmall(std::int8_t column, std::int8_t row, const Board& board,
                                  Successors& successors) {
  const int i = cellIndex(column, row);
  std::uint8_t count = 0;
  // The bound test comes first so that no cell off the board, or in the
  // neighbouring row, is ever read. The count test only guards the caller's
  // array on a board with more than two free cells.
  const auto tryMove = [&](bool inBounds, int target) {
    if (count < successors.size() && inBounds && moves_detail::isFree(board, target)) {
      moves_detail::slide(board, CellCode::Small, target, {i}, {}, successors[count++]);
    }
  };
  tryMove(column >= 1, i - 1);
  tryMove(column <= 2, i + 1);
  tryMove(row >= 1, i - kBoardColumns);
  tryMove(row <= 3, i + kBoardColumns);
  return count;
}

// Both moves along the piece that apply; only when there is none, the first
// move across it that applies (up before down).
constexpr std::uint8_t movesWide(std::int8_t column, std::int8_t row, const Board& board,
                                 Successors& successors) {
  const int i = cellIndex(column, row);
  const int up = i - kBoardColumns;
  const int down = i + kBoardColumns;
  std::uint8_t count = 0;
  if (column >= 1 && moves_detail::isFree(board, i - 1)) {
    moves_detail::slide(board, CellCode::Wide, i - 1, {i + 1}, {i}, successors[count++]);
  }
  if (column <= 1 && moves_detail::isFree(board, i + 2)) {
    moves_detail::slide(board, CellCode::Wide, i + 1, {i}, {i + 2}, successors[count++]);
  }
  // A free cell at one end leaves too few to move across, so the across
  // moves are only tried when the piece cannot move along.
  if (count != 0) return count;
  if (row >= 1 && moves_detail::isFree(board, up) && moves_detail::isFree(board, up + 1)) {
    moves_detail::slide(board, CellCode::Wide, up, {i, i + 1}, {up + 1}, successors[0]);
    return 1;
  }
  if (row <= 3 && moves_detail::isFree(board, down) && moves_detail::isFree(board, down + 1)) {
    moves_detail::slide(board, CellCode::Wide, down, {i, i + 1}, {down + 1}, successors[0]);
    return 1;
  }
  return 0;
}

// The mirror of movesWide: along is up and down, across is left before right.
constexpr std::uint8_t movesTall(std::int8_t column, std::int8_t row, const Board& board,
                                 Successors& successors) {
  const int i = cellIndex(column, row);
  const int below = i + kBoardColumns;
  std::uint8_t count = 0;
  if (row >= 1 && moves_detail::isFree(board, i - kBoardColumns)) {
    moves_detail::slide(board, CellCode::Tall, i - kBoardColumns, {below}, {i},
                        successors[count++]);
  }
  if (row <= 2 && moves_detail::isFree(board, below + kBoardColumns)) {
    moves_detail::slide(board, CellCode::Tall, below, {i}, {below + kBoardColumns},
                        successors[count++]);
  }
  if (count != 0) return count;
  if (column >= 1 && moves_detail::isFree(board, i - 1) && moves_detail::isFree(board, below - 1)) {
    moves_detail::slide(board, CellCode::Tall, i - 1, {i, below}, {below - 1}, successors[0]);
    return 1;
  }
  if (column <= 2 && moves_detail::isFree(board, i + 1) && moves_detail::isFree(board, below + 1)) {
    moves_detail::slide(board, CellCode::Tall, i + 1, {i, below}, {below + 1}, successors[0]);
    return 1;
  }
  return 0;
}

// The first direction that applies, if any.
constexpr std::uint8_t movesBig(std::int8_t column, std::int8_t row, const Board& board,
                                Successors& successors) {
  const int i = cellIndex(column, row);
  const int below = i + kBoardColumns;
  const int up = i - kBoardColumns;
  const int twoBelow = below + kBoardColumns;
  if (column >= 1 && moves_detail::isFree(board, i - 1) && moves_detail::isFree(board, below - 1)) {
    moves_detail::slide(board, CellCode::Big, i - 1, {i + 1, below + 1}, {i, below - 1},
                        successors[0]);
  } else if (column <= 1 && moves_detail::isFree(board, i + 2) &&
             moves_detail::isFree(board, below + 2)) {
    moves_detail::slide(board, CellCode::Big, i + 1, {i, below}, {i + 2, below + 2}, successors[0]);
  } else if (row >= 1 && moves_detail::isFree(board, up) && moves_detail::isFree(board, up + 1)) {
    moves_detail::slide(board, CellCode::Big, up, {below, below + 1}, {i, up + 1}, successors[0]);
  } else if (row <= 2 && moves_detail::isFree(board, twoBelow) &&
             moves_detail::isFree(board, twoBelow + 1)) {
    moves_detail::slide(board, CellCode::Big, below, {i, i + 1}, {twoBelow, twoBelow + 1},
                        successors[0]);
  } else {
    return 0;
  }
  return 1;
}

// The moves of the piece whose anchor holds `code`, by that kind's
// generator; none for an Empty or Covered cell.
constexpr std::uint8_t movesOfPiece(CellCode code, std::int8_t column, std::int8_t row,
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

}  // namespace ondivar
