#include "solver/move_table.h"

#include <bit>

#include "solver/move_table_rules.h"

namespace ondivar {

namespace {

using move_table_rules::kPairIndex;

// The table's data, written at build time by move_table_generator from the
// generators themselves: kMoveCount, kPairBegin and kMoves. Worked out by
// the compiler instead, the table cost seconds and a gigabyte to compile.
#include "solver/move_table_data.inc"

constexpr bool everyPairFits() {
  for (int pair = 0; pair < kFreePairCount; ++pair) {
    if (kPairBegin[pair + 1] - kPairBegin[pair] > static_cast<int>(kMostMovesOfAPair)) {
      return false;
    }
  }
  return true;
}
static_assert(everyPairFits(), "kMostMovesOfAPair is too small");

}  // namespace

std::span<const TableMove> movesForPair(std::uint8_t pair) {
  return {kMoves + kPairBegin[pair], kMoves + kPairBegin[pair + 1]};
}

std::uint8_t freePairOf(const Board& board) {
  const std::uint32_t mask = freeCellMask(board);
  return kPairIndex[std::countr_zero(mask)][std::countr_zero(mask & (mask - 1))];
}

}  // namespace ondivar
