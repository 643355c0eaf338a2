// Memory that cannot be obtained, at every allocation of a run: the real
// program with an allocator preloaded that fails from the Nth call on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/entry.h"
#include "support/program_run.h"

namespace ondivar {
namespace {

using testing::examplePath;

#ifdef ONDIVAR_FAILING_ALLOCATOR
struct AllocationRun {
  testing::ProgramRun run;
  long allocations;  // how many were asked for, the failed ones included
  long live;         // blocks still allocated when the process ended
};

// Runs ondivar on `args` with every allocation from the `failFrom`th on
// refused; none is refused when `failFrom` is negative.
AllocationRun runWithFailingAllocator(const std::vector<std::string>& args, long failFrom) {
  const testing::ScratchDir scratch;
  const std::string reportPath = (scratch.path() / "report").string();
  const auto run = testing::runOndivar(args, "", [&] {
    const int report = open(reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(report, 3);
    setenv("ONDIVAR_ALLOCATION_REPORT_FD", "3", 1);
    if (failFrom >= 0) setenv("ONDIVAR_FAIL_ALLOCATION_FROM", std::to_string(failFrom).c_str(), 1);
    setenv("LD_PRELOAD", ONDIVAR_FAILING_ALLOCATOR, 1);
  });
  AllocationRun result{run, -1, -1};
  std::istringstream(testing::readFile(reportPath)) >> result.allocations >> result.live;
  return result;
}
#endif

TEST(MemoryExhaustion, EveryFailedAllocationEndsTheRunCleanly) {
#ifndef ONDIVAR_FAILING_ALLOCATOR
  GTEST_SKIP() << "no failing allocator in a sanitizer build";
#else
  const std::vector<std::vector<std::string> > commands = {
      {"-f", examplePath("plateau.txt")},      // the table, records, nodes, the path, the replay
      {"-f", examplePath("no-solution.txt")},  // every reachable position, then the banner
      {"-f", "/no/such/file"},                 // a fault of the file
      {"-h"},
  };
  for (const auto& args : commands) {
    const AllocationRun normal = runWithFailingAllocator(args, -1);
    ASSERT_GT(normal.allocations, 0) << "the allocator was not preloaded";
    for (long failFrom = 0; failFrom < normal.allocations; ++failFrom) {
      SCOPED_TRACE(args.back() + ", allocations fail from the " + std::to_string(failFrom) + "th");
      const AllocationRun failed = runWithFailingAllocator(args, failFrom);
      EXPECT_EQ(failed.run.signal, 0) << "no abort, no core";
      EXPECT_EQ(failed.run.exitStatus, kFailureStatus);
      EXPECT_EQ(failed.run.err, "ondivar: memoire insuffisante\n");
      EXPECT_TRUE(testing::maskTime(normal.run.out).starts_with(testing::maskTime(failed.run.out)))
          << "what was written before stays written, and nothing else";
      EXPECT_EQ(failed.run.out.find("Quelle fin!"), std::string::npos);
      EXPECT_LE(failed.live, normal.live) << "nothing obtained is left allocated";
    }
  }
#endif
}

}  // namespace
}  // namespace ondivar
