// Every move of the search, worked out once for each pair of free cells.
//
// Whether a generator writes a move depends only on which cells are free, so
// for each of the 190 pairs of free cells the table lists, in the search's
// order (anchor cells by index, then each generator's own order), every move
// that some piece could make there. A board then needs only a look at each
// listed anchor: the moves of the piece that stands there are the entries of
// its code. Each entry also carries what the move changes: the cells, as a
// mask to exclusive-or into the board; the hash, as the amount to add; the
// free cells, as the pair of the successor; and where the move back stands
// among the successor's moves.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <span>

#include "board/board.h"
#include "solver/free_pairs.h"

namespace ondivar {

struct TableMove {
  std::uint8_t anchor;     // where the piece stands before the move
  CellCode code;           // the code the piece has there
  std::uint8_t nextPair;   // the free cells after the move
  std::uint8_t undo;       // the move back: its index among nextPair's moves
  std::uint32_t hashStep;  // added to the hash, modulo 2^32
  Board cellChange;        // exclusive-or'ed into the board
};

// No pair lists more moves than this, so a set of a pair's moves fits in a
// 16-bit mask: bit k for its k-th move.
inline constexpr std::size_t kMostMovesOfAPair = 16;
using MoveSet = std::uint16_t;

// One anchor cell of a pair's moves, and the moves that apply by the code
// found there: the piece standing at `anchor` makes exactly the moves of
// movesByCode[its code]; an Empty or Covered cell makes none.
struct AnchorProbe {
  std::uint8_t anchor;
  std::array<MoveSet, kCellCodeCount> movesByCode;
};

namespace move_table_detail {
// Written at build time from the move generators; see move_table.cpp.
extern const std::uint16_t kMoveBegin[kFreePairCount + 1];
extern const TableMove kMoves[];
extern const std::uint16_t kProbeBegin[kFreePairCount + 1];
extern const AnchorProbe kProbes[];
}  // namespace move_table_detail

// The moves of pair `pair`, in the search's order.
inline std::span<const TableMove> movesForPair(std::uint8_t pair) {
  using namespace move_table_detail;
  return {kMoves + kMoveBegin[pair], kMoves + kMoveBegin[pair + 1]};
}

// The anchors of pair `pair`'s moves, each once, by index.
inline std::span<const AnchorProbe> probesForPair(std::uint8_t pair) {
  using namespace move_table_detail;
  return {kProbes + kProbeBegin[pair], kProbes + kProbeBegin[pair + 1]};
}

// The moves of movesForPair(pair) that `board`'s pieces make: one look per
// anchor instead of one per listed move, and no branch on what it finds.
// REQUIRES: `pair` is freePairOf(board).
inline MoveSet movesOnBoard(const Board& board, std::uint8_t pair) {
  MoveSet found = 0;
  for (const AnchorProbe& probe : probesForPair(pair)) {
    found |= probe.movesByCode[static_cast<std::uint8_t>(board[probe.anchor])];
  }
  return found;
}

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
