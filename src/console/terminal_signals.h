// The signals that key mode takes over while it holds a terminal. One that
// ends the process puts the terminal back first and then ends it all the
// same; a stop puts it back and stops; a continue in the foreground brings
// key mode back and is noted, and so is a change of the window's size, for
// whoever waits for a key to show its screen again.
#pragma once

#include <csignal>

namespace ondivar {

// Installs the handlers. A signal that the caller ignored stays ignored.
// REQUIRES: a TerminalSignalsHeld lives.
void takeOverTerminalSignals();

// Puts back every disposition that takeOverTerminalSignals replaced.
// REQUIRES: a TerminalSignalsHeld lives.
void giveBackTerminalSignals();

// Holds every handled signal back for its lifetime, so that no handler
// runs halfway through entering or leaving key mode.
class TerminalSignalsHeld {
 public:
  TerminalSignalsHeld();
  ~TerminalSignalsHeld();
  TerminalSignalsHeld(const TerminalSignalsHeld&) = delete;
  TerminalSignalsHeld& operator=(const TerminalSignalsHeld&) = delete;

 private:
  sigset_t before_;
};

// What a wait may be woken for, beside its input.
enum class Wake {
  None,
  Continued,  // continued in the foreground in key mode
  Resized,    // the window changed size
};

// The signals whose handlers note a Wake: a wait holds them back outside
// the wait itself, so that none slips in between the look and the wait.
sigset_t wakingSignals();

// The Wake noted since the last call, a continue before a resize, and
// forgets it.
Wake takeWake();

// Forgets any Wake noted so far.
void forgetWakes();

}  // namespace ondivar
