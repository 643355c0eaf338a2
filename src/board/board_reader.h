// Reading a board file: twenty letters A to L in reading order.
//
//   A, B        the two free cells           once each
//   C, D, E, F  the 1x1 pieces               once each
//   G ... K     the halves of the 2x1 pieces twice each, side by side or stacked
//   L           the quarters of the 2x2 piece four times, as a 2x2 square
//
// Every other byte is passed over, and nothing after the twentieth letter is
// read. Opening the file and acting on a fault is the caller's part.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "board/board.h"

namespace ondivar {

struct BoardFault {
  std::string message;  // the one line the program writes for it
  int exitStatus;       // 1 for a fault of the letters, -1 for a fault of shape
};

// Either the start position or the first fault: faults of the letters in file
// order, then faults of shape in index order of the piece's first cell.
using BoardReading = std::variant<Board, BoardFault>;

// The letters A to L.
inline constexpr std::size_t kLetterKinds = 12;

// Reads a board from bytes handed over in pieces of any size, as they come
// from a file or a stream, and takes none after the twentieth letter.
class BoardReader {
 public:
  // Takes bytes from the front of `bytes` up to the twentieth letter A to L,
  // or up to the first letter beyond its limit; answers how many it took.
  std::size_t take(std::string_view bytes);

  // True once no further byte is wanted: twenty letters, or a fault.
  bool done() const { return read_ == kBoardCells || fault_.has_value(); }

  // The board or the first fault; before done(), the input ended early. A
  // returned Board satisfies every rule of `findInvariantBreach`, in every
  // build: a board that would break one is a fault of shape.
  BoardReading result() const;

 private:
  std::array<std::uint8_t, kBoardCells> letters_{};  // by distance from A, in file order
  std::array<std::uint8_t, kLetterKinds> counts_{};
  int read_ = 0;
  std::optional<BoardFault> fault_;
};

// The whole of `text` as a board file.
BoardReading readBoard(std::string_view text);

}  // namespace ondivar
