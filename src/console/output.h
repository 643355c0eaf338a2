// Standard output as the program uses it: whole lines, gathered in a fixed
// buffer and sent with checked writes, so that no failed write goes
// unnoticed and nothing is lost to a slow or non-blocking reader.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/console_port.h"

namespace ondivar {

// A write that the system refused (its errno). Once it is thrown, the Output
// it came from writes nothing more.
struct OutputFailure {
  int error;
};

class Output {
 public:
  // Everything written goes to the descriptor `fd`, which the Output does
  // not own, through `port`.
  explicit Output(int fd, const ConsolePort& port = systemConsole()) : fd_(fd), port_(&port) {}
  Output(const Output&) = delete;
  Output& operator=(const Output&) = delete;

  // Writes `text` and a line break: the program's messages go out through
  // here, what a view drawn in place adds to them through write, and the
  // reports on standard error through ErrorLine. Lines are gathered until
  // the buffer is full or flush is called; whoever waits or ends flushes
  // first, so nothing written is ever held back while the program waits
  // for a key or after it has ended.
  // Throws OutputFailure.
  void writeLine(std::string_view text);

  // Writes `bytes` as they are, without a line break: what a view drawn in
  // place on a terminal sends besides its lines. Throws OutputFailure.
  void write(std::string_view bytes) { append(bytes); }

  // Sends everything gathered so far. A write that is interrupted or would
  // block is retried, waiting until the descriptor takes more.
  // Throws OutputFailure.
  void flush();

  // flush for a run that ends without unwinding: answers the errno of a
  // refused write, or 0. Never throws and allocates nothing.
  int flushBeforeExit() noexcept;

  int fd() const { return fd_; }

  // True when the descriptor is a terminal, which a person reads.
  bool toTerminal() const;

 private:
  void append(std::string_view bytes);
  int send(const char* bytes, std::size_t size) noexcept;

  // Big enough for the help text in one write when the README's address in
  // it is short; a longer message simply takes more writes.
  static constexpr std::size_t kBufferSize = 4096;

  int fd_;
  const ConsolePort* port_;
  bool failed_ = false;
  std::size_t used_ = 0;
  std::array<char, kBufferSize> buffer_;
};

// One line of standard error, for a failure that standard output cannot
// carry: assembled in a fixed buffer, cut short where it would not fit, and
// written in one call. It works without a byte of free memory and never
// throws.
class ErrorLine {
 public:
  ErrorLine& operator<<(std::string_view text);
  ErrorLine& operator<<(int number);
  // Writes the line and its line break.
  void write();

 private:
  char text_[256];
  std::size_t used_ = 0;
};

}  // namespace ondivar
