// How a run ends when memory cannot be obtained, wherever that happens.
#pragma once

namespace ondivar {

class Output;

// From here on a failed allocation ends the run through
// endForExhaustedMemory, with what `out` gathered written first.
// REQUIRES: `out` lives until the process ends.
void endRunOnExhaustedMemory(Output& out);

// Writes what the output gathered, puts a terminal in key mode back, writes
// the one line of exhausted memory on standard error (or, when the output
// refuses the write, that failure's line) and ends the process with
// kFailureStatus. It needs no memory at all: no exception is thrown, since
// throwing one needs memory that may not be there, and nothing unwinds.
[[noreturn]] void endForExhaustedMemory();

}  // namespace ondivar
