// Where help line 6 sends the reader: the README installed with the
// program, wherever the installed tree has been put.
#pragma once

#include <string>
#include <string_view>

namespace ondivar {

// Where a user's guide is left out (a package installed without its
// documents, a program run from its build folder), the manual page's.
inline constexpr std::string_view kManualPageAddress = "man:ondivar(1)";

// The file:// address of the user's guide (the README) that lies, relative
// to the running executable, where the install puts it; else that of the
// guide under the configured install prefix; else, where neither is there,
// the manual page's address.
std::string readmeAddress();

// The file:// address of an absolute path, every byte other than a letter,
// a digit, one of "-._~" or a slash percent-encoded.
std::string fileAddress(std::string_view absolutePath);

}  // namespace ondivar
