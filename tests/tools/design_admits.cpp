// Prints the number of admits that the search as designed makes on a board
// file: every successor offered, the move back to the parent included. The
// program skips some of them, so its own count of calls is smaller; the
// measuring script divides by this one.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>

#include "board/board_reader.h"
#include "support/design_search.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: design_admits BOARD_FILE\n", stderr);
    return 2;
  }
  std::ifstream file(argv[1]);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const ondivar::BoardReading reading = ondivar::readBoard(text);
  const auto* board = std::get_if<ondivar::Board>(&reading);
  if (board == nullptr) {
    std::fprintf(stderr, "%s: not a valid board file\n", argv[1]);
    return 1;
  }
  std::printf("%llu\n",
              static_cast<unsigned long long>(ondivar::testing::designSearch(*board).admits));
  return 0;
}
