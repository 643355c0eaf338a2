// The coach of play against the plain model: its distances on whole sets of
// positions, its best move, its way to the goal, and the move check.
#include "solver/coach.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "solver/moves.h"
#include "solver/slide.h"
#include "support/reference_search.h"

namespace ondivar {
namespace {

using testing::boardFromLetters;
using testing::codesOf;

// Every board one move from `board`, in the generators' own order: anchors
// by index, then each generator's order.
std::vector<Board> movesInOrder(const Board& board) {
  std::vector<Board> found;
  Successors successors;
  for (std::int8_t row = 0; row < kBoardRows; ++row) {
    for (std::int8_t column = 0; column < kBoardColumns; ++column) {
      const int count = movesOfPiece(board[cellIndex(column, row)], column, row, board, successors);
      for (int k = 0; k < count; ++k)
        found.push_back(successors[static_cast<std::size_t>(k)]);
    }
  }
  return found;
}

// Sets of positions of different sizes, with and without a goal.
std::vector<std::pair<std::string, Board>> sets() {
  std::vector<std::pair<std::string, Board>> boards = {
      {"the example", boardFromLetters("GLLH GLLH IJJK ICDK EABF")},
      {"a longest with five lying", boardFromLetters("LLCD LLGG HHII JJEA BFKK")},
      {"a set without a goal", boardFromLetters("ABCD EGLL FGLL HIJK HIJK")},
      {"a solved start", boardFromLetters("GHIJ GHIJ KKCD ALLE BLLF")},
  };
  std::mt19937 random(35);
  for (const char* name : {"random board 0", "random board 1", "random board 2"})
    boards.emplace_back(name, testing::randomBoard(random));
  return boards;
}

// Every position of each set gets the model's distance, and its best move
// is the first of its moves, in the generators' order, one nearer a goal.
TEST(Coach, DistancesAndBestMovesAreTheModelsOnWholeSets) {
  for (const auto& [name, start] : sets()) {
    SCOPED_TRACE(name + ": " + codesOf(start));
    const Coach coach(start);
    const testing::Component component = testing::componentOf(start);
    ASSERT_EQ(coach.positionCount(), component.members.size());
    for (const Board& member : component.members) {
      const auto expected = component.goalDistance.find(member);
      const std::optional<std::uint32_t> distance = coach.distance(member);
      if (expected == component.goalDistance.end()) {
        ASSERT_FALSE(distance) << codesOf(member);
        ASSERT_FALSE(coach.bestMove(member));
        continue;
      }
      ASSERT_EQ(distance, expected->second) << codesOf(member);
      const std::optional<Board> best = coach.bestMove(member);
      if (expected->second == 0) {
        ASSERT_FALSE(best);
        continue;
      }
      std::optional<Board> first;
      for (const Board& next : movesInOrder(member)) {
        const auto at = component.goalDistance.find(next);
        if (at != component.goalDistance.end() && at->second + 1 == expected->second) {
          first = next;
          break;
        }
      }
      ASSERT_EQ(best, first) << codesOf(member);
    }
  }
}

TEST(Coach, ABoardOfAnotherSetHasNoDistance) {
  const Coach coach(boardFromLetters("GLLH GLLH IJJK ICDK EABF"));
  // Five lying pieces: no move turns one upright, so never in the example's set.
  EXPECT_FALSE(coach.distance(boardFromLetters("LLCD LLGG HHII JJEA BFKK")));
}

TEST(Coach, ThePathToTheGoalIsTheBestMovesOneAfterAnother) {
  const Board start = boardFromLetters("GLLH GLLH IJJK ICDK EABF");
  const Coach coach(start);
  const std::vector<Board> path = coach.pathToGoal(start);
  ASSERT_EQ(path.size(), 117u);
  EXPECT_EQ(path.front(), start);
  EXPECT_TRUE(isGoal(path.back()));
  for (std::size_t k = 1; k < path.size(); ++k) {
    EXPECT_EQ(coach.bestMove(path[k - 1]), path[k]) << k;
    EXPECT_EQ(coach.distance(path[k]), 116 - k) << k;
  }
  const Board goal = path.back();
  EXPECT_EQ(coach.pathToGoal(goal), std::vector<Board>{goal});
  const Board hopeless = boardFromLetters("ABCD EGLL FGLL HIJK HIJK");
  EXPECT_EQ(Coach(hopeless).pathToGoal(hopeless), std::vector<Board>{hopeless});
}

// Every piece in every direction on boards of every kind, against the
// model's moves; a refusal leaves the board as it was.
TEST(Slide, EveryPieceEveryWayIsTheModelsMoveOrItsRefusal) {
  constexpr Direction kOurs[] = {Direction::Left, Direction::Right, Direction::Up, Direction::Down};
  constexpr int kColumns[] = {-1, 1, 0, 0};
  constexpr int kRows[] = {0, 0, -1, 1};
  std::mt19937 random(36);
  for (int k = 0; k < 2000; ++k) {
    const Board board = testing::randomBoard(random);
    const testing::NaiveMoveTable model = testing::naiveMoveTable(board);
    for (int anchor = 0; anchor < kBoardCells; ++anchor) {
      const PieceExtent extent = pieceExtent(board[anchor]);
      if (extent.width == 0) continue;
      for (int way = 0; way < 4; ++way) {
        SCOPED_TRACE(codesOf(board) + " cell " + std::to_string(anchor) + " way " +
                     std::to_string(way));
        const Slide slide = slidePiece(board, anchor, kOurs[way]);
        const std::optional<Board>& expected = model[anchor][way];
        if (expected) {
          ASSERT_EQ(slide.refusal, SlideRefusal::None);
          ASSERT_EQ(slide.after, *expected);
          continue;
        }
        const int column = anchor % kBoardColumns + kColumns[way];
        const int row = anchor / kBoardColumns + kRows[way];
        const bool offTheBoard = column < 0 || row < 0 || column + extent.width > kBoardColumns ||
                                 row + extent.height > kBoardRows;
        ASSERT_EQ(slide.refusal, offTheBoard ? SlideRefusal::Edge : SlideRefusal::Taken);
        ASSERT_EQ(slide.after, board);
      }
    }
  }
}

}  // namespace
}  // namespace ondivar
