// A pseudo-terminal for the tests that run the program as on a terminal.
#pragma once

#include <sys/ioctl.h>
#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string_view>

namespace ondivar::testing {

// As forkpty does: a new pseudo-terminal whose master end goes to `master`,
// with `settings` and the window size `size` if given, and a child process that leads a new session
// with the terminal as its controlling terminal and standard streams.
// `found`, if given, receives the terminal's settings before the child
// starts: read after the fork, they could already be the child's own.
// Answers the child's pid in the parent, 0 in the child, -1 on failure.
// Built from the POSIX calls, which emulators carry over where forkpty's
// newer ones are missing.
pid_t forkWithTerminal(int& master, const termios* settings = nullptr, termios* found = nullptr,
                       const winsize* size = nullptr);

// Reads what the terminal at `master` shows, handing it to `seen`, until
// `child` ends, ten seconds at most, and then what it wrote last. Answers
// the child's raw wait status; -1 when it did not end, after ending its
// whole session.
int readUntilTheEnd(pid_t child, int master, const std::function<void(std::string_view)>& seen);

// Ends every process of the session that `leader` leads, the jobs that it
// started in process groups of their own included, and reaps `leader`.
// For a test that fails or times out: nothing it started keeps running.
void endSession(pid_t leader);

}  // namespace ondivar::testing
