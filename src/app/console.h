// The one way the program writes: a message, a line break, a flush.
#pragma once

#include <iosfwd>
#include <string_view>

namespace ondivar {

// Writes `text`, then a line break, then flushes `out`. Every message of the
// program goes through here; nothing is ever written to standard error.
void writeLine(std::ostream& out, std::string_view text);

// The same on standard output.
void writeLine(std::string_view text);

}  // namespace ondivar
