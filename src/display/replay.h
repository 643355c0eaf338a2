// Showing a solution one position at a time.
#pragma once

#include <iosfwd>

#include "solver/position_record.h"

namespace ondivar {

// For each position of `path`, from its first node to its last: the prompt,
// one character taken from `keys` (any character; at the end of input
// nothing waits), then the framed picture of the position on `out`.
void replayPath(const RecordNode* path, std::istream& keys, std::ostream& out);

}  // namespace ondivar
