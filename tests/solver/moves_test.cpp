/*
 * Checks what the move generators write for one piece on one board, and in what order. A board
 * goes through a small wrapper that turns an anchor cell into column and row and cuts the output
 * array to the returned count. Those lists are then compared with hand-written cases, with a naive
 * finder on the full set of boards, and with the board rules along random walks. Order counts
 * throughout, since lists are compared element by element.
 */
#include "solver/moves.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "support/reference_search.h"

namespace ondivar {
namespace {

using testing::boardFromLetters;

// The successors a generator writes for the piece anchored at `anchor`.
std::vector<Board> generate(const Board& board, int anchor) {
  // Cells are numbered row by row, four to a row, so anchor 13 gives column 1 and row 3.
  const auto column = static_cast<std::int8_t>(anchor % kBoardColumns);
  const auto row = static_cast<std::int8_t>(anchor / kBoardColumns);
  // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in a
  // function that returns one. A wrong anchor is therefore reported and the call below still runs.
  EXPECT_NE(board[anchor], CellCode::Empty) << "no anchor at " << anchor;
  EXPECT_NE(board[anchor], CellCode::Covered) << "no anchor at " << anchor;
  Successors successors;
  const std::uint8_t count = movesOfPiece(board[anchor], column, row, board, successors);
  // Entries from `count` on are not this piece's moves and must not reach a comparison.
  return {successors.begin(), successors.begin() + count};
}

struct MoveCase {
  const char* why;
  // A and B mark the two free cells; the other letters are pieces.
  const char* board;  // board file letters
  // The piece's top-left cell: a lying piece on cells 17 and 18 has anchor 17.
  int anchor;
  std::vector<const char*> successors;  // in the order written
};

// Letters name pieces only: a board that differs only in which letter names
// which piece is the same board.
TEST(Moves, EachGeneratorWritesItsMovesInItsOrder) {
  // An empty successor list means the generator must return 0. The wrap cases put a free cell at
  // the neighbouring index but in another row: the 1x1 at 4 has cell 3 free, yet 3 ends the row
  // above, so a generator testing only `anchor - 1` would fail.
  const std::vector<MoveCase> cases = {
      {"example: the 1x1 at 13 moves down",
       "GLLH GLLH IJJK ICDK EABF",
       13,
       {"GLLH GLLH IJJK IADK ECBF"}},
      {"example: the 1x1 at 14 moves down",
       "GLLH GLLH IJJK ICDK EABF",
       14,
       {"GLLH GLLH IJJK ICAK EBDF"}},
      {"example: the 1x1 at 16 moves right",
       "GLLH GLLH IJJK ICDK EABF",
       16,
       {"GLLH GLLH IJJK ICDK AEBF"}},
      {"example: the 1x1 at 19 moves left",
       "GLLH GLLH IJJK ICDK EABF",
       19,
       {"GLLH GLLH IJJK ICDK EAFB"}},
      {"example: the 2x2 piece is stuck", "GLLH GLLH IJJK ICDK EABF", 1, {}},
      {"example: the lying piece is stuck", "GLLH GLLH IJJK ICDK EABF", 9, {}},
      {"1x1 in column 0 does not wrap to the end of the row above",
       "DLLA CLLG HIJG HIJE KKBF",
       4,
       {}},
      {"1x1 in column 3 does not wrap to the start of the row below",
       "DLLC ALLG HIJG HIJE KKBF",
       3,
       {}},
      {"1x1 with both free cells in a line to its right moves one cell",
       "GLLH GLLH IJJK ICDK EFAB",
       17,
       {"GLLH GLLH IJJK ICDK EAFB"}},
      {"1x1 with free cells to its left and below: left first",
       "GLLH GLLH CJJK ADEK FBII",
       13,
       {"GLLH GLLH CJJK DAEK FBII", "GLLH GLLH CJJK ABEK FDII"}},
      {"lying piece with a free cell at each end: left first",
       "GLLH GLLH IKKC IDEF AJJB",
       17,
       {"GLLH GLLH IKKC IDEF JJAB", "GLLH GLLH IKKC IDEF ABJJ"}},
      {"lying piece with both free cells above it: up alone",
       "GLLH GLLH ICDK IABK EJJF",
       17,
       {"GLLH GLLH ICDK IJJK EABF"}},
      {"lying piece with both free cells below it: down alone",
       "GLLH GLLH IJJK IABK ECDF",
       9,
       {"GLLH GLLH IABK IJJK ECDF"}},
      {"lying piece in column 2 does not wrap right", "GLLH GLLH IKKB ICJJ ADEF", 14, {}},
      {"lying piece, one free cell above its left half, one below its right",
       "GLLH GLLH IAEK IJJK CDBF",
       13,
       {}},
      {"standing piece with a free cell above and below: up first",
       "ALLH GLLH GIJK BIJK CDEF",
       4,
       {"GLLH GLLH AIJK BIJK CDEF", "ALLH BLLH GIJK GIJK CDEF"}},
      {"standing piece with both free cells to its left: left alone",
       "GLLH GLLH AIJK BIJK CDEF",
       9,
       {"GLLH GLLH IAJK IBJK CDEF"}},
      {"standing piece in column 3 does not wrap right", "CLLH ALLH BIJK GIJK GDEF", 3, {}},
      {"2x2 piece with both free cells below it: down alone",
       "GLLH GLLH IABK ICDK EJJF",
       1,
       {"GABH GLLH ILLK ICDK EJJF"}},
      {"2x2 piece with free cells to its left: left alone",
       "ALLH BLLH GIJK GIJK CDEF",
       1,
       {"LLAH LLBH GIJK GIJK CDEF"}},
      {"2x2 piece in column 2 does not wrap right", "CDLL AGLL BGHI JJHI KKEF", 2, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const Board board = boardFromLetters(c.board);
    std::vector<Board> expected;
    for (const char* letters : c.successors)
      expected.push_back(boardFromLetters(letters));
    EXPECT_EQ(generate(board, c.anchor), expected);
  }
}

TEST(Moves, NoMoveLeavesTheCallersArrayUntouched) {
  const Board example = boardFromLetters("GLLH GLLH IJJK ICDK EABF");
  Successors successors;
  // A recognisable filling, so that a write shows even when the returned count is 0; `generate`
  // would cut such a write off unseen.
  successors.fill(boardFromLetters("LLGG LLHH IIJJ KKCD EABF"));
  const Successors before = successors;
  // Arguments are column, then row: the lying piece at cell 9 is passed as 1, 2.
  EXPECT_EQ(movesBig(1, 0, example, successors), 0);
  EXPECT_EQ(movesTall(0, 0, example, successors), 0);
  EXPECT_EQ(movesWide(1, 2, example, successors), 0);
  EXPECT_EQ(successors, before);
}

// The moves a naive finder sees for the piece at `anchor`, in the order of
// that piece's generator.
std::vector<Board> naiveMovesInOrder(const testing::NaiveMoveTable& table, CellCode code,
                                     int anchor) {
  using testing::Direction;
  // Serves the 1x1 and 2x2 pieces too; only standing pieces try up and down before left and right.
  static const Direction kLying[] = {Direction::Left, Direction::Right, Direction::Up,
                                     Direction::Down};
  static const Direction kStanding[] = {Direction::Up, Direction::Down, Direction::Left,
                                        Direction::Right};
  std::vector<Board> moves;
  for (const Direction direction : code == CellCode::Tall ? kStanding : kLying) {
    // An entry without a board means the piece cannot move that way, so the rest close up in
    // order.
    if (const auto& moved = table[anchor][static_cast<int>(direction)]) moves.push_back(*moved);
  }
  return moves;
}

// Every valid board, every piece: the generator writes exactly the moves a
// naive finder sees for that piece, in the generator's order.
TEST(Moves, AgreeWithANaiveMoveFinderOnEveryBoard) {
  const std::vector<Board> boards = testing::allBoards();
  // Guards the loop below, which would pass without checking anything if the list came back empty.
  ASSERT_EQ(boards.size(), 363480u);
  for (const Board& board : boards) {
    const testing::NaiveMoveTable table = testing::naiveMoveTable(board);
    for (int anchor = 0; anchor < kBoardCells; ++anchor) {
      const CellCode code = board[anchor];
      // A covered cell belongs to a piece anchored elsewhere, and `generate` accepts anchors only.
      if (code == CellCode::Empty || code == CellCode::Covered) continue;
      const std::vector<Board> expected = naiveMovesInOrder(table, code, anchor);
      ASSERT_EQ(generate(board, anchor), expected) << "anchor " << anchor;
    }
  }
}

// Along random walks of thousands of moves from every mix of pieces, every
// board a generator writes is valid.
TEST(Moves, KeepEveryRuleOfABoardAlongRandomWalks) {
  // The fixed seed makes a failing walk repeatable with the same standard library. All walks draw
  // from this one generator, so changing one start or the step count changes the walks after it.
  std::mt19937 random(5);
  for (const auto& letters : testing::startsOfEveryMix()) {
    SCOPED_TRACE(letters);
    Board board = boardFromLetters(letters);
    for (int step = 0; step < 2000; ++step) {
      std::vector<Board> all;
      for (int anchor = 0; anchor < kBoardCells; ++anchor) {
        const CellCode code = board[anchor];
        if (code == CellCode::Empty || code == CellCode::Covered) continue;
        for (const Board& next : generate(board, anchor)) {
          // Every successor is checked, including those the walk doesn't follow, and before any of
          // them can become the next board.
          ASSERT_EQ(findInvariantBreach(next), "") << "anchor " << anchor << " at step " << step;
          all.push_back(next);
        }
      }
      // With no successors, `all.size() - 1` below would wrap around to a huge upper bound and the
      // index would run outside the vector.
      ASSERT_FALSE(all.empty());
      board = all[std::uniform_int_distribution<std::size_t>(0, all.size() - 1)(random)];
    }
  }
}

}  // namespace
}  // namespace ondivar
