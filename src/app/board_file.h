// The board file named on the command line.
#pragma once

#include <optional>

#include "board/board.h"
#include "board/board_reader.h"

namespace ondivar {

class Output;

// Reads the board file at `path` into `board`, and its letters into
// `letters`. Answers nothing for a valid board; for a file that cannot be opened or holds no valid
// board, writes the fault's line on `out` and answers the exit status to end with. Throws
// OutputFailure.
std::optional<int> readBoardFile(const char* path, Board& board, BoardLetters& letters,
                                 Output& out);

}  // namespace ondivar
