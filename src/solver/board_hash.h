// The hash of the position table.
#pragma once

#include <cstdint>

#include "board/board.h"

namespace ondivar {

// The 20 cells read as a base-6 number, cell 0 first, modulo 2^32. Since it
// is a sum of each cell's code times a power of 6, one move changes it by a
// fixed amount, which the move table holds.
constexpr std::uint32_t boardHash(const Board& board) {
  std::uint32_t hash = 0;
  for (const CellCode cell : board.cells) {
    hash = static_cast<std::uint32_t>(static_cast<std::int8_t>(cell)) + 6 * hash;
  }
  return hash;
}

}  // namespace ondivar
