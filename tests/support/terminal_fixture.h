// A fixture for a program run on a new pseudo-terminal that the test types
// at and reads, as a person at a terminal would. However the test ends, a
// program still running is ended with its whole session.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "support/pseudo_terminal.h"

namespace ondivar::testing {

class TerminalFixture : public ::testing::Test {
 protected:
  // Starts `inChild`, which must not return, as the leader of a new session
  // on a new pseudo-terminal of `size` if given, with the usual settings of
  // an interactive shell.
  void startOnTerminal(const std::function<void()>& inChild, const winsize* size = nullptr) {
    child_ = forkWithTerminal(master_, nullptr, &before_, size);
    ASSERT_GE(child_, 0);
    if (child_ == 0) {
      inChild();
      _exit(127);
    }
    // Held open so that the settings can still be read once the program ends.
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
  }

  // Where each piece that the terminal shows goes.
  virtual void seen(std::string_view bytes) = 0;

  void TearDown() override {
    if (child_ > 0 && status_ < 0 && !ended_) endSession(child_);
    if (terminal_ >= 0) close(terminal_);
    if (master_ >= 0) close(master_);
  }

  void press(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
  }
  // The key that the terminal's settings give to `which` (VEOF, VINTR...).
  std::string control(int which) const {
    return std::string(1, static_cast<char>(before_.c_cc[which]));
  }

  // What comes within `milliseconds`, if anything did.
  bool readSome(int milliseconds) {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    seen(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
  }

  // Waits for the program's end, ten seconds at most; answers its raw wait
  // status, or -1.
  int waitForEnd() {
    if (!ended_) {
      status_ = readUntilTheEnd(child_, master_, [this](std::string_view bytes) { seen(bytes); });
      ended_ = true;
    }
    return status_;
  }

  // The terminal's settings now.
  termios now() const {
    termios settings{};
    tcgetattr(terminal_, &settings);
    return settings;
  }

  int master_ = -1;
  int terminal_ = -1;
  pid_t child_ = -1;
  int status_ = -1;
  bool ended_ = false;  // waited for: ended, or its session ended
  termios before_{};
};

}  // namespace ondivar::testing
