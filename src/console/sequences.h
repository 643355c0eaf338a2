// The control sequences the program writes to a terminal: ECMA-48 ones,
// which every terminal that takes any control sequence knows, so that no
// terminal description needs to be loaded.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace ondivar {

// Select Graphic Rendition: reverse video, and every attribute off.
inline constexpr std::string_view kReverseVideo = "\x1b[7m";
inline constexpr std::string_view kAttributesOff = "\x1b[0m";
// Erase from the cursor to the end of its line.
inline constexpr std::string_view kEraseToLineEnd = "\x1b[K";
// Cursor home, then erase the display.
inline constexpr std::string_view kClearScreen = "\x1b[H\x1b[2J";

inline std::string cursorUp(std::size_t rows) { return "\x1b[" + std::to_string(rows) + "A"; }
inline std::string cursorDown(std::size_t rows) { return "\x1b[" + std::to_string(rows) + "B"; }
// To `column` of the cursor's row, counted from 0.
inline std::string cursorToColumn(std::size_t column) {
  return column == 0 ? std::string("\r") : "\x1b[" + std::to_string(column + 1) + "G";
}

}  // namespace ondivar
