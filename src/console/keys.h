// Key presses from standard input, and the terminal mode in which a
// terminal hands each key over as it is pressed.
#pragma once

namespace ondivar {

// What a wait for a key ended with.
enum class KeyWait {
  Pressed,    // one key was taken
  Ended,      // the input has ended: nothing is taken and nothing waits, now or later
  Continued,  // the process was stopped and continued in the foreground while it waited;
              // nothing was taken, and the caller may show again what it waits for
};

// Takes one key at a time and reads nothing ahead, so that whatever follows
// the keys taken stays for the next reader of the same input. A key is one
// byte, except while a KeyMode holds a terminal: there it is every byte of
// one key press (an arrow, a function key, Alt with a key, a UTF-8
// character), so that nothing of it is left over.
class KeyInput {
 public:
  // Keys come from the descriptor `fd`, which the KeyInput does not own.
  explicit KeyInput(int fd) : fd_(fd) {}
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // Waits for one key and consumes it. Ends the input at its end, on a read
  // error, or for the terminal's end-of-file key in key mode. Answers
  // Continued only in key mode.
  KeyWait takeKey();

  // True once takeKey has answered Ended: no key will be waited for again.
  bool ended() const { return ended_; }

  int fd() const { return fd_; }

 private:
  friend class KeyMode;

  KeyWait takeWholeKey();
  int waitForFirstByte();
  int readByte();
  int byteSoon();
  void takeRestOfKey(unsigned char first);
  void takeUtf8Rest(unsigned char lead);

  int fd_;
  bool ended_ = false;
  bool wholeKeys_ = false;  // true while a KeyMode holds the terminal
  int endOfInputKey_ = -1;  // the terminal's end-of-file key while in key mode
};

// While a KeyMode lives and the keys come from a terminal, that terminal
// passes on each key as it is pressed, without line editing or echo; the
// interrupt keys keep working and the end-of-file key still ends the input.
// This holds also for a terminal that is not the process's controlling one,
// where there is no job control. The terminal's settings are put back
// exactly as found when the KeyMode ends, when a terminating signal arrives
// (then the signal ends the process as it would have), and while the
// process is stopped by a signal that can be caught (Ctrl-Z, SIGTTIN,
// SIGTTOU); key mode comes back when the process
// continues in the foreground, and only while the KeyMode lives. Signals
// that the caller ignored stay ignored. Without a terminal it does nothing.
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

// For a process that ends without unwinding, so without ending its
// KeyMode: puts the terminal's settings back as found if key mode holds
// them. Async-signal-safe.
void putTerminalBack() noexcept;

}  // namespace ondivar
