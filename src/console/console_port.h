// What the keys, the output and the viewer ask of the system, each through
// one function, so that a test can put a scripted terminal behind them:
// the waits, a key in pieces, a hang-up and an interrupted call become
// rows of a table. Each function behaves as the call it is named after,
// errno and all.
#pragma once

#include <sys/types.h>

#include <csignal>
#include <cstddef>
#include <functional>

#include "console/terminal.h"

namespace ondivar {

struct ConsolePort {
  // read(2) of one byte into `byte`.
  std::function<ssize_t(int fd, unsigned char& byte)> read;
  // poll(2) of `fd` alone for `events`, `timeout` in milliseconds (-1 for
  // none); what it saw in `seen`.
  std::function<int(int fd, short events, int timeout, short& seen)> poll;
  // ppoll(2) of `fd` alone for input, without a time limit, the signal
  // mask `mask` while it waits.
  std::function<int(int fd, const sigset_t& mask, short& seen)> pollWithMask;
  // write(2).
  std::function<ssize_t(int fd, const char* bytes, std::size_t size)> write;
  // waitUntilSent and windowSize of terminal.h.
  std::function<void(int fd)> drain;
  std::function<WindowSize(int fd)> windowSize;
};

// The system's own calls.
const ConsolePort& systemConsole();

}  // namespace ondivar
