// What the program says of a search, as far as it is not the search's.
#include "app/search_report.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <utility>

#include "support/captured_console.h"

namespace ondivar {
namespace {

// A solution line is sent at once, not only gathered: the search may run
// on for a long while after it.
TEST(Report, SolutionLineIsSentAtOnce) {
  testing::CapturedConsole console;
  announceSolution(console.out, 116);
  EXPECT_EQ(console.sent(), "solution trouvee!! 116 coups\n");
}

// The time line as the summary writes it, for the clock readings that tell
// its format apart: no decimal point for whole seconds, no trailing zeros,
// six significant digits at most.
TEST(Summary, TimeLineShowsMillisecondsInTheStreamFormat) {
  const std::pair<std::uint64_t, const char*> cases[] = {
      {0, "0 s"},           {8, "0.008 s"},          {15, "0.015 s"},
      {1500, "1.5 s"},      {2000, "2 s"},           {1234567, "1234.57 s"},
      {9999999, "10000 s"}, {123456789, "123457 s"}, {1234567890, "1.23457e+06 s"},
  };
  for (const auto& [milliseconds, line] : cases)
    EXPECT_EQ(timeLine(milliseconds), line) << milliseconds << " ms";
}

// The clock's ticks in whole milliseconds, whatever CLOCKS_PER_SEC is:
// below a millisecond is 0, and a reading past what a 32-bit clock_t times
// 1000 could hold still converts.
TEST(Summary, ClockReadingInWholeMilliseconds) {
  constexpr std::clock_t kSecond = CLOCKS_PER_SEC;
  const std::pair<std::clock_t, std::uint64_t> cases[] = {
      {0, 0},
      {kSecond / 1000 - 1, 0},
      {kSecond / 1000, 1},
      {kSecond * 15 / 1000, 15},
      {kSecond, 1000},
      {kSecond * 3 / 2, 1500},
      {kSecond * 2000, 2000000},
  };
  for (const auto& [ticks, milliseconds] : cases)
    EXPECT_EQ(clockMilliseconds(ticks), milliseconds) << ticks << " ticks";
}

}  // namespace
}  // namespace ondivar
