/*
 * Plays a script of events through the console port's callbacks. Waiting for input moves the clock
 * to the next event or the timeout, while reading leaves it alone. Both first let arrive() turn
 * the due events into pending bytes, an error, a hang-up or an interruption, and answer from
 * those.
 */
#include "support/fake_console.h"

#include <poll.h>

#include <cerrno>

namespace ondivar::testing {

FakeConsole::FakeConsole(std::vector<Event> script, WindowSize size)
    : script_(script.begin(), script.end()), size_(size) {
  forgetWakes();
  port_.read = [this](int, unsigned char& byte) { return read(byte); };
  port_.poll = [this](int, short events, int timeout, short& seen) {
    return poll(events, timeout, seen);
  };
  port_.pollWithMask = [this](int, const sigset_t&, short& seen) { return poll(POLLIN, -1, seen); };
  port_.write = [this](int, const char* bytes, std::size_t size) {
    written.append(bytes, size);
    return static_cast<ssize_t>(size);
  };
  port_.drain = [this](int) { drainedAt.push_back(written.size()); };
  port_.windowSize = [this](int) { return size_; };
}

// What has arrived by now.
void FakeConsole::arrive() {
  while (!script_.empty() && script_.front().at <= now) {
    const Event event = script_.front();
    script_.pop_front();
    input_.insert(input_.end(), event.bytes.begin(), event.bytes.end());
    if (event.error != 0) error_ = event.error;
    if (event.hangUp) hungUp_ = true;
    if (event.size) size_ = *event.size;
    if (event.wake != Wake::None) {
      noteWake(event.wake);
      interrupted_ = true;
    }
  }
  // Set as soon as the last event is taken, so poll() answers POLLHUP before it could reach
  // script_.front() on an empty script.
  if (script_.empty()) hungUp_ = true;
}

int FakeConsole::poll(short events, int timeout, short& seen) {
  seen = 0;
  if ((events & POLLOUT) != 0) {
    seen = POLLOUT;
    return 1;
  }
  for (;;) {
    arrive();
    // Comes before the input, so bytes that arrived with the signal wait for the next poll.
    if (interrupted_) {
      interrupted_ = false;
      errno = EINTR;
      return -1;
    }
    if (!input_.empty() || error_ != 0) {
      seen = POLLIN;
      return 1;
    }
    if (hungUp_) {
      seen = POLLHUP;
      return 1;
    }
    const int next = script_.front().at;
    // At 100 with the next event at 130, a timeout of 20 ends at 120; one of 30 reaches the event.
    if (timeout >= 0 && next > now + timeout) {
      now += timeout;
      return 0;
    }
    now = next;
  }
}

// As a terminal in key mode reads: what has arrived, or nothing at once.
ssize_t FakeConsole::read(unsigned char& byte) {
  arrive();
  if (error_ != 0) {
    errno = error_;
    // Cleared, so the error fails one read and pending bytes can follow.
    error_ = 0;
    return -1;
  }
  if (input_.empty()) return 0;
  byte = input_.front();
  input_.pop_front();
  return 1;
}

}  // namespace ondivar::testing
