/*
 * Runs the solver against a captured console, with solutions announced through a callback and the
 * outcome reported after, then gathers the figures and the text into one result.
 */
#include "support/search_run.h"

#include "app/search_report.h"
#include "solver/search.h"
#include "support/captured_console.h"
#include "support/text.h"

namespace ondivar::testing {

SearchRun runSearch(const Board& start) {
  CapturedConsole console;
  const SearchOutcome outcome =
      solve(start, [&console](std::uint32_t moves) { announceSolution(console.out, moves); });
  reportSearch(outcome, BoardLetters{}, console.out, console.keys);
  SearchRun run{{},
                outcome.positionCount,
                outcome.collisionCount,
                outcome.solved,
                outcome.solutionPath,
                console.text()};
  // Parsed from the finished text, so run.output must be filled first.
  run.announced = announcedMoves(run.output);
  return run;
}

std::vector<std::uint32_t> announcedMoves(const std::string& output) {
  const std::string prefix = "solution trouvee!! ";
  std::vector<std::uint32_t> announced;
  for (const auto& line : linesOf(output)) {
    // std::stoul stops at the first character after the digits: "solution trouvee!! 116 coups"
    // gives 116.
    if (line.rfind(prefix, 0) == 0) announced.push_back(std::stoul(line.substr(prefix.size())));
  }
  return announced;
}

}  // namespace ondivar::testing
