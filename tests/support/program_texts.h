// The program's words that the tests look for, each written once, as the
// program must print them. The manual page's test reads the prompt from
// here too.
#pragma once

#include <string>

namespace ondivar::testing {

// Written before each position of the replay.
inline const std::string kPrompt = "Appuyez sur une touche pour continuer...";
// The top and bottom of every framed picture.
inline const std::string kFrame = "===============";
// The last line of every run that searched to its end.
inline const std::string kClosingLine = "Quelle fin!";

}  // namespace ondivar::testing
