// The one line of standard error for each way a run can fail, in the
// program's words, and the status the run then ends with.
#pragma once

#include "console/output.h"

namespace ondivar {

// The exit status of a run that could not write its output or obtain memory:
// EX_IOERR of sysexits.h, distinct from the statuses of the board file.
inline constexpr int kFailureStatus = 74;

// Both work without a byte of free memory and never throw.
void reportOutputFailure(const OutputFailure& failure);
void reportMemoryExhausted();

}  // namespace ondivar
