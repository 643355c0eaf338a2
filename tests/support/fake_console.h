// A terminal as a script, behind the console's port: what arrives when, on
// a clock of its own that the waits move on without sleeping, so that a
// key wait, a key in pieces, a hang-up, an interrupted call or a signal
// are rows of a table.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "console/console_port.h"
#include "console/keys.h"
#include "console/wake.h"

namespace ondivar::testing {

class FakeConsole {
 public:
  struct Event {
    int at = 0;              // milliseconds on the fake's clock
    std::string bytes = "";  // what the keyboard sends then
    int error = 0;           // or: the next read fails with this errno
    bool hangUp = false;     // or: the line hangs up, every read answers 0
    Wake wake = Wake::None;  // or: a signal that notes this, interrupting a wait
    std::optional<WindowSize> size = std::nullopt;  // the window's new size, with it
  };

  // After the last event the line hangs up. Wakes noted before are
  // forgotten: the script's are its own.
  explicit FakeConsole(std::vector<Event> script, WindowSize size = {24, 80});

  // Ctrl-D, the end-of-file key of the keys taken from the script.
  static constexpr char kEndOfFileKey = '\x04';

  // `keys`, reading from the script whole key presses, as in key mode.
  void takeWholeKeys(KeyInput& keys) const { keys.takeWholeKeys(kEndOfFileKey); }
  FakeConsole(const FakeConsole&) = delete;
  FakeConsole& operator=(const FakeConsole&) = delete;

  const ConsolePort& port() const { return port_; }

  std::string written;                 // everything written
  std::vector<std::size_t> drainedAt;  // the size of `written` at each drain
  int now = 0;                         // the fake's clock

 private:
  void arrive();
  int poll(short events, int timeout, short& seen);
  ssize_t read(unsigned char& byte);

  std::deque<Event> script_;
  std::deque<unsigned char> input_;
  int error_ = 0;
  bool hungUp_ = false;
  bool interrupted_ = false;
  WindowSize size_;
  ConsolePort port_;
};

}  // namespace ondivar::testing
