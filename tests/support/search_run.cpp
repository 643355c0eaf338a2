#include "support/search_run.h"

#include <sstream>

#include "solver/solver.h"
#include "support/text.h"

namespace ondivar::testing {

SearchRun runSearch(const Board& start) {
  std::ostringstream out;
  std::istringstream keys;
  Solver solver(out, keys);
  solver.admit(solver.newRecord(start, start, 0));
  solver.solve();
  SearchRun run{{},       solver.positionCount(), solver.collisionCount(), solver.solved(), {},
                out.str()};
  const std::string prefix = "solution trouvee!! ";
  for (const auto& line : linesOf(run.output)) {
    if (line.rfind(prefix, 0) == 0) run.announced.push_back(std::stoul(line.substr(prefix.size())));
  }
  if (run.solved) {
    RecordNode* path = solver.solutionPath(*solver.solution());
    for (const RecordNode* node = path; node != nullptr; node = node->next) {
      run.path.push_back(node->record->board);
    }
    solver.freeChain(path);
  }
  return run;
}

}  // namespace ondivar::testing
