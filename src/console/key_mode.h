// The one owner of the terminal while keys are read from it: the mode in
// which it hands each key over as it is pressed, the signals held for it,
// and putting everything back as found however the program ends.
#pragma once

#include "console/keys.h"

namespace ondivar {

// While a KeyMode lives and the keys come from a terminal, that terminal
// passes on each key as it is pressed, without line editing or echo; the
// interrupt keys keep working and the end-of-file key still ends the input.
// This holds also for a terminal that is not the process's controlling one,
// where there is no job control. The terminal's settings are put back
// exactly as found when the KeyMode ends, when a terminating signal arrives
// (then the signal ends the process as it would have), and while the
// process is stopped by a signal that can be caught (Ctrl-Z, SIGTTIN,
// SIGTTOU); key mode comes back when the process continues in the
// foreground, and only while the KeyMode lives. Signals that the caller
// ignored stay ignored. Without a terminal it does nothing.
//
// REQUIRES: at most one KeyMode at a time.
class KeyMode {
 public:
  explicit KeyMode(KeyInput& keys);
  ~KeyMode();
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

  // True when the keys come from a terminal that this KeyMode holds.
  bool active() const { return active_; }

 private:
  KeyInput& keys_;
  bool active_ = false;
};

// For a process that ends without unwinding, so without ending its
// KeyMode, and for the signal handlers: puts the terminal's settings back
// as found if key mode holds them. Async-signal-safe.
void putTerminalBack() noexcept;

// For the signal handlers, after a stop: key mode again, if a KeyMode
// still lives and the process is back in the foreground; answers whether
// it is. Async-signal-safe.
bool resumeKeyMode() noexcept;

}  // namespace ondivar
