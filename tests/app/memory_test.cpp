// Memory that cannot be obtained, at every allocation of a run: the real
// program with an allocator preloaded that fails from the Nth call on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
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
  long live;         // blocks still allocated when the process ended normally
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

// Counting from the process's first allocation, the C++ runtime's own
// included: a refused allocation either changes nothing (its caller has a
// way without it) or ends the run with the one line and the status, after
// what was gathered so far has been written; never an abort.
TEST(MemoryExhaustion, EveryFailedAllocationEndsTheRunCleanly) {
#ifndef ONDIVAR_FAILING_ALLOCATOR
  GTEST_SKIP() << "no failing allocator here: a sanitizer comes first, a launcher would take it";
#else
  const std::vector<std::vector<std::string> > commands = {
      {"-h"},
      {"-v"},
      {"-f", "/no/such/file"},                 // a fault of the file
      {"-f", examplePath("plateau.txt")},      // the table, the path, the replay
      {"-f", examplePath("no-solution.txt")},  // every reachable position, then the banner
  };
  for (const auto& args : commands) {
    const AllocationRun normal = runWithFailingAllocator(args, -1);
    ASSERT_GT(normal.allocations, 0) << "the allocator was not preloaded";
    std::string before;  // what the run with one more allocation allowed wrote
    for (long failFrom = 0; failFrom < normal.allocations; ++failFrom) {
      SCOPED_TRACE(args.back() + ", allocations fail from the " + std::to_string(failFrom) + "th");
      const AllocationRun failed = runWithFailingAllocator(args, failFrom);
      EXPECT_EQ(failed.run.signal, 0) << "no abort, no core";
      const std::string out = testing::maskTime(failed.run.out);
      if (failed.run.exitStatus != kFailureStatus) {
        EXPECT_EQ(out, testing::maskTime(normal.run.out)) << "a refusal that changes nothing";
        EXPECT_EQ(failed.run.exitStatus, normal.run.exitStatus);
        EXPECT_EQ(failed.run.err, "");
        continue;
      }
      EXPECT_EQ(failed.run.err, "ondivar: memoire insuffisante\n");
      EXPECT_TRUE(testing::maskTime(normal.run.out).starts_with(out))
          << "what was written before stays written, and nothing else";
      EXPECT_TRUE(out.starts_with(before)) << "a later failure keeps at least as much";
      before = out;
      EXPECT_EQ(out.find("Quelle fin!"), std::string::npos);
    }
  }
#endif
}

#if !defined(ONDIVAR_SANITIZED) && !defined(ONDIVAR_LAUNCHED)
// The outcome of a run under an address space limit of `kib` KiB.
testing::ProgramRun runWithAddressSpace(const std::vector<std::string>& args, rlim_t kib) {
  return testing::runOndivar(args, "", [kib] {
    const rlimit limit{kib * 1024, kib * 1024};
    setrlimit(RLIMIT_AS, &limit);
  });
}

bool loaderStarts(rlim_t kib) {
  // 127: the loader, or the exec before it, could not map what it needs.
  return runWithAddressSpace({"-v"}, kib).exitStatus != 127;
}
#endif

// A real shortage of memory: the address space limited from the smallest
// size at which the loader still starts the program, where the runtime's
// first allocations already fail, up to where every run succeeds.
TEST(MemoryExhaustion, AddressSpaceLimitsEndEveryRunCleanly) {
#if defined(ONDIVAR_SANITIZED) || defined(ONDIVAR_LAUNCHED)
  GTEST_SKIP()
      << "a sanitizer's shadow memory, or a cross build's launcher, needs the address space";
#else
  rlim_t low = 1024, high = rlim_t{64} * 1024;  // KiB: the loader fails at low, starts at high
  ASSERT_TRUE(loaderStarts(high));
  while (high - low > 4) {
    const rlim_t middle = (low + high) / 2;
    (loaderStarts(middle) ? high : low) = middle;
  }
  const std::vector<std::vector<std::string> > commands = {
      {"-v"},
      {"-f", "/no/such/file"},
      {"-f", examplePath("plateau.txt")},
      {"-f", examplePath("no-solution.txt")},
  };
  for (const auto& args : commands) {
    const testing::ProgramRun normal = testing::runOndivar(args);
    bool succeeded = false;
    // Every 4 KiB over the first 400, then every 64 KiB up to 16 MiB more.
    for (rlim_t kib = high; kib < high + rlim_t{16} * 1024 && !succeeded;
         kib += kib < high + 400 ? 4 : 64) {
      SCOPED_TRACE(args.back() + " within " + std::to_string(kib) + " KiB");
      const testing::ProgramRun run = runWithAddressSpace(args, kib);
      EXPECT_EQ(run.signal, 0) << "no abort, no core";
      if (run.exitStatus == kFailureStatus) {
        EXPECT_EQ(run.err, "ondivar: memoire insuffisante\n");
        EXPECT_TRUE(testing::maskTime(normal.out).starts_with(testing::maskTime(run.out)));
      } else {
        EXPECT_EQ(run.exitStatus, normal.exitStatus) << run.err;
        EXPECT_EQ(testing::maskTime(run.out), testing::maskTime(normal.out));
        succeeded = true;
      }
    }
    EXPECT_TRUE(succeeded) << args.back() << ": no limit let the run succeed";
  }
#endif
}

// A failure at the last allocation of a solved run comes after the search:
// the lines it has already made are written.
TEST(MemoryExhaustion, FailureAfterTheSearchKeepsWhatItFound) {
#ifndef ONDIVAR_FAILING_ALLOCATOR
  GTEST_SKIP() << "no failing allocator here: a sanitizer comes first, a launcher would take it";
#else
  const std::vector<std::string> args = {"-f", examplePath("plateau.txt")};
  const AllocationRun normal = runWithFailingAllocator(args, -1);
  const AllocationRun failed = runWithFailingAllocator(args, normal.allocations - 1);
  EXPECT_EQ(failed.run.exitStatus, kFailureStatus);
  const std::string made = testing::maskTime(failed.run.out);
  EXPECT_TRUE(testing::maskTime(normal.run.out).starts_with(made))
      << "only lines that the whole run writes, in its order";
  EXPECT_NE(made.find(" positions differentes envisagees."), std::string::npos)
      << "the summary is written: " << made.substr(0, 200);
#endif
}

}  // namespace
}  // namespace ondivar
