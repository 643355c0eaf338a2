#include "solver/move_table.h"

#include <gtest/gtest.h>

#include <bit>
#include <vector>

#include "solver/board_hash.h"
#include "support/design_search.h"
#include "support/reference_search.h"

namespace ondivar {
namespace {

// The moves the search takes on `board`: the anchors' look-up, in bit order.
std::vector<const TableMove*> tableMoves(const Board& board) {
  const std::uint8_t pair = freePairOf(board);
  const std::span<const TableMove> listed = movesForPair(pair);
  std::vector<const TableMove*> moves;
  for (std::uint32_t found = movesOnBoard(board, pair); found != 0; found &= found - 1) {
    const auto k = static_cast<std::size_t>(std::countr_zero(found));
    EXPECT_LT(k, listed.size());
    moves.push_back(&listed[k]);
  }
  return moves;
}

// On every valid board the table gives the generators' successors in their
// order, each from the piece its entry names, with the hash step that makes
// the successor's hash from the board's, the successor's free cells, and the
// move back among the successor's moves.
TEST(MoveTable, GivesTheGeneratorsSuccessorsInTheirOrderOnEveryBoard) {
  const std::vector<Board> boards = testing::allBoards();
  ASSERT_EQ(boards.size(), 363480u);
  for (const Board& board : boards) {
    const std::vector<Board> expected = testing::designedSuccessors(board);
    const std::vector<const TableMove*> moves = tableMoves(board);
    ASSERT_EQ(moves.size(), expected.size());
    for (std::size_t k = 0; k < moves.size(); ++k) {
      const TableMove& move = *moves[k];
      ASSERT_EQ(board[move.anchor], move.code);
      const Board successor = applyMove(board, move);
      ASSERT_EQ(successor, expected[k]) << "move " << k;
      ASSERT_EQ(boardHash(board) + move.hashStep, boardHash(successor));
      ASSERT_EQ(move.nextPair, freePairOf(successor));
      const std::span<const TableMove> next = movesForPair(move.nextPair);
      ASSERT_LT(move.undo, next.size());
      ASSERT_NE(movesOnBoard(successor, move.nextPair) & (1u << move.undo), 0u)
          << "the move back is one the successor makes";
      ASSERT_EQ(applyMove(successor, next[move.undo]), board) << "the move back undoes the move";
    }
  }
}

}  // namespace
}  // namespace ondivar
