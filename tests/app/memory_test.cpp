// Memory that cannot be obtained, at every allocation of a run: the real
// program with an allocator preloaded that fails from the Nth call on.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "app/failure_report.h"
#include "support/program_run.h"
#include "support/pseudo_terminal.h"
#include "support/text.h"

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

#ifdef ONDIVAR_FAILING_ALLOCATOR
// The example's viewer on a terminal, three keys pressed, with allocations
// refused from the `failFrom`th on (none when negative): its raw wait
// status, the allocations asked for, and whether the terminal's settings
// were as found at the end.
struct TerminalRun {
  int status = -1;
  long allocations = -1;
  bool settingsAsFound = false;
  std::string screen;
};

TerminalRun viewerWithFailingAllocator(long failFrom) {
  const testing::ScratchDir scratch;
  const std::string reportPath = (scratch.path() / "report").string();
  int master = -1;
  termios before{};
  TerminalRun result;
  const pid_t child = testing::forkWithTerminal(master, nullptr, &before);
  if (child < 0) return result;
  if (child == 0) {
    const int report = open(reportPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(report, 3);
    setenv("TERM", "xterm", 1);
    setenv("ONDIVAR_ALLOCATION_REPORT_FD", "3", 1);
    if (failFrom >= 0) setenv("ONDIVAR_FAIL_ALLOCATION_FROM", std::to_string(failFrom).c_str(), 1);
    setenv("LD_PRELOAD", ONDIVAR_FAILING_ALLOCATOR, 1);
    testing::execProgram({"-f", examplePath("plateau.txt")});
  }
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::size_t pressed = 0;
  while (std::chrono::steady_clock::now() < deadline) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, 50) > 0) {
      char buffer[4096];
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) result.screen.append(buffer, static_cast<std::size_t>(got));
    }
    // A key once the view is drawn, each time, then q.
    const std::size_t shown = testing::countOf(result.screen, "position ");
    if (shown > pressed && pressed < 4) {
      const char key = pressed < 3 ? ' ' : 'q';
      if (write(master, &key, 1) == 1) ++pressed;
    }
    if (waitpid(child, &result.status, WNOHANG) == child) break;
  }
  // What the program wrote last may still wait on the terminal.
  for (pollfd ready{master, POLLIN, 0}; poll(&ready, 1, 100) > 0;) {
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got <= 0) break;
    result.screen.append(buffer, static_cast<std::size_t>(got));
  }
  if (!WIFEXITED(result.status) && !WIFSIGNALED(result.status)) testing::endSession(child);
  termios after{};
  tcgetattr(terminal, &after);
  result.settingsAsFound = after.c_lflag == before.c_lflag && after.c_iflag == before.c_iflag &&
                           after.c_cc[VMIN] == before.c_cc[VMIN];
  close(terminal);
  close(master);
  std::istringstream(testing::readFile(reportPath)) >> result.allocations;
  return result;
}
#endif

// Memory that runs out while the viewer holds the terminal in key mode:
// the run ends with its line and status, and the terminal is as found.
TEST(MemoryExhaustion, InTheViewerTheTerminalIsPutBack) {
#ifndef ONDIVAR_FAILING_ALLOCATOR
  GTEST_SKIP() << "no failing allocator here: a sanitizer comes first, a launcher would take it";
#else
  const TerminalRun normal = viewerWithFailingAllocator(-1);
  ASSERT_TRUE(WIFEXITED(normal.status) && WEXITSTATUS(normal.status) == 0)
      << "wait status " << normal.status << ", the screen:\n"
      << normal.screen;
  ASSERT_GT(normal.allocations, 3) << normal.screen;
  const TerminalRun failed = viewerWithFailingAllocator(normal.allocations - 3);
  ASSERT_TRUE(WIFEXITED(failed.status)) << "no abort, no core";
  EXPECT_EQ(WEXITSTATUS(failed.status), kFailureStatus);
  EXPECT_NE(failed.screen.find("ondivar: memoire insuffisante"), std::string::npos);
  EXPECT_NE(failed.screen.find("position 2/117"), std::string::npos) << "while the viewer ran";
  EXPECT_TRUE(failed.settingsAsFound) << "the terminal put back";
#endif
}

}  // namespace
}  // namespace ondivar
