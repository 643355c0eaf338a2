// The one line of standard error for each way a run can fail, in the
// program's words.
#pragma once

#include "console/output.h"

namespace ondivar {

// Both work without a byte of free memory and never throw.
void reportOutputFailure(const OutputFailure& failure);
void reportMemoryExhausted();

}  // namespace ondivar
