#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cstdlib>
#include <initializer_list>

namespace ondivar::testing {

pid_t forkWithTerminal(int& master, const termios* settings, termios* found) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return -1;
  const char* name = grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : nullptr;
  const int terminal = name != nullptr ? open(name, O_RDWR | O_NOCTTY) : -1;
  if (terminal < 0 || (settings != nullptr && tcsetattr(terminal, TCSANOW, settings) != 0) ||
      (found != nullptr && tcgetattr(terminal, found) != 0)) {
    if (terminal >= 0) close(terminal);
    close(master);
    return -1;
  }
  const pid_t child = fork();
  if (child != 0) {
    close(terminal);
    if (child < 0) close(master);
    return child;
  }
  close(master);
  if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) _exit(126);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    dup2(terminal, stream);
  if (terminal > STDERR_FILENO) close(terminal);
  return 0;
}

}  // namespace ondivar::testing
