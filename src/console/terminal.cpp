/*
 * Asks the system for a terminal's size and output state, and judges its abilities from
 * environment values passed in; nothing is kept between calls.
 */
#include "console/terminal.h"

#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace ondivar {

WindowSize windowSize(int fd) {
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) != 0) return {};
  return {size.ws_row, size.ws_col};
}

void waitUntilSent(int fd) {
  // For a descriptor that is no terminal tcgetpgrp answers -1, so this returns too.
  if (tcgetpgrp(fd) != getpgrp()) return;
  while (tcdrain(fd) != 0 && errno == EINTR) {
  }
}

bool takesControlSequences(const char* term) {
  return term != nullptr && term[0] != '\0' && std::string_view(term) != "dumb";
}

bool takesAttributes(const char* noColor, const char* term) {
  if (noColor != nullptr && noColor[0] != '\0') return false;
  return takesControlSequences(term);
}

}  // namespace ondivar
