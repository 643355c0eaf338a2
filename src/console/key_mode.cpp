#include "console/key_mode.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/wake.h"

namespace ondivar {

namespace {

// What the signal handlers need; set, with the handled signals held back,
// before they are installed.
int terminalFd = -1;
termios foundSettings;
termios keySettings;
// True while the terminal holds keySettings; the handlers change it too.
volatile std::sig_atomic_t keySettingsApplied = 0;
// True from the moment key mode is entered until it is left: the only time
// in which continuing may apply key settings again.
volatile std::sig_atomic_t keyModeWanted = 0;

// Changing a terminal's settings from the background would stop the
// process. A terminal that is not the controlling one has no foreground:
// tcgetpgrp fails there, and its settings can always be changed.
bool inForeground() {
  const pid_t group = tcgetpgrp(terminalFd);
  return group < 0 ? errno == ENOTTY : group == getpgrp();
}

void applyKeySettings() {
  if (keySettingsApplied != 0 || !inForeground()) return;
  if (tcsetattr(terminalFd, TCSANOW, &keySettings) == 0) keySettingsApplied = 1;
}

// The signals that key mode takes over while it holds a terminal. One that
// ends the process puts the terminal back first and then ends it all the
// same; a stop puts it back and stops; a continue in the foreground brings
// key mode back and is noted, and so is a change of the window's size, for
// whoever waits for a key to show its screen again.

// Signals whose default action stops the process: Ctrl-Z, and what the
// kernel sends to a job that touches its terminal from the background. The
// terminal is put back first, and key mode comes back with the continue.
// SIGSTOP cannot be caught.
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
// Those of wakingSignals().
constexpr int kContinueSignal = SIGCONT;
constexpr int kWindowSignal = SIGWINCH;

// Whether the default action of `signal` ends the process: that of every
// signal but those whose default is to ignore, stop or continue, and
// SIGKILL, which cannot be caught.
bool endsTheProcess(int signal) {
  switch (signal) {
    case SIGCHLD:
    case SIGURG:
    case SIGWINCH:
    case SIGCONT:
    case SIGTSTP:
    case SIGTTIN:
    case SIGTTOU:
    case SIGSTOP:
    case SIGKILL:
      return false;
    default:
      return true;
  }
}

// The handled signals, worked out once from the system's range before any
// handler is installed: the handlers' masks.
sigset_t handled;
int lastSignal = 0;

// Set by a stop handler that has seen its continue: the SIGCONT of that
// continue, which the wait may deliver only later, notes nothing more.
volatile std::sig_atomic_t continueNoted = 0;

// The dispositions found, to put back, by signal number; signal 0 where
// none was replaced. All zero until a handler is taken over, so that
// nothing runs before main to set them: no signal has the number 0.
struct SavedAction {
  int signal;
  struct sigaction action;
};
SavedAction savedActions[NSIG];

// Every signal from 1 to the system's last real-time one.
void workOutHandledSignals() {
  if (lastSignal != 0) return;
  lastSignal = SIGRTMAX < NSIG ? SIGRTMAX : NSIG - 1;
  sigemptyset(&handled);
  for (int signal = 1; signal <= lastSignal; ++signal) {
    if (endsTheProcess(signal)) sigaddset(&handled, signal);
  }
  for (const int signal : kStopSignals)
    sigaddset(&handled, signal);
  sigaddset(&handled, kContinueSignal);
  sigaddset(&handled, kWindowSignal);
}

// Every handler holds the others back while it runs, each time it is
// installed. No SA_RESTART: a call that a handler interrupts fails with
// EINTR, and every such call retries on EINTR where it is made (the reads
// and waits for keys, the writes of Output::send), which poll and ppoll
// need anyway, as no flag restarts them.
void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handled;
  sigaction(signal, &action, nullptr);
}

void setDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

// All handlers call only async-signal-safe functions.
extern "C" void onEndingSignal(int signal) {
  const int savedErrno = errno;
  putTerminalBack();
  setDefault(signal);
  // Held back until this handler returns, then it ends the process as it
  // would have without the handler.
  raise(signal);
  errno = savedErrno;
}

extern "C" void onContinueSignal(int) {
  if (continueNoted != 0) {
    continueNoted = 0;
    return;
  }
  const int savedErrno = errno;
  if (resumeKeyMode()) noteWake(Wake::Continued);
  errno = savedErrno;
}

extern "C" void onWindowSignal(int) { noteWake(Wake::Resized); }

extern "C" void onStopSignal(int signal) {
  const int savedErrno = errno;
  putTerminalBack();
  setDefault(signal);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);  // the process stops here, and goes on from here when continued
  // A further stop waits until the handler is back in place.
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  install(signal, onStopSignal);
  // Here rather than in the SIGCONT handler, which the caller may have
  // ignored and which may run only once the wait starts again.
  if (resumeKeyMode()) noteWake(Wake::Continued);
  continueNoted = 1;
  errno = savedErrno;
}

// Forgets what the handlers noted, the stop handler's own note too.
void forgetAllWakes() {
  forgetWakes();
  continueNoted = 0;
}

// Installs `handler` for `signal` unless the signal is ignored: an ignored
// signal stays ignored, as the caller of the program asked.
// Those that the C library keeps for itself refuse a handler, and are
// left alone.
void takeOver(int signal, void (*handler)(int)) {
  struct sigaction found {};
  if (sigaction(signal, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  savedActions[signal] = {signal, found};
  install(signal, handler);
}

// Installs the handlers. A signal that the caller ignored stays ignored.
// REQUIRES: a SignalsHeld lives.
void takeOverTerminalSignals() {
  for (int signal = 1; signal <= lastSignal; ++signal) {
    if (endsTheProcess(signal)) takeOver(signal, onEndingSignal);
  }
  for (const int signal : kStopSignals)
    takeOver(signal, onStopSignal);
  takeOver(kContinueSignal, onContinueSignal);
  takeOver(kWindowSignal, onWindowSignal);
  forgetAllWakes();
}

// Puts back every disposition that takeOverTerminalSignals replaced.
// REQUIRES: a SignalsHeld lives.
void giveBackTerminalSignals() {
  for (SavedAction& saved : savedActions) {
    if (saved.signal != 0) sigaction(saved.signal, &saved.action, nullptr);
    saved.signal = 0;
  }
  forgetAllWakes();
}

// Holds every handled signal back for its lifetime, so that no handler
// runs halfway through entering or leaving key mode.
class SignalsHeld {
 public:
  SignalsHeld() {
    workOutHandledSignals();
    sigprocmask(SIG_BLOCK, &handled, &before_);
  }
  ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  SignalsHeld(const SignalsHeld&) = delete;
  SignalsHeld& operator=(const SignalsHeld&) = delete;

 private:
  sigset_t before_;
};

}  // namespace

void putTerminalBack() noexcept {
  if (keySettingsApplied == 0) return;
  tcsetattr(terminalFd, TCSANOW, &foundSettings);
  keySettingsApplied = 0;
}

bool resumeKeyMode() noexcept {
  if (keyModeWanted == 0 || !inForeground()) return false;
  applyKeySettings();
  return true;
}

KeyMode::KeyMode(KeyInput& keys) : keys_(keys) {
  if (isatty(keys.fd()) == 0) return;
  const SignalsHeld held;
  if (tcgetattr(keys.fd(), &foundSettings) != 0) return;
  terminalFd = keys.fd();
  keySettings = foundSettings;
  keySettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  // A read never blocks: a stop key discards what was typed ahead, and a
  // key that poll saw may be gone when the read comes (see takeWholeKey).
  keySettings.c_cc[VMIN] = 0;
  keySettings.c_cc[VTIME] = 0;
  const auto key = [](cc_t character) { return character != _POSIX_VDISABLE ? character : -1; };
  // A terminal that is not this process's controlling one, as under
  // setsid: it would send its interrupt, quit and stop keys' signals to
  // another session's job, or to none. They come as keys, and raise their
  // signals here.
  SignalKeys signalKeys{};
  if (tcgetpgrp(keys.fd()) < 0 && errno == ENOTTY && (foundSettings.c_lflag & ISIG) != 0) {
    keySettings.c_lflag &= ~static_cast<tcflag_t>(ISIG);
    signalKeys = {{{key(foundSettings.c_cc[VINTR]), SIGINT},
                   {key(foundSettings.c_cc[VQUIT]), SIGQUIT},
                   {key(foundSettings.c_cc[VSUSP]), SIGTSTP}}};
  }
  keys.takeWholeKeys(key(foundSettings.c_cc[VEOF]), signalKeys);
  takeOverTerminalSignals();
  active_ = true;
  keyModeWanted = 1;
  applyKeySettings();
}

// The handlers go first, all signals held back meanwhile: once the settings
// are back, nothing can apply key mode again.
KeyMode::~KeyMode() {
  if (!active_) return;
  const SignalsHeld held;
  keyModeWanted = 0;
  giveBackTerminalSignals();
  putTerminalBack();
  keys_.takeBytes();
}

}  // namespace ondivar
