// Key presses from standard input, one byte each, and the terminal mode in
// which a terminal hands each key over as it is pressed.
#pragma once

namespace ondivar {

// Reads exactly one byte per key: nothing is read ahead, so whatever follows
// the keys taken stays for the next reader of the same input.
class KeyInput {
 public:
  // Keys come from the descriptor `fd`, which the KeyInput does not own.
  explicit KeyInput(int fd) : fd_(fd) {}
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // Waits for one key and consumes it. Answers false at the end of input,
  // on a read error, or for the terminal's end-of-file key in key mode; from
  // then on nothing is read and nothing waits.
  bool takeKey();

  // True once takeKey has answered false: no key will be waited for again.
  bool ended() const { return ended_; }

  int fd() const { return fd_; }

 private:
  friend class KeyMode;

  int fd_;
  bool ended_ = false;
  int endOfInputKey_ = -1;  // the terminal's end-of-file key while in key mode
};

// While a KeyMode lives and the keys come from a terminal, that terminal
// passes on each key as it is pressed, without line editing or echo; the
// interrupt keys keep working and the end-of-file key still ends the input.
// The terminal's settings are put back exactly as found when the KeyMode
// ends, when a terminating signal arrives (then the signal ends the process
// as it would have), and while the process is stopped (Ctrl-Z); key mode
// comes back when the process continues in the foreground. Without a
// terminal it does nothing.
//
// REQUIRES: at most one KeyMode at a time.
class KeyMode {
 public:
  explicit KeyMode(KeyInput& keys);
  ~KeyMode();
  KeyMode(const KeyMode&) = delete;
  KeyMode& operator=(const KeyMode&) = delete;

 private:
  KeyInput& keys_;
  bool active_ = false;
};

}  // namespace ondivar
