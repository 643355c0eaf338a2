#include "solver/move_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "solver/board_hash.h"
#include "support/design_search.h"
#include "support/reference_search.h"

namespace ondivar {
namespace {

std::vector<const TableMove*> tableMoves(const Board& board) {
  std::vector<const TableMove*> moves;
  for (const TableMove& move : movesForPair(freePairOf(board))) {
    if (board[move.anchor] == move.code) moves.push_back(&move);
  }
  return moves;
}

// On every valid board the table gives the generators' successors in their
// order, each with the hash step that makes the successor's hash from the
// board's, the successor's free cells, and a slide that only the move back
// shares there.
TEST(MoveTable, GivesTheGeneratorsSuccessorsInTheirOrderOnEveryBoard) {
  const std::vector<Board> boards = testing::allBoards();
  ASSERT_EQ(boards.size(), 363480u);
  for (const Board& board : boards) {
    const std::vector<Board> expected = testing::designedSuccessors(board);
    const std::vector<const TableMove*> moves = tableMoves(board);
    ASSERT_EQ(moves.size(), expected.size());
    for (std::size_t k = 0; k < moves.size(); ++k) {
      const Board successor = applyMove(board, *moves[k]);
      ASSERT_EQ(successor, expected[k]) << "move " << k;
      ASSERT_EQ(hashOfCells(board) + moves[k]->hashStep, hashOfCells(successor));
      ASSERT_EQ(moves[k]->nextPair, freePairOf(successor));
      int sharingTheSlide = 0;
      for (const TableMove* back : tableMoves(successor)) {
        if (back->slide != moves[k]->slide) continue;
        ++sharingTheSlide;
        ASSERT_EQ(applyMove(successor, *back), board) << "the slide's move undoes the move";
      }
      ASSERT_EQ(sharingTheSlide, 1);
    }
  }
}

}  // namespace
}  // namespace ondivar
