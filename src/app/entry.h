// The program's entry: the command line and the run sequence.
#pragma once

#include <string>

namespace ondivar {

// Acts on the command line: -h, -v, -f FILE, or a usage message. Answers the
// exit status, always 0; a rejected board file ends the process earlier,
// inside the reader.
int runEntry(int argc, const char* const* argv);

// The help text, as -h prints it.
std::string helpText();

// The one-line notice that -v prints.
std::string copyrightNotice();

}  // namespace ondivar
