// Every move of the search, worked out once for each pair of free cells.
//
// Whether a generator writes a move depends only on which cells are free, so
// for each of the 190 pairs of free cells the table lists, in the search's
// order (anchor cells by index, then each generator's own order), every move
// that some piece could make there. A board then needs only a look at each
// listed anchor: the moves of the piece that stands there are the entries of
// its code. Each entry also carries what the move changes: the cells, as a
// mask to exclusive-or into the board; the hash, as the amount to add; and
// the free cells, as the pair of the successor.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "board/board.h"

namespace ondivar {

inline constexpr int kFreePairCount = kBoardCells * (kBoardCells - 1) / 2;

// A piece sliding between two anchors, the same for both directions: the
// move that undoes a move has its slide.
using SlideId = std::uint16_t;
inline constexpr SlideId kNoSlide = 0xFFFF;

struct TableMove {
  std::uint8_t anchor;    // where the piece stands before the move
  CellCode code;          // the code the piece has there
  std::uint8_t nextPair;  // the free cells after the move
  SlideId slide;
  std::uint32_t hashStep;  // added to the hash, modulo 2^32
  Board cellChange;        // exclusive-or'ed into the board
};

// No pair lists more moves than this.
inline constexpr std::size_t kMostMovesOfAPair = 16;

// The moves of pair `pair`, in the search's order.
std::span<const TableMove> movesForPair(std::uint8_t pair);

// The pair index of a board's two free cells.
// REQUIRES: the board has exactly two Empty cells.
std::uint8_t freePairOf(const Board& board);

// The board after `move`.
inline Board applyMove(const Board& board, const TableMove& move) {
  // Three plain words rather than 20 bytes one by one.
  std::uint64_t a[2], b[2];
  std::uint32_t c, d;
  std::memcpy(a, board.cells.data(), 16);
  std::memcpy(&c, board.cells.data() + 16, 4);
  std::memcpy(b, move.cellChange.cells.data(), 16);
  std::memcpy(&d, move.cellChange.cells.data() + 16, 4);
  a[0] ^= b[0];
  a[1] ^= b[1];
  c ^= d;
  Board next;
  std::memcpy(next.cells.data(), a, 16);
  std::memcpy(next.cells.data() + 16, &c, 4);
  return next;
}

}  // namespace ondivar
