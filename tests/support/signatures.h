// What the search finds on two example boards: the fingerprint of the
// search (the rounds, the scan of the cells, first way wins, the reversed
// frontier, the table's buckets), pinned here once. Search.ExampleFingerprint
// is the test that says what moved when they change; the tests that need
// the figures take them from here.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ondivar::testing {

struct Signature {
  std::uint32_t positions;
  std::uint32_t collisions;
  std::uint32_t memoryKib;  // the summary's estimate
};

// examples/plateau.txt: the solutions announced, shorter each time, the
// last the fewest moves.
inline const std::vector<std::uint32_t> kExampleAnnounced{116};
inline const std::uint32_t kExampleMoves = kExampleAnnounced.back();
inline constexpr Signature kExampleSignature{24052, 2581, 1518};
// examples/no-solution.txt.
inline constexpr Signature kNoSolutionSignature{7462, 226, 740};

// The lines that announce the example's solutions.
inline std::string solutionLines() {
  std::string lines;
  for (const std::uint32_t moves : kExampleAnnounced)
    lines.append("solution trouvee!! ").append(std::to_string(moves)).append(" coups\n");
  return lines;
}

// The summary's lines for `signature`, the time masked as maskTime does.
inline std::string summaryLines(const Signature& signature) {
  std::string lines("\n");
  lines.append(std::to_string(signature.positions)).append(" positions differentes envisagees.(");
  lines.append(std::to_string(signature.collisions)).append("collisions)\n<time> s\n");
  lines.append("Estimation de la memoire utilisee: ").append(std::to_string(signature.memoryKib));
  return lines.append(" ko.\n\n");
}

}  // namespace ondivar::testing
