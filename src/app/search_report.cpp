#include "app/search_report.h"

#include <charconv>
#include <ctime>

#include "app/replay_words.h"
#include "console/output.h"
#include "display/replay.h"
#include "solver/search.h"

namespace ondivar {

namespace {

// Fixed figures of the memory estimate, not the real sizes of the types.
constexpr std::uint32_t kEstimatedBytesPerPosition = 48;
constexpr std::uint32_t kEstimatedBytesPerBucket = 4;

void printSummary(const SearchOutcome& outcome, Output& out) {
  // Begins with a line break, so that an empty line comes first.
  std::string positions(1, '\n');
  positions += std::to_string(outcome.positionCount) + " positions differentes envisagees.(" +
               std::to_string(outcome.collisionCount) + "collisions)";
  out.writeLine(positions);
  out.writeLine(timeLine(clockMilliseconds(std::clock())));
  const std::uint32_t estimate = (outcome.positionCount * kEstimatedBytesPerPosition +
                                  kBucketCount * kEstimatedBytesPerBucket) >>
                                 10;
  out.writeLine("Estimation de la memoire utilisee: " + std::to_string(estimate) + " ko.\n");
}

}  // namespace

void announceSolution(Output& out, std::uint32_t moves) {
  out.writeLine("solution trouvee!! " + std::to_string(moves) + " coups");
  out.flush();
}

std::uint64_t clockMilliseconds(std::clock_t reading) {
  // Widened first: a 32-bit clock_t counts microseconds, and times 1000 it
  // would overflow after 2.1 s of processor time.
  return static_cast<std::uint64_t>(reading) * 1000 / CLOCKS_PER_SEC;
}

std::string timeLine(std::uint64_t milliseconds) {
  // A stream's default format is printf's %g at six digits, as here.
  char digits[32];
  const auto end =
      std::to_chars(digits, digits + sizeof digits, static_cast<double>(milliseconds) / 1000,
                    std::chars_format::general, 6)
          .ptr;
  return std::string(digits, end) + " s";
}

void reportSearch(const SearchOutcome& outcome, const BoardLetters& letters, Output& out,
                  KeyInput& keys) {
  printSummary(outcome, out);
  if (!outcome.solved) {
    out.writeLine("*-*-*-*-*-*-\nPas de solutions!!\n*-*-*-*-*-*-");
    return;
  }
  replay(outcome.solutionPath, letters, keys, out, replayWords());
}

}  // namespace ondivar
