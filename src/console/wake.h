// What wakes a wait for a key beside the key itself: the signal handlers
// of key mode note it, the key wait takes it.
#pragma once

#include <csignal>

namespace ondivar {

enum class Wake {
  None,
  Continued,  // continued in the foreground in key mode
  Resized,    // the window changed size
};

// The signals whose handlers note a Wake, for KeyInput's wait: it holds
// them back outside the wait itself, so that none slips in between the
// look and the wait.
sigset_t wakingSignals();

// For the signal handlers: notes `wake`. Async-signal-safe.
void noteWake(Wake wake) noexcept;

// The Wake noted since the last call, a continue before a resize, and
// forgets it.
Wake takeWake();

// Forgets any Wake noted so far.
void forgetWakes();

}  // namespace ondivar
