// Reading a board file: twenty letters A to L in reading order.
//
//   A, B        the two free cells           once each
//   C, D, E, F  the 1x1 pieces               once each
//   G ... K     the halves of the 2x1 pieces twice each, side by side or stacked
//   L           the quarters of the 2x2 piece four times, as a 2x2 square
//
// Every other byte is passed over, and nothing after the twentieth letter is
// read. Opening the file and acting on a fault is the caller's part.
#pragma once

#include <iosfwd>
#include <string>
#include <variant>

#include "board/board.h"

namespace ondivar {

struct BoardFault {
  std::string message;  // the one line the program writes for it
  int exitStatus;       // 1 for a fault of the letters, -1 for a fault of shape
};

// Either the start position or the first fault: faults of the letters in file
// order, then faults of shape in index order of the piece's first cell.
using BoardReading = std::variant<Board, BoardFault>;

// Reads and checks a board from `in`. A returned Board satisfies every rule
// of `findInvariantBreach`.
BoardReading readBoard(std::istream& in);

}  // namespace ondivar
