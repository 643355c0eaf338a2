// What the program says of a search: each shorter solution as the search
// meets it, then the summary, and the no-solution banner or the replay.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

#include "board/board_reader.h"

namespace ondivar {

class KeyInput;
class Output;
struct SearchOutcome;

// The line of a solution of `moves` moves, written and sent at once: the
// search may run on for a long while after it.
void announceSolution(Output& out, std::uint32_t moves);

// A reading of the C library's processor clock in whole milliseconds,
// rounded down: CLOCKS_PER_SEC ticks are 1000.
std::uint64_t clockMilliseconds(std::clock_t reading);

// The summary's time line for a clock reading of `milliseconds`: whole
// milliseconds over 1000 in a stream's default format, then " s". 0 gives
// "0 s", 15 "0.015 s", 1500 "1.5 s", 1234567 "1234.57 s".
std::string timeLine(std::uint64_t milliseconds);

// After the search: the summary, then the banner, or the replay of the
// solution from the start to the goal (see replay).
// `letters` are the start's, as its file names the pieces.
void reportSearch(const SearchOutcome& outcome, const BoardLetters& letters, Output& out,
                  KeyInput& keys);

}  // namespace ondivar
