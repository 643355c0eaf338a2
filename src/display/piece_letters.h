// The letters of a board file carried along the moves of its pieces, so
// that each piece keeps the name a player gave it.
#pragma once

#include <vector>

#include "board/board_reader.h"
#include "display/piece_move.h"

namespace ondivar {

// `letters` after `move`: the moved piece's letter on the cells it covers
// now, 0 on those it has left.
BoardLetters lettersAfter(const BoardLetters& letters, const PieceMove& move);

// The letters of `path[at]`, from those of `path[0]` along the moves between.
// REQUIRES: each position of `path` one move from the one before.
BoardLetters lettersAt(const std::vector<Board>& path, const BoardLetters& first, std::size_t at);

}  // namespace ondivar
