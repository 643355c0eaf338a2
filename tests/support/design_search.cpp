/*
 * Explores positions depth first, in rounds of growing bound, over a table of chains. A position
 * goes on to its successors only when the table takes it as new or as reached by a shorter way.
 * Each round starts from the records whose depth equals the previous bound, so the table carries
 * the search from one round to the next. The rounds end with a solution or an empty frontier.
 */
#include "support/design_search.h"

#include <algorithm>

#include "solver/moves.h"
#include "solver/position_table.h"

namespace ondivar::testing {

namespace {

class Model {
 public:
  explicit Model(DesignSearch& result) : result_(result) {
    result_.buckets.assign(kBucketCount, {});
  }

  bool admit(const DesignRecord& record) {
    ++result_.admits;
    std::vector<DesignRecord>& chain = result_.buckets[bucketOf(record.board)];
    const auto stored = std::find_if(
        chain.begin(), chain.end(), [&](const DesignRecord& r) { return r.board == record.board; });
    if (stored == chain.end()) {
      chain.insert(chain.begin(), record);  // the new head
      ++result_.positions;
      return true;
    }
    // A shorter way overwrites the record where it stands, so its link and the position count stay
    // the same. An equal depth is refused: the first way wins.
    if (stored->depth > record.depth) {
      *stored = record;
      return true;
    }
    return false;
  }

  void explore(const Board& board, std::uint32_t depth) {
    // Under a bound of 5 a goal at depth 5 is stored but not examined. Once a solution of 9 moves
    // lowers the limit, only depths up to 8 are.
    if (limit_ <= depth) return;
    if (isGoal(board)) {
      result_.announced.push_back(depth);
      limit_ = depth;
      result_.solved = true;
      return;
    }
    for (const Board& successor : designedSuccessors(board)) {
      if (admit({successor, board, depth + 1})) explore(successor, depth + 1);
    }
  }

  void solve(const Board& start) {
    admit({start, start, 0});
    std::uint32_t frontierDepth = 0;
    for (std::uint32_t bound = 5; !result_.solved; bound += 6) {
      limit_ = bound;
      // Table order is buckets upwards, each chain from its head; the design
      // then explores the matches in the reverse of that order.
      std::vector<DesignRecord> frontier;
      for (const auto& chain : result_.buckets) {
        for (const DesignRecord& record : chain) {
          // Copied, because exploring inserts into these same chains.
          if (record.depth == frontierDepth) frontier.push_back(record);
        }
      }
      if (frontier.empty()) break;
      std::reverse(frontier.begin(), frontier.end());
      for (const DesignRecord& entry : frontier)
        explore(entry.board, entry.depth);
      frontierDepth = bound;
    }
    std::uint32_t heads = 0;
    for (const auto& chain : result_.buckets)
      heads += chain.empty() ? 0 : 1;
    // All but the head of a chain collide: chains of 3, 1 and 0 records give 4 - 2 = 2.
    result_.collisions = result_.positions - heads;
  }

 private:
  static std::uint32_t bucketOf(const Board& board) {
    std::uint32_t hash = 0;
    for (const CellCode cell : board.cells) {
      hash = hash * 6 + static_cast<std::uint32_t>(static_cast<std::int8_t>(cell));
    }
    return hash % kBucketCount;
  }

  DesignSearch& result_;
  std::uint32_t limit_ = 0xFFFFFFFFu;
};

}  // namespace

std::vector<Board> designedSuccessors(const Board& board) {
  std::vector<Board> all;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    Successors successors;
    const auto column = static_cast<std::int8_t>(cell % kBoardColumns);
    const auto row = static_cast<std::int8_t>(cell / kBoardColumns);
    const std::uint8_t count = movesOfPiece(board[cell], column, row, board, successors);
    all.insert(all.end(), successors.begin(), successors.begin() + count);
  }
  return all;
}

DesignSearch designSearch(const Board& start) {
  DesignSearch result;
  Model(result).solve(start);
  return result;
}

}  // namespace ondivar::testing
