#include "support/search_run.h"

#include "app/search_report.h"
#include "solver/solver.h"
#include "support/captured_console.h"
#include "support/text.h"

namespace ondivar::testing {

SearchRun runSearch(const Board& start) {
  CapturedConsole console;
  Solver solver([&console](std::uint32_t moves) { announceSolution(console.out, moves); });
  solver.admit(start, start, 0);
  solver.solve();
  reportSearch(solver, console.out, console.keys);
  SearchRun run{{}, solver.positionCount(), solver.collisionCount(), solver.solved(),
                {}, console.text()};
  run.announced = announcedMoves(run.output);
  if (run.solved) run.path = solver.solutionPath(*solver.solution());
  return run;
}

std::vector<std::uint32_t> announcedMoves(const std::string& output) {
  const std::string prefix = "solution trouvee!! ";
  std::vector<std::uint32_t> announced;
  for (const auto& line : linesOf(output)) {
    if (line.rfind(prefix, 0) == 0) announced.push_back(std::stoul(line.substr(prefix.size())));
  }
  return announced;
}

}  // namespace ondivar::testing
