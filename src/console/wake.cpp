/*
 * Two flags carry wakes from noteWake to takeWake, so repeats of one kind before a take merge into
 * one.
 */
#include "console/wake.h"

namespace ondivar {

namespace {

volatile std::sig_atomic_t continued = 0;
volatile std::sig_atomic_t resized = 0;

}  // namespace

sigset_t wakingSignals() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGCONT);
  sigaddset(&set, SIGWINCH);
  return set;
}

void noteWake(Wake wake) noexcept {
  if (wake == Wake::Continued) continued = 1;
  if (wake == Wake::Resized) resized = 1;
}

Wake takeWake() {
  // With both noted, the resize stays set for the next call.
  if (continued != 0) {
    continued = 0;
    return Wake::Continued;
  }
  if (resized != 0) {
    resized = 0;
    return Wake::Resized;
  }
  return Wake::None;
}

void forgetWakes() {
  continued = 0;
  resized = 0;
}

}  // namespace ondivar
