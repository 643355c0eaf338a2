// The one-cell moves of one piece.
//
// Each generator takes the anchor's column and row and the board, writes the
// board after each move of that piece into `successors`, and answers how
// many it wrote; elements past that count are left untouched. The order is
// part of the search's behaviour: left, right, up, down, except a standing
// piece, which tries up, down, left, right.
//
// REQUIRES: the board is valid (exactly two Empty cells) and the cell at
// (column, row) holds the generator's own code.
#pragma once

#include <array>
#include <cstdint>

#include "board/board.h"

namespace ondivar {

// Room for every move of one piece: with two free cells no piece has more.
using Successors = std::array<Board, 2>;

// Every direction that applies.
std::uint8_t movesSmall(std::int8_t column, std::int8_t row, const Board& board,
                        Successors& successors);

// Both moves along the piece that apply; only when there is none, the first
// move across it that applies (up before down).
std::uint8_t movesWide(std::int8_t column, std::int8_t row, const Board& board,
                       Successors& successors);

// The mirror of movesWide: along is up and down, across is left before right.
std::uint8_t movesTall(std::int8_t column, std::int8_t row, const Board& board,
                       Successors& successors);

// The first direction that applies, if any.
std::uint8_t movesBig(std::int8_t column, std::int8_t row, const Board& board,
                      Successors& successors);

}  // namespace ondivar
