// The pairs of free cells, numbered. Every valid board has exactly two
// Empty cells, and the move table is laid out by their pair.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace ondivar {

inline constexpr int kFreePairCount = kBoardCells * (kBoardCells - 1) / 2;

struct FreePair {
  int first;
  int second;
};

// The pairs in order: first cell upwards, then second cell upwards.
inline constexpr auto kFreePairs = [] {
  std::array<FreePair, kFreePairCount> pairs{};
  int index = 0;
  for (int first = 0; first < kBoardCells; ++first) {
    for (int second = first + 1; second < kBoardCells; ++second)
      pairs[index++] = {first, second};
  }
  return pairs;
}();

// The number of the pair (first, second), first < second.
inline constexpr auto kFreePairIndex = [] {
  std::array<std::array<std::uint8_t, kBoardCells>, kBoardCells> index{};
  for (int pair = 0; pair < kFreePairCount; ++pair) {
    index[kFreePairs[pair].first][kFreePairs[pair].second] = static_cast<std::uint8_t>(pair);
  }
  return index;
}();

// The number of the pair of `board`'s two Empty cells. Not on the search's
// path, which carries each successor's pair over in the move table.
// REQUIRES: the board has exactly two Empty cells.
constexpr std::uint8_t freePairOf(const Board& board) {
  int first = -1, second = -1;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (board[cell] != CellCode::Empty) continue;
    (first < 0 ? first : second) = cell;
  }
  return kFreePairIndex[first][second];
}

}  // namespace ondivar
