#include "console/keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <iterator>

namespace ondivar {

bool KeyInput::takeKey() {
  while (!ended_) {
    unsigned char key;
    const ssize_t got = ::read(fd_, &key, 1);
    if (got == 1) {
      if (key == endOfInputKey_) break;
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    break;  // the end of input, or a read error, which ends it as well
  }
  ended_ = true;
  return false;
}

namespace {

// What the signal handlers need; set before they are installed.
int terminalFd = -1;
termios foundSettings;
termios keySettings;
// True while the terminal holds keySettings; the handlers change it too.
volatile std::sig_atomic_t keySettingsApplied = 0;

// Signals whose default action ends the process: the terminal is put back
// first, then the signal ends it all the same.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGABRT,
                                  SIGSEGV, SIGBUS,  SIGFPE,  SIGILL};
constexpr int kStopSignal = SIGTSTP;
constexpr int kContinueSignal = SIGCONT;
constexpr std::size_t kHandledCount = std::size(kEndingSignals) + 2;

// The dispositions found, to put back; -1 where none was replaced.
struct SavedAction {
  int signal = -1;
  struct sigaction action;
};
SavedAction savedActions[kHandledCount];

// Changing a terminal's settings from the background would stop the process.
bool inForeground() { return tcgetpgrp(terminalFd) == getpgrp(); }

// All of these are async-signal-safe: the handlers call them.
void putFoundSettingsBack() {
  if (keySettingsApplied == 0) return;
  tcsetattr(terminalFd, TCSANOW, &foundSettings);
  keySettingsApplied = 0;
}

void applyKeySettings() {
  if (keySettingsApplied != 0 || !inForeground()) return;
  if (tcsetattr(terminalFd, TCSANOW, &keySettings) == 0) keySettingsApplied = 1;
}

void setDisposition(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

extern "C" void onEndingSignal(int signal) {
  const int savedErrno = errno;
  putFoundSettingsBack();
  setDisposition(signal, SIG_DFL);
  // Blocked until this handler returns, then it ends the process as it
  // would have without the handler.
  raise(signal);
  errno = savedErrno;
}

extern "C" void onStopSignal(int signal);

extern "C" void onContinueSignal(int) {
  const int savedErrno = errno;
  applyKeySettings();
  errno = savedErrno;
}

extern "C" void onStopSignal(int signal) {
  const int savedErrno = errno;
  putFoundSettingsBack();
  setDisposition(signal, SIG_DFL);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);  // the process stops here, and goes on from here when continued
  setDisposition(signal, onStopSignal);
  applyKeySettings();
  errno = savedErrno;
}

// Installs `handler` for `signal` unless the signal is ignored: an ignored
// signal stays ignored, as the caller of the program asked.
void takeOver(std::size_t slot, int signal, void (*handler)(int)) {
  struct sigaction found {};
  if (sigaction(signal, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  savedActions[slot] = {signal, found};
  sigaction(signal, &action, nullptr);
}

}  // namespace

KeyMode::KeyMode(KeyInput& keys) : keys_(keys) {
  if (isatty(keys.fd()) == 0 || tcgetattr(keys.fd(), &foundSettings) != 0) return;
  terminalFd = keys.fd();
  keySettings = foundSettings;
  keySettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  keySettings.c_cc[VMIN] = 1;
  keySettings.c_cc[VTIME] = 0;
  const cc_t endOfFile = foundSettings.c_cc[VEOF];
  keys.endOfInputKey_ = endOfFile != _POSIX_VDISABLE ? endOfFile : -1;

  std::size_t slot = 0;
  for (const int signal : kEndingSignals)
    takeOver(slot++, signal, onEndingSignal);
  takeOver(slot++, kStopSignal, onStopSignal);
  takeOver(slot++, kContinueSignal, onContinueSignal);
  active_ = true;
  applyKeySettings();
}

KeyMode::~KeyMode() {
  if (!active_) return;
  putFoundSettingsBack();
  for (SavedAction& saved : savedActions) {
    if (saved.signal >= 0) sigaction(saved.signal, &saved.action, nullptr);
    saved.signal = -1;
  }
  keys_.endOfInputKey_ = -1;
}

}  // namespace ondivar
