// Standard output that refuses or delays writes, through the real program.
#include "console/output.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "app/failure_report.h"
#include "support/program_run.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::examplePath;
using testing::runOndivar;

// The whole expected error text, newline included: the tests compare it for equality, so a second
// line or a missing one fails them.
std::string failureLine(const std::string& reason) {
  return "ondivar: ecriture impossible sur la sortie standard (" + reason + ")\n";
}

// Descriptor 1 takes over the open file and the spare number is closed. fd must not be descriptor
// 1 itself: dup2 would change nothing and close would then shut the output.
void replaceOutput(int fd) {
  dup2(fd, STDOUT_FILENO);
  close(fd);
}

struct WriteFault {
  const char* why;
  std::function<void()> prepare;  // in the child, before the program starts
  std::string reason;
};

TEST(OutputFailure, RefusedWriteEndsEveryActionWithOneLineAndTheFailureStatus) {
  const std::vector<WriteFault> faults = {
      {"a full device", [] { replaceOutput(open("/dev/full", O_WRONLY)); },
       "plus de place sur le peripherique"},
      {"a closed descriptor", [] { close(STDOUT_FILENO); }, "la sortie standard est fermee"},
      {"a descriptor open for reading only", [] { replaceOutput(open("/dev/null", O_RDONLY)); },
       "la sortie standard refuse l'ecriture"},
      {"a pipe closed early, the broken-pipe signal ignored",
       [] {
         int ends[2];
         if (pipe(ends) != 0) _exit(126);
         // With the only read end closed, each write to the pipe fails with EPIPE instead of
         // filling its buffer.
         close(ends[0]);
         replaceOutput(ends[1]);
         // An ignored signal stays ignored across exec, so the write returns an error instead of
         // killing the process.
         signal(SIGPIPE, SIG_IGN);
       },
       "le tube n'a plus de lecteur"},
      // A refusal the program has no words for: named by its number.
      {"a socket connected to nothing", [] { replaceOutput(socket(AF_UNIX, SOCK_STREAM, 0)); },
       "erreur systeme " + std::to_string(ENOTCONN)},
  };
  // Each command meets each fault, 5 times 6 runs. The missing file is among them: even there the
  // error output must hold the write failure alone.
  const std::vector<std::vector<std::string>> commands = {{"-h"},
                                                          {"-v"},
                                                          {"-f", examplePath("plateau.txt")},
                                                          {"-f", examplePath("no-solution.txt")},
                                                          {},
                                                          {"-f", "/no/such/file"}};
  for (const auto& fault : faults) {
    for (const auto& args : commands) {
      SCOPED_TRACE(std::string(fault.why) + ", " + (args.empty() ? "no argument" : args[0]) +
                   (args.size() > 1 ? " " + args[1] : ""));
      const auto run = runOndivar(args, "", fault.prepare);
      // Zero means the run ended by exiting, not by a signal, which the broken pipe case depends
      // on.
      EXPECT_EQ(run.signal, 0);
      EXPECT_EQ(run.exitStatus, kFailureStatus);
      EXPECT_EQ(run.err, failureLine(fault.reason));
    }
  }
}

TEST(OutputFailure, StatusIsNoneOfTheOthers) {
  for (const int other : {0, 1, 255})
    EXPECT_NE(kFailureStatus, other);
  // Shells report death by signal n as 128 + n, so SIGPIPE, 13, shows as 141.
  EXPECT_LT(kFailureStatus, 128) << "above 127 a shell reads a signal";
}

// A file that may not grow past a limit: what fits stays written, then the
// run ends on the refused write, not by the file size signal, which the
// program ignores.
TEST(OutputFailure, WhatWasWrittenBeforeTheFailureStaysWritten) {
  // An unlimited run gives the reference text that the cut output must begin.
  const std::string whole = runOndivar({"-f", examplePath("plateau.txt")}).out;
  constexpr rlim_t kLimit = 10000;
  const auto run = runOndivar({"-f", examplePath("plateau.txt")}, "", [] {
    // Soft and hard limit are both 10000 bytes. A write that crosses the limit is cut short at it,
    // and the next one fails with EFBIG.
    const rlimit limit{kLimit, kLimit};
    setrlimit(RLIMIT_FSIZE, &limit);
  });
  EXPECT_EQ(run.exitStatus, kFailureStatus);
  EXPECT_EQ(run.err, failureLine("fichier trop gros"));
  EXPECT_EQ(run.out.size(), kLimit);
  EXPECT_TRUE(testing::maskTime(whole).starts_with(testing::maskTime(run.out)));
}

// The same readerless pipe as above but with SIGPIPE left alone: the signal ends the run before
// any error line is written.
TEST(OutputFailure, BrokenPipeSignalKeepsItsDefaultAction) {
  const auto run = runOndivar({"-f", examplePath("plateau.txt")}, "", [] {
    int ends[2];
    if (pipe(ends) != 0) _exit(126);
    close(ends[0]);
    replaceOutput(ends[1]);
  });
  EXPECT_EQ(run.signal, SIGPIPE);
  EXPECT_EQ(run.err, "");
}

// A reader that comes late to a small non-blocking pipe: the program waits
// for room instead of dropping what does not fit.
TEST(OutputFailure, NonBlockingPipeReadLateLosesNothing) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  ASSERT_GE(fcntl(ends[1], F_SETPIPE_SZ, 4096), 0);
  // The flag belongs to the open pipe end, so the child's duplicate shares it, while reads from
  // ends[0] still block.
  ASSERT_EQ(fcntl(ends[1], F_SETFL, O_NONBLOCK), 0);
  const pid_t child = testing::startOndivar({"-f", examplePath("plateau.txt")}, [&] {
    close(ends[0]);
    const int in = open("/dev/null", O_RDONLY);
    dup2(in, STDIN_FILENO);
    replaceOutput(ends[1]);
  });
  // The parent must drop its write end, or the read loop below would never see end of file.
  close(ends[1]);
  // The delay lets the child fill the small pipe before anything is read.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  std::string received;
  char buffer[4096];
  for (ssize_t got; (got = read(ends[0], buffer, sizeof buffer)) > 0;)
    received.append(buffer, static_cast<std::size_t>(got));
  close(ends[0]);
  int status = 0;
  // Waiting comes after the draining: a child still waiting for room in the pipe would never exit.
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_TRUE(
      testing::sameText(testing::maskTime(received), testing::plainRunOutput("plateau.txt")));
}

}  // namespace
}  // namespace ondivar
