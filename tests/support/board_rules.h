// The rules of a board file, written again as plainly as they read, to
// judge the reader by: which letters make which pieces, and which fault a
// file that breaks them must give. Shares nothing with the reader but the
// board's encoding. Its faults tell no place in the file.
#pragma once

#include <string_view>

#include "board/board_reader.h"

namespace ondivar::testing {

// What the reader must answer for the board file `text`.
BoardReading expectedReading(std::string_view text);

// True when the two readings are the same board, or the same fault: its
// kind, its letter, and the letters missing.
bool sameReading(const BoardReading& a, const BoardReading& b);

}  // namespace ondivar::testing
