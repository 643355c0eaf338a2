#include "solver/position_table.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <map>
#include <random>
#include <vector>

#include "support/reference_search.h"

namespace ondivar {
namespace {

using testing::boardFromLetters;

const Board kExample = boardFromLetters("GLLH GLLH IJJK ICDK EABF");

// The boards of one bucket's chain, in the chain's order.
std::vector<Board> chainBoards(const PositionTable& table, std::uint32_t bucket) {
  std::vector<Board> boards;
  for (const PositionRecord& record : table.chainForTesting(bucket))
    boards.push_back(record.board);
  return boards;
}

TEST(PositionTable, StartIsItsOwnParentAtDepthZero) {
  PositionTable table;
  EXPECT_TRUE(table.admitForTesting(kExample, kExample, 0));
  EXPECT_EQ(table.positionCount(), 1u);
  EXPECT_EQ(table.collisionCount(), 0u);
  const PositionRecord* start = table.findForTesting(kExample);
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(table.parentOfForTesting(*start), kExample);
  EXPECT_EQ(start->depth, 0u);
  EXPECT_EQ(&table.record(1), start) << "the first record stored is number 1";
  EXPECT_EQ(table.findForTesting(boardFromLetters("GLLH GLLH IJJK IADK ECBF")), nullptr);
}

TEST(PositionTable, HashIsTheBoardInBaseSix) {
  EXPECT_EQ(boardHash(Board{}), 0u);
  EXPECT_EQ(boardHash(kExample), 3829447554u);
  Board lastCellOnly{};
  lastCellOnly[19] = CellCode::Tall;
  EXPECT_EQ(boardHash(lastCellOnly), 4u);
  Board firstCellOnly{};
  firstCellOnly[0] = CellCode::Small;
  EXPECT_EQ(boardHash(firstCellOnly), 1034944512u) << "2 * 6^19, modulo 2^32: cell 0 weighs most";
  // The bucket is the hash modulo the bucket count.
  const std::uint32_t bucket = boardHash(kExample) % kBucketCount;
  EXPECT_EQ(PositionTable::bucketOf(boardHash(kExample)), bucket);
  PositionTable table;
  table.admitForTesting(kExample, kExample, 0);
  EXPECT_EQ(chainBoards(table, bucket), std::vector<Board>{kExample});
}

TEST(PositionTable, AdmitKeepsTheFirstShortestWay) {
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
      {"smaller depth: the new way takes its place", 2, true, 2, laterParent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    PositionTable table;
    // The parents are stored first, as every parent is.
    ASSERT_TRUE(table.admitForTesting(firstParent, firstParent, 0));
    ASSERT_TRUE(table.admitForTesting(laterParent, firstParent, 1));
    ASSERT_TRUE(table.admitForTesting(board, firstParent, 4));
    EXPECT_EQ(table.admitForTesting(board, laterParent, c.laterDepth), c.improved);
    EXPECT_EQ(table.positionCount(), 3u);
    const PositionRecord* kept = table.findForTesting(board);
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(kept->depth, c.keptDepth);
    EXPECT_EQ(table.parentOfForTesting(*kept), c.keptParent);
  }
}

TEST(PositionTable, BoardsOfOneBucketShareItsChainNewestFirst) {
  // Random valid boards until two fall into one bucket.
  std::mt19937 random(7);
  std::map<std::uint32_t, Board> byBucket;
  Board first{}, second{};
  for (;;) {
    const Board board = testing::randomBoard(random);
    const auto [slot, isNew] = byBucket.emplace(PositionTable::bucketOf(boardHash(board)), board);
    if (!isNew && slot->second != board) {
      first = slot->second;
      second = board;
      break;
    }
  }
  const std::uint32_t bucket = PositionTable::bucketOf(boardHash(first));
  PositionTable table;
  EXPECT_TRUE(table.admitForTesting(first, first, 3));
  EXPECT_TRUE(table.admitForTesting(second, first, 4));
  EXPECT_EQ(table.positionCount(), 2u);
  EXPECT_EQ(table.collisionCount(), 1u);
  ASSERT_NE(table.findForTesting(first), nullptr);
  ASSERT_NE(table.findForTesting(second), nullptr);
  EXPECT_EQ(chainBoards(table, bucket), (std::vector<Board>{second, first}));

  // An improved record is overwritten in place, so it keeps its place in
  // the chain.
  EXPECT_TRUE(table.admitForTesting(first, second, 2));
  EXPECT_EQ(chainBoards(table, bucket), (std::vector<Board>{second, first}));
  EXPECT_EQ(table.parentOfForTesting(*table.findForTesting(first)), second);
  EXPECT_EQ(table.findForTesting(first)->depth, 2u);
}

// The search's first look at the table is a read: its memory is written
// before, so that the read finds a page of the program's own instead of the
// shared zero page, which would cost a second fault at the first write.
// /proc/self/pagemap tells: bit 63 a page present, bit 56 mapped by this
// process alone.
TEST(PositionTable, ItsMemoryIsWrittenBeforeTheFirstLook) {
#ifdef ONDIVAR_EMULATED
  GTEST_SKIP() << "under an emulator the pages are the emulator's";
#endif
  const PositionTable table;
  const long pageSize = sysconf(_SC_PAGESIZE);
  const auto page = reinterpret_cast<std::uintptr_t>(table.blockForTesting()) /
                    static_cast<std::uintptr_t>(pageSize);
  const int pagemap = open("/proc/self/pagemap", O_RDONLY);
  if (pagemap < 0) GTEST_SKIP() << "no /proc/self/pagemap";
  std::uint64_t entry = 0;
  const ssize_t got = pread(pagemap, &entry, sizeof entry, static_cast<off_t>(page * sizeof entry));
  close(pagemap);
  ASSERT_EQ(got, static_cast<ssize_t>(sizeof entry));
  EXPECT_TRUE((entry >> 63) & 1) << "the first page is there before any look";
  EXPECT_TRUE((entry >> 56) & 1) << "and it is the table's own, not the shared zero page";
}

}  // namespace
}  // namespace ondivar
