#include "support/search_run.h"

#include "solver/solver.h"
#include "support/captured_console.h"
#include "support/text.h"

namespace ondivar::testing {

SearchRun runSearch(const Board& start) {
  CapturedConsole console;
  Solver solver(console.out, console.keys);
  solver.admit(solver.newRecord(start, start, 0));
  solver.solve();
  SearchRun run{{}, solver.positionCount(), solver.collisionCount(), solver.solved(),
                {}, console.text()};
  run.announced = announcedMoves(run.output);
  if (run.solved) {
    RecordNode* path = solver.solutionPath(*solver.solution());
    for (const RecordNode* node = path; node != nullptr; node = node->next) {
      run.path.push_back(node->record->board);
    }
    solver.freeChain(path);
  }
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
