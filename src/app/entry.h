// The program's entry: the command line and the run sequence.
#pragma once

#include <string>

namespace ondivar {

// Acts on the command line: -h, -v, -f FILE, or a usage message, all on
// standard output. Answers the exit status: 0, the status of a rejected
// board file (1 or -1), or kFailureStatus (failure_report.h) after one line
// on standard error.
int runEntry(int argc, const char* const* argv);

// The help text, as -h prints it.
std::string helpText();

// The one-line notice that -v prints.
std::string copyrightNotice();

}  // namespace ondivar
