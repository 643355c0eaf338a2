// How the move table is worked out from the move generators, by the
// generator that writes the table's data at build time.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"
#include "solver/board_hash.h"
#include "solver/free_pairs.h"
#include "solver/move_table.h"
#include "solver/moves.h"

namespace ondivar::move_table_rules {

inline constexpr CellCode kPieceCodes[] = {CellCode::Small, CellCode::Wide, CellCode::Tall,
                                           CellCode::Big};

// A board on which the piece of `code` at `anchor` and the free cells of
// `pair` are all that the generators look at: every other cell is Covered.
// False when the piece cannot stand there, or has no free cell beside it and
// so no move: the generators need not be asked.
constexpr bool layPiece(CellCode code, int anchor, const FreePair& pair, Board& board) {
  const int column = anchor % kBoardColumns, row = anchor / kBoardColumns;
  if (!fitsOnBoard(code, column, row)) return false;
  const auto [width, height] = pieceExtent(code);
  bool besideAFreeCell = false;
  for (const int free : {pair.first, pair.second}) {
    const int freeColumn = free % kBoardColumns, freeRow = free / kBoardColumns;
    const bool inColumns = freeColumn >= column && freeColumn < column + width;
    const bool inRows = freeRow >= row && freeRow < row + height;
    if (inColumns && inRows) return false;
    besideAFreeCell |= (inRows && (freeColumn == column - 1 || freeColumn == column + width)) ||
                       (inColumns && (freeRow == row - 1 || freeRow == row + height));
  }
  if (!besideAFreeCell) return false;
  board.cells.fill(CellCode::Covered);
  board[anchor] = code;
  board[pair.first] = CellCode::Empty;
  board[pair.second] = CellCode::Empty;
  return true;
}

constexpr int newAnchorOf(const Board& after, CellCode code, int anchor) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (after[cell] == code && cell != anchor) return cell;
  }
  return anchor;
}

// A piece sliding between two anchors, the same number for both directions:
// the move that undoes a move has its slide.
constexpr int slideOf(CellCode code, int anchor, int target) {
  const int low = anchor < target ? anchor : target;
  const int high = anchor < target ? target : anchor;
  return (static_cast<int>(code) * kBoardCells + low) * kBoardCells + high;
}

// Calls `visit(pair, move, slide)` for every move of every pair, in table
// order: each generator's own successors, on a board where only its piece
// stands. The move's `undo` is left for the caller, who has every pair's
// moves.
template <typename Visit>
constexpr void forEachMove(Visit visit) {
  for (int pair = 0; pair < kFreePairCount; ++pair) {
    for (int anchor = 0; anchor < kBoardCells; ++anchor) {
      for (const CellCode code : kPieceCodes) {
        Board board{};
        if (!layPiece(code, anchor, kFreePairs[pair], board)) continue;
        Successors successors{};
        const auto column = static_cast<std::int8_t>(anchor % kBoardColumns);
        const auto row = static_cast<std::int8_t>(anchor / kBoardColumns);
        const std::uint8_t count = movesOfPiece(code, column, row, board, successors);
        for (std::uint8_t k = 0; k < count; ++k) {
          const Board& after = successors[k];
          TableMove move{};
          move.anchor = static_cast<std::uint8_t>(anchor);
          move.code = code;
          move.nextPair = freePairOf(after);
          move.hashStep = boardHash(after) - boardHash(board);
          for (int cell = 0; cell < kBoardCells; ++cell) {
            move.cellChange[cell] = static_cast<CellCode>(static_cast<int>(board[cell]) ^
                                                          static_cast<int>(after[cell]));
          }
          visit(pair, move, slideOf(code, anchor, newAnchorOf(after, code, anchor)));
        }
      }
    }
  }
}

}  // namespace ondivar::move_table_rules
