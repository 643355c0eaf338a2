/*
 * Runs a child on a pseudo-terminal of its own and follows it to its end. forkWithTerminal returns
 * twice, as fork does, and leaves the parent with the master end, which readUntilTheEnd then polls
 * while it checks whether the child has ended. When the time runs out, endSession kills what is
 * left of the child's session, which can be found because the child made itself a session leader.
 */
#include "support/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>

namespace ondivar::testing {

pid_t forkWithTerminal(int& master, const termios* settings, termios* found, const winsize* size) {
  master = posix_openpt(O_RDWR | O_NOCTTY);
  if (master < 0) return -1;
  // The terminal's end can be opened only after grantpt and unlockpt have both succeeded.
  const char* name = grantpt(master) == 0 && unlockpt(master) == 0 ? ptsname(master) : nullptr;
  const int terminal = name != nullptr ? open(name, O_RDWR | O_NOCTTY) : -1;
  // `settings` are applied before `found` is read, so with both given, `found` holds the settings
  // in force.
  if (terminal < 0 || (settings != nullptr && tcsetattr(terminal, TCSANOW, settings) != 0) ||
      (found != nullptr && tcgetattr(terminal, found) != 0) ||
      (size != nullptr && ioctl(terminal, TIOCSWINSZ, size) != 0)) {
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
  // Only a session leader without a controlling terminal can take one, so setsid comes first.
  if (setsid() < 0 || ioctl(terminal, TIOCSCTTY, 0) != 0) _exit(126);
  for (const int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO})
    dup2(terminal, stream);
  // With a number of 2 or less, the terminal already is one of the standard streams and must stay
  // open.
  if (terminal > STDERR_FILENO) close(terminal);
  return 0;
}

int readUntilTheEnd(pid_t child, int master, const std::function<void(std::string_view)>& seen) {
  const auto readSome = [&](int milliseconds) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    // On Linux, reading the master fails once nobody holds the terminal's end open; that counts as
    // nothing more to read.
    if (got <= 0) return false;
    seen(std::string_view(buffer, static_cast<std::size_t>(got)));
    return true;
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int status = -1;
  while (status < 0 && std::chrono::steady_clock::now() < deadline) {
    readSome(50);
    int now = 0;
    if (waitpid(child, &now, WNOHANG) == child) status = now;
  }
  // What the child wrote just before its end may still be waiting; reading stops at the first 50
  // milliseconds of silence.
  while (readSome(50)) {
  }
  if (status < 0) endSession(child);
  return status;
}

void endSession(pid_t leader) {
  // waitpid would take 0 or -1 for a whole group of children or any child.
  if (leader <= 0) return;
  // Every process whose session is the leader's: /proc/PID/stat gives it as
  // the sixth field, after the command's name in parentheses.
  for (int round = 0; round < 3; ++round) {
    // Repeated scans catch a process that was forked while an earlier scan was under way.
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator("/proc", ignored)) {
      const std::string name = entry.path().filename().string();
      if (name.find_first_not_of("0123456789") != std::string::npos) continue;
      std::ifstream stat(entry.path() / "stat");
      std::string line;
      std::getline(stat, line);
      // The command's name may itself contain ")" or spaces, so the fields are counted from the
      // last parenthesis.
      const std::size_t close = line.rfind(')');
      if (close == std::string::npos) continue;
      char state = 0;
      long parent = 0, group = 0, session = 0;
      if (std::sscanf(line.c_str() + close + 1, " %c %ld %ld %ld", &state, &parent, &group,
                      &session) == 4 &&
          session == leader)
        kill(static_cast<pid_t>(std::stol(name)), SIGKILL);
    }
  }
  waitpid(leader, nullptr, 0);
}

}  // namespace ondivar::testing
