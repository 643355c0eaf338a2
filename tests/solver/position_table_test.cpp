#include <gtest/gtest.h>

#include <map>
#include <random>

#include "solver/solver.h"
#include "support/reference_search.h"

namespace ondivar {
namespace {

using testing::boardFromLetters;

const Board kExample = boardFromLetters("GLLH GLLH IJJK ICDK EABF");

class PositionTable : public ::testing::Test {
 protected:
  Solver solver;

  bool admit(const Board& board, const Board& parent, std::uint32_t depth) {
    return solver.admit(board, parent, depth);
  }
};

TEST_F(PositionTable, StartRecordRightAfterAdmission) {
  EXPECT_TRUE(admit(kExample, kExample, 0));
  EXPECT_EQ(solver.positionCount(), 1u);
  EXPECT_EQ(solver.collisionCount(), 0u);
  const PositionRecord* start = solver.find(kExample);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(solver.parentOf(*start), start->board);
  EXPECT_EQ(start->depth, 0u);
  EXPECT_EQ(solver.bucketCount(), kBucketCount);
  EXPECT_EQ(solver.depthLimit(), 0xFFFFFFFFu);
  EXPECT_FALSE(solver.solved());
}

TEST_F(PositionTable, HashIsTheBoardInBaseSix) {
  EXPECT_EQ(solver.boardHash(Board{}), 0u);
  EXPECT_EQ(solver.boardHash(kExample), 3829447554u);
  EXPECT_EQ(solver.boardHash(kExample) % kBucketCount, 32675u);
  Board lastCellOnly{};
  lastCellOnly[19] = CellCode::Tall;
  EXPECT_EQ(solver.boardHash(lastCellOnly), 4u);
  admit(kExample, kExample, 0);
  ASSERT_EQ(solver.TEST_chain(32675).size(), 1u);
  EXPECT_EQ(solver.TEST_chain(32675)[0]->board, kExample);
}

TEST(PositionTableAdmit, KeepsTheFirstShortestWay) {
  const Board board = boardFromLetters("GLLH GLLH IJJK IADK ECBF");
  const Board firstParent = kExample;
  const Board laterParent = boardFromLetters("GLLH GLLH IJJK ICAK EBDF");
  struct Case {
    const char* why;
    std::uint32_t laterDepth;
    bool improved;
    std::uint32_t keptDepth;
    Board keptParent;
  };
  const Case cases[] = {
      {"equal depth: the first way stays", 4, false, 4, firstParent},
      {"greater depth: nothing changes", 7, false, 4, firstParent},
      {"smaller depth: the new record takes its place", 2, true, 2, laterParent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    Solver solver;
    // The parents are stored first, as every parent is.
    ASSERT_TRUE(solver.admit(firstParent, firstParent, 0));
    ASSERT_TRUE(solver.admit(laterParent, firstParent, 1));
    ASSERT_TRUE(solver.admit(board, firstParent, 4));
    EXPECT_EQ(solver.admit(board, laterParent, c.laterDepth), c.improved);
    EXPECT_EQ(solver.positionCount(), 3u);
    const PositionRecord* kept = solver.find(board);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->depth, c.keptDepth);
    EXPECT_EQ(solver.parentOf(*kept), c.keptParent);
  }
}

TEST_F(PositionTable, BoardsOfOneBucketShareItsChainNewestFirst) {
  // Random valid boards until two fall into one bucket.
  std::mt19937 random(7);
  std::map<std::uint32_t, Board> byBucket;
  Board first{}, second{};
  for (;;) {
    const Board board = testing::randomBoard(random);
    const auto [slot, isNew] = byBucket.emplace(solver.boardHash(board) % kBucketCount, board);
    if (!isNew && slot->second != board) {
      first = slot->second;
      second = board;
      break;
    }
  }
  const std::uint32_t bucket = solver.boardHash(first) % kBucketCount;
  EXPECT_TRUE(admit(first, first, 3));
  EXPECT_TRUE(admit(second, first, 4));
  EXPECT_EQ(solver.positionCount(), 2u);
  EXPECT_EQ(solver.collisionCount(), 1u);
  ASSERT_NE(solver.find(first), nullptr);
  ASSERT_NE(solver.find(second), nullptr);
  ASSERT_EQ(solver.TEST_chain(bucket).size(), 2u);
  EXPECT_EQ(solver.TEST_chain(bucket)[0]->board, second);
  EXPECT_EQ(solver.TEST_chain(bucket)[1]->board, first);

  // An improved record is overwritten in place, so it keeps its place in
  // the chain.
  EXPECT_TRUE(admit(first, second, 2));
  ASSERT_EQ(solver.TEST_chain(bucket).size(), 2u);
  EXPECT_EQ(solver.TEST_chain(bucket)[1]->board, first);
  EXPECT_EQ(solver.parentOf(*solver.TEST_chain(bucket)[1]), second);
  EXPECT_EQ(solver.TEST_chain(bucket)[1]->depth, 2u);
}

}  // namespace
}  // namespace ondivar
