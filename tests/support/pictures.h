// Reading the framed pictures of a board back from what the program wrote.
#pragma once

#include <string>
#include <vector>

#include "board/board.h"

namespace ondivar::testing {

// The board that a framed picture of 16 lines shows: each cell's block
// tells whether a piece stands there, the filled gaps tell which cells are
// one piece. Fails the test if the lines are not framed as a picture.
Board boardFromPicture(const std::vector<std::string>& lines);

// Every framed picture in `text`, 16 lines each, blanks as spaces.
std::vector<std::vector<std::string>> picturesIn(const std::string& text);

}  // namespace ondivar::testing
