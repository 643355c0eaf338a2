// Key presses from standard input, named by what a viewer does with them.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "console/console_port.h"

namespace ondivar {

// The keys that a terminal sends as control sequences and the key tables
// name: the cursor keys and those of the editing keypad.
enum class NamedKey { None, Up, Down, Left, Right, Home, End, PageUp, PageDown };

// A key press as the key tables name it: one byte, or a named key, with
// or without modifiers and also after an Esc (Alt with that key). Neither
// for a press that no table names: Alt with a plain key, a UTF-8
// character, any other sequence (a function key, a mouse report), or one
// cut short.
struct KeyName {
  char character = 0;  // the byte of a one-byte key, else 0
  NamedKey named = NamedKey::None;

  bool operator==(const KeyName&) const = default;
};

constexpr KeyName byteKey(char character) { return {character, NamedKey::None}; }
constexpr KeyName namedKey(NamedKey named) { return {0, named}; }

// The name of the key press `bytes`, as a terminal sends it: one byte, or
// a control sequence (ESC [ ... or ESC O ...).
//
//   Up Down Right Left   CSI or SS3 A B C D, and a b c d (rxvt's Shift, Ctrl)
//   Home  H, CSI 1 ~ or 7 ~      End  F, CSI 4 ~ or 8 ~
//   PageUp, PageDown  CSI 5 ~, 6 ~
KeyName nameKey(std::string_view bytes);

// Whether `bytes` is a report that a terminal sends of its own, no key
// that a person pressed: a mouse report, X10 (ESC [ M and three bytes),
// SGR (ESC [ < ... M or m) or urxvt's (ESC [ b;x;y M), or a focus report
// (ESC [ I, ESC [ O).
bool isReport(std::string_view bytes);

// What a wait for a key ended with.
enum class KeyWait {
  Pressed,    // one key was taken
  Ended,      // the input has ended: nothing is taken and nothing waits, now or later
  Continued,  // the process was stopped and continued in the foreground while it waited;
              // nothing was taken, and the caller may show again what it waits for
  Resized,    // the terminal's window changed size while it waited; nothing was taken
  Report,     // a report of the terminal's own was taken (isReport): no key, nothing to do
};

// For Pressed, the key by its name.
struct KeyPress {
  KeyWait wait;
  KeyName key{};
};

// The press of the key `bytes`.
KeyPress pressOf(std::string_view bytes);

// A key that raises a signal in the process, where the terminal would send
// it to another's job: -1 for none.
struct SignalKey {
  int key = -1;
  int signal = 0;
};
using SignalKeys = std::array<SignalKey, 3>;

// Takes one key at a time and reads nothing ahead, so that whatever follows
// the keys taken stays for the next reader of the same input. A key is one
// byte, except while a KeyMode holds a terminal: there it is every byte of
// one key press (an arrow, a function key, Alt with a key, a UTF-8
// character), so that nothing of it is left over, and a report of the
// terminal's own is taken as such. A byte that breaks off a UTF-8
// character is the next key.
class KeyInput {
 public:
  // Keys come from the descriptor `fd`, which the KeyInput does not own,
  // through `port`.
  explicit KeyInput(int fd, const ConsolePort& port = systemConsole()) : fd_(fd), port_(&port) {}
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // Waits for one key and consumes it. Ends the input at its end, on a read
  // error, or for the terminal's end-of-file key in key mode. Answers
  // Continued, Resized and Report only in key mode.
  KeyPress takeKey();

  // True once takeKey has answered Ended: no key will be waited for again.
  bool ended() const { return ended_; }

  // Whether a key is there to be taken at once, in key mode; a caller that
  // draws can take every key typed meanwhile before it draws again.
  bool keyWaiting();

  // Ends the input without reading it: the keys stay for another reader.
  void end() { ended_ = true; }

  int fd() const { return fd_; }
  const ConsolePort& port() const { return *port_; }

  // For KeyMode: whole key presses while it holds a terminal, whose
  // end-of-file key (-1 for none) ends the input, and each of `signalKeys`
  // raises its signal; one byte a key again once it lets go.
  void takeWholeKeys(int endOfInputKey, const SignalKeys& signalKeys = {}) {
    wholeKeys_ = true;
    endOfInputKey_ = endOfInputKey;
    signalKeys_ = signalKeys;
  }
  void takeBytes() {
    wholeKeys_ = false;
    endOfInputKey_ = -1;
    signalKeys_ = {};
  }

 private:
  // The bytes of one key press, as many as a name needs: of a longer one
  // the first and the last, its final byte, which names it.
  struct Pressed {
    unsigned char bytes[16];
    std::size_t size = 0;
    void add(int byte) {
      if (size == sizeof bytes) --size;
      bytes[size++] = static_cast<unsigned char>(byte);
    }
  };

  KeyPress takeWholeKey();
  // Raises the signal of `byte` if it is one of signalKeys_; answers
  // whether it was.
  bool raisesSignal(int byte) const;
  int waitForFirstByte();
  int readByte();
  int byteSoon();
  void takeRestOfKey(Pressed& key);
  void takeEscapeRest(Pressed& key, bool afterAlt = false);
  void takeUtf8Rest(Pressed& key, unsigned char lead);

  int fd_;
  const ConsolePort* port_;
  int pending_ = -1;  // a byte read but not yet taken, or -1
  bool ended_ = false;
  bool wholeKeys_ = false;  // true while a KeyMode holds the terminal
  int endOfInputKey_ = -1;  // the terminal's end-of-file key while in key mode
  SignalKeys signalKeys_{};
};

}  // namespace ondivar
