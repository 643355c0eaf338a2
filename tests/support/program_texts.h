// The program's words that the tests look for, each written once, as the
// program must print them. The manual page's test reads the prompt from
// here too.
#pragma once

#include <string>

namespace ondivar::testing {

// Written before each position of the replay.
inline const std::string kPrompt = "Appuyez sur une touche pour continuer...";
// On a terminal that scrolls, the prompt for the key that shows position
// `position` of `positions`; the move in words follows from the second on.
inline std::string countedPrompt(std::size_t position, std::size_t positions) {
  return kPrompt + " (" + std::to_string(position) + "/" + std::to_string(positions) + ")";
}
// The viewer's status line of position `position` of `positions`, up to
// the move or the start.
inline std::string statusAt(std::size_t position, std::size_t positions) {
  return "position " + std::to_string(position) + "/" + std::to_string(positions);
}
// The top and bottom of every framed picture.
inline const std::string kFrame = "===============";
// The last line of every run that searched to its end.
inline const std::string kClosingLine = "Quelle fin!";

}  // namespace ondivar::testing
