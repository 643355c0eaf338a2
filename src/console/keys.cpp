#include "console/keys.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <iterator>

namespace ondivar {

namespace {

// What the signal handlers need; set, with the handled signals blocked,
// before they are installed.
int terminalFd = -1;
termios foundSettings;
termios keySettings;
// True while the terminal holds keySettings; the handlers change it too.
volatile std::sig_atomic_t keySettingsApplied = 0;
// True from the moment key mode is entered until it is left: the only time
// in which continuing may apply key settings again.
volatile std::sig_atomic_t keyModeWanted = 0;
// Set when the process continues in the foreground in key mode; a wait for
// a key answers Continued for it.
volatile std::sig_atomic_t continuedInForeground = 0;

// Signals whose default action ends the process: the terminal is put back
// first, then the signal ends it all the same.
constexpr int kEndingSignals[] = {SIGHUP,  SIGINT,  SIGQUIT, SIGTERM, SIGPIPE,   SIGALRM,
                                  SIGUSR1, SIGUSR2, SIGXCPU, SIGXFSZ, SIGVTALRM, SIGABRT,
                                  SIGSEGV, SIGBUS,  SIGFPE,  SIGILL};
// Signals whose default action stops the process: Ctrl-Z, and what the
// kernel sends to a job that touches its terminal from the background. The
// terminal is put back first, and key mode comes back with the continue.
// SIGSTOP cannot be caught.
constexpr int kStopSignals[] = {SIGTSTP, SIGTTIN, SIGTTOU};
constexpr int kContinueSignal = SIGCONT;
constexpr std::size_t kHandledCount = std::size(kEndingSignals) + std::size(kStopSignals) + 1;

// How long the rest of a key press may take to follow the byte before it.
// A terminal sends a whole key in one go; a lone Esc is known as such only
// when nothing follows it within this wait, as terminal programs judge it.
constexpr auto kKeyByteWait = std::chrono::milliseconds(50);

constexpr unsigned char kEscape = 0x1B;

// What waitForFirstByte answers for a continue: no set of poll's events.
constexpr int kContinued = 1 << 30;

// The dispositions found, to put back; signal 0 where none was replaced.
// All zero until a handler is taken over, so that nothing runs before main
// to set them: no signal has the number 0.
struct SavedAction {
  int signal;
  struct sigaction action;
};
SavedAction savedActions[kHandledCount];

sigset_t handledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const int signal : kEndingSignals)
    sigaddset(&set, signal);
  for (const int signal : kStopSignals)
    sigaddset(&set, signal);
  sigaddset(&set, kContinueSignal);
  return set;
}

// Holds every handled signal back for its lifetime, so that no handler runs
// halfway through entering or leaving key mode.
class HandledSignalsHeld {
 public:
  HandledSignalsHeld() {
    const sigset_t held = handledSignals();
    sigprocmask(SIG_BLOCK, &held, &before_);
  }
  ~HandledSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
  HandledSignalsHeld(const HandledSignalsHeld&) = delete;
  HandledSignalsHeld& operator=(const HandledSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// Changing a terminal's settings from the background would stop the
// process. A terminal that is not the controlling one has no foreground:
// tcgetpgrp fails there, and its settings can always be changed.
bool inForeground() {
  const pid_t group = tcgetpgrp(terminalFd);
  return group < 0 ? errno == ENOTTY : group == getpgrp();
}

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

// Key mode again after a stop, if the replay still wants it and the
// process is back in the foreground.
void resumeKeyMode() {
  if (keyModeWanted == 0 || !inForeground()) return;
  applyKeySettings();
  continuedInForeground = 1;
}

// Every handler holds the others back while it runs, each time it is
// installed. No SA_RESTART: a call that a handler interrupts fails with
// EINTR, and every such call retries on EINTR where it is made (the reads
// and waits for keys here, the writes of Output::send), which poll and
// ppoll need anyway, as no flag restarts them.
void install(int signal, void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  action.sa_mask = handledSignals();
  sigaction(signal, &action, nullptr);
}

void setDefault(int signal) {
  struct sigaction action {};
  action.sa_handler = SIG_DFL;
  sigemptyset(&action.sa_mask);
  sigaction(signal, &action, nullptr);
}

extern "C" void onEndingSignal(int signal) {
  const int savedErrno = errno;
  putFoundSettingsBack();
  setDefault(signal);
  // Held back until this handler returns, then it ends the process as it
  // would have without the handler.
  raise(signal);
  errno = savedErrno;
}

extern "C" void onContinueSignal(int) {
  const int savedErrno = errno;
  resumeKeyMode();
  errno = savedErrno;
}

extern "C" void onStopSignal(int signal) {
  const int savedErrno = errno;
  putFoundSettingsBack();
  setDefault(signal);
  sigset_t stop;
  sigemptyset(&stop);
  sigaddset(&stop, signal);
  sigprocmask(SIG_UNBLOCK, &stop, nullptr);
  raise(signal);  // the process stops here, and goes on from here when continued
  // A further stop waits until the handler is back in place.
  sigprocmask(SIG_BLOCK, &stop, nullptr);
  install(signal, onStopSignal);
  // Also here, for a caller that ignored SIGCONT and so has no handler for it.
  resumeKeyMode();
  errno = savedErrno;
}

// Installs `handler` for `signal` unless the signal is ignored: an ignored
// signal stays ignored, as the caller of the program asked.
void takeOver(std::size_t slot, int signal, void (*handler)(int)) {
  struct sigaction found {};
  if (sigaction(signal, nullptr, &found) != 0 || found.sa_handler == SIG_IGN) return;
  savedActions[slot] = {signal, found};
  install(signal, handler);
}

using Clock = std::chrono::steady_clock;

}  // namespace

KeyWait KeyInput::takeKey() {
  if (ended_) return KeyWait::Ended;
  if (wholeKeys_) return takeWholeKey();
  const int key = readByte();
  if (key >= 0) return KeyWait::Pressed;
  ended_ = true;
  return KeyWait::Ended;
}

// Key mode reads with VMIN 0, so that a read never blocks: a stop key
// discards what was typed ahead, and a key that poll saw may be gone when
// the read comes. The wait then starts again, and sees a continue.
KeyWait KeyInput::takeWholeKey() {
  for (;;) {
    const int ready = waitForFirstByte();
    if (ready == kContinued) {
      continuedInForeground = 0;
      return KeyWait::Continued;
    }
    unsigned char first;
    const ssize_t got = ::read(fd_, &first, 1);
    if (got == 1 && first != endOfInputKey_) {
      takeRestOfKey(first);
      // A continue while the key was being taken is shown by what follows.
      continuedInForeground = 0;
      return KeyWait::Pressed;
    }
    const bool nothingYet = got == 0 && (ready & (POLLHUP | POLLERR | POLLNVAL)) == 0;
    const bool retry = got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
    if (ready < 0 || !(nothingYet || retry)) break;
  }
  ended_ = true;
  return KeyWait::Ended;
}

// Waits until the terminal has something to say and answers poll's events
// for it; kContinued instead when the process has been continued in the
// foreground, and -1 when poll fails. SIGCONT is held back outside the
// wait itself, so that a continue cannot slip in between the look at the
// flag and the wait, which would then not see it.
int KeyInput::waitForFirstByte() {
  sigset_t continueSignal;
  sigemptyset(&continueSignal);
  sigaddset(&continueSignal, kContinueSignal);
  sigset_t whileWaiting;
  sigprocmask(SIG_BLOCK, &continueSignal, &whileWaiting);
  int answer = -1;
  for (;;) {
    if (continuedInForeground != 0) {
      answer = kContinued;
      break;
    }
    pollfd input{fd_, POLLIN, 0};
    const int ready = ppoll(&input, 1, nullptr, &whileWaiting);
    if (ready > 0) {
      answer = input.revents;
      break;
    }
    if (ready < 0 && errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &whileWaiting, nullptr);
  return answer;
}

// One byte, waiting for it as long as it takes; -1 at the end of input or
// on a read error.
int KeyInput::readByte() {
  for (;;) {
    unsigned char byte;
    const ssize_t got = ::read(fd_, &byte, 1);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      pollfd ready{fd_, POLLIN, 0};
      if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    return -1;
  }
}

// The next byte of a key press, if one arrives within kKeyByteWait; -1
// when none does, at the end of input, or on a read error.
int KeyInput::byteSoon() {
  const Clock::time_point deadline = Clock::now() + kKeyByteWait;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    pollfd input{fd_, POLLIN, 0};
    const int ready = poll(&input, 1, left.count() > 0 ? static_cast<int>(left.count()) : 0);
    if (ready > 0) return readByte();
    if (ready == 0 || errno != EINTR) return -1;
  }
}

// The bytes that a terminal sends after the first for one key press. A
// sequence that is cut short or breaks off with a byte that cannot belong
// to it still ends there, that byte taken: one press, never several.
void KeyInput::takeRestOfKey(unsigned char first) {
  if (first != kEscape) {
    takeUtf8Rest(first);
    return;
  }
  const int next = byteSoon();
  if (next < 0) return;  // a lone Esc
  if (next == '[') {
    // A control sequence: parameter bytes (0x30-0x3F) and intermediate
    // bytes (0x20-0x2F) up to one final byte (0x40-0x7E).
    for (int byte = byteSoon(); byte >= 0x20 && byte <= 0x3F; byte = byteSoon()) {
    }
  } else if (next == 'O') {
    byteSoon();  // SS3: one final byte, as F1 to F4 send
  } else {
    takeUtf8Rest(static_cast<unsigned char>(next));  // Alt with that key
  }
}

// The continuation bytes that a UTF-8 lead byte announces: one to three.
void KeyInput::takeUtf8Rest(unsigned char lead) {
  const int leadingOnes = std::countl_one(lead);
  if (leadingOnes < 2 || leadingOnes > 4) return;  // a byte of its own
  for (int left = leadingOnes - 1; left > 0; --left) {
    const int byte = byteSoon();
    if (byte < 0 || (byte & 0xC0) != 0x80) return;
  }
}

KeyMode::KeyMode(KeyInput& keys) : keys_(keys) {
  if (isatty(keys.fd()) == 0) return;
  const HandledSignalsHeld held;
  if (tcgetattr(keys.fd(), &foundSettings) != 0) return;
  terminalFd = keys.fd();
  keySettings = foundSettings;
  keySettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  keySettings.c_cc[VMIN] = 0;  // see takeWholeKey
  keySettings.c_cc[VTIME] = 0;
  const cc_t endOfFile = foundSettings.c_cc[VEOF];
  keys.endOfInputKey_ = endOfFile != _POSIX_VDISABLE ? endOfFile : -1;
  keys.wholeKeys_ = true;

  std::size_t slot = 0;
  for (const int signal : kEndingSignals)
    takeOver(slot++, signal, onEndingSignal);
  for (const int signal : kStopSignals)
    takeOver(slot++, signal, onStopSignal);
  takeOver(slot++, kContinueSignal, onContinueSignal);
  active_ = true;
  keyModeWanted = 1;
  continuedInForeground = 0;
  applyKeySettings();
}

void putTerminalBack() noexcept { putFoundSettingsBack(); }

// The handlers go first, all signals held back meanwhile: once the settings
// are back, nothing can apply key mode again.
KeyMode::~KeyMode() {
  if (!active_) return;
  const HandledSignalsHeld held;
  keyModeWanted = 0;
  for (SavedAction& saved : savedActions) {
    if (saved.signal != 0) sigaction(saved.signal, &saved.action, nullptr);
    saved.signal = 0;
  }
  putFoundSettingsBack();
  continuedInForeground = 0;
  keys_.endOfInputKey_ = -1;
  keys_.wholeKeys_ = false;
}

}  // namespace ondivar
