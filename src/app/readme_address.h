// Where help line 6 sends the reader: the README installed with the
// program, wherever the installed tree has been put.
#pragma once

#include <string>
#include <string_view>

namespace ondivar {

// The file:// address of the README that lies, relative to the running
// executable, where the install puts it; the address of the configured
// install prefix when there is none there (a program run from its build
// folder).
std::string readmeAddress();

// The file:// address of an absolute path, every byte other than a letter,
// a digit, one of "-._~" or a slash percent-encoded.
std::string fileAddress(std::string_view absolutePath);

}  // namespace ondivar
