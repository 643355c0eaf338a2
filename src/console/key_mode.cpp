#include "console/key_mode.h"

#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "console/terminal_signals.h"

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
  const TerminalSignalsHeld held;
  if (tcgetattr(keys.fd(), &foundSettings) != 0) return;
  terminalFd = keys.fd();
  keySettings = foundSettings;
  keySettings.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  // A read never blocks: a stop key discards what was typed ahead, and a
  // key that poll saw may be gone when the read comes (see takeWholeKey).
  keySettings.c_cc[VMIN] = 0;
  keySettings.c_cc[VTIME] = 0;
  const cc_t endOfFile = foundSettings.c_cc[VEOF];
  keys.endOfInputKey_ = endOfFile != _POSIX_VDISABLE ? endOfFile : -1;
  keys.wholeKeys_ = true;
  takeOverTerminalSignals();
  active_ = true;
  keyModeWanted = 1;
  applyKeySettings();
}

// The handlers go first, all signals held back meanwhile: once the settings
// are back, nothing can apply key mode again.
KeyMode::~KeyMode() {
  if (!active_) return;
  const TerminalSignalsHeld held;
  keyModeWanted = 0;
  giveBackTerminalSignals();
  putTerminalBack();
  keys_.endOfInputKey_ = -1;
  keys_.wholeKeys_ = false;
}

}  // namespace ondivar
