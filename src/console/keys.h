// Key presses from standard input, named by what a viewer does with them.
#pragma once

#include <cstddef>
#include <string_view>

namespace ondivar {

// What a key press asks of a viewer, by the habits of terminal pagers and
// replay viewers. Other is every key that names none of them.
enum class Key { Next, Back, Start, End, Quit, Help, Redraw, Other };

// The name of the key press `bytes`, as a terminal sends it: one byte, or
// a control sequence (ESC [ ... or ESC O ...) with or without modifiers,
// also after an Esc (Alt with that key). Alt with a plain key and a UTF-8
// character are Other.
//
//   Next   Space, Enter, n, f, j; Right, Down, PageDown
//   Back   Backspace, b, p, k; Left, Up, PageUp
//   Start  g; Home          End  G; End          Quit  q, Q
//   Help   h, ?             Redraw  Ctrl-L
Key nameKey(std::string_view bytes);

// Whether `bytes` is a mouse report, X10 (ESC [ M and three bytes) or SGR
// (ESC [ < ... M or m): no key that a person pressed.
bool isMouseReport(std::string_view bytes);

// The cursor key of the key press `bytes`, with or without modifiers and
// also after an Esc; None for any other key.
enum class Arrow { None, Up, Down, Left, Right };
Arrow arrowOf(std::string_view bytes);

// What a wait for a key ended with.
enum class KeyWait {
  Pressed,    // one key was taken
  Ended,      // the input has ended: nothing is taken and nothing waits, now or later
  Continued,  // the process was stopped and continued in the foreground while it waited;
              // nothing was taken, and the caller may show again what it waits for
  Resized,    // the terminal's window changed size while it waited; nothing was taken
};

// For Pressed, the key three ways: what a viewer does with it, its cursor
// key, and its byte where it is one byte (0 otherwise), for a mode with
// keys of its own.
struct KeyPress {
  KeyWait wait;
  Key key = Key::Other;
  Arrow arrow = Arrow::None;
  char character = 0;
};

// The press of the key `bytes`, named every way.
KeyPress pressOf(std::string_view bytes);

// Takes one key at a time and reads nothing ahead, so that whatever follows
// the keys taken stays for the next reader of the same input. A key is one
// byte, except while a KeyMode holds a terminal: there it is every byte of
// one key press (an arrow, a function key, Alt with a key, a UTF-8
// character), so that nothing of it is left over, and a mouse report is
// passed over. A byte that breaks off a UTF-8 character is the next key.
class KeyInput {
 public:
  // Keys come from the descriptor `fd`, which the KeyInput does not own.
  explicit KeyInput(int fd) : fd_(fd) {}
  KeyInput(const KeyInput&) = delete;
  KeyInput& operator=(const KeyInput&) = delete;

  // Waits for one key and consumes it. Ends the input at its end, on a read
  // error, or for the terminal's end-of-file key in key mode. Answers
  // Continued and Resized only in key mode.
  KeyPress takeKey();

  // True once takeKey has answered Ended: no key will be waited for again.
  bool ended() const { return ended_; }

  // Whether a key is there to be taken at once, in key mode; a caller that
  // draws can take every key typed meanwhile before it draws again.
  bool keyWaiting();

  // Ends the input without reading it: the keys stay for another reader.
  void end() { ended_ = true; }

  int fd() const { return fd_; }

  // For KeyMode: whole key presses while it holds a terminal, whose
  // end-of-file key (-1 for none) ends the input; one byte a key again
  // once it lets go.
  void takeWholeKeys(int endOfInputKey) {
    wholeKeys_ = true;
    endOfInputKey_ = endOfInputKey;
  }
  void takeBytes() {
    wholeKeys_ = false;
    endOfInputKey_ = -1;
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
  int waitForFirstByte();
  int readByte();
  int byteSoon();
  void takeRestOfKey(Pressed& key);
  void takeEscapeRest(Pressed& key, bool afterAlt = false);
  void takeUtf8Rest(Pressed& key, unsigned char lead);

  int fd_;
  int pending_ = -1;  // a byte read but not yet taken, or -1
  bool ended_ = false;
  bool wholeKeys_ = false;  // true while a KeyMode holds the terminal
  int endOfInputKey_ = -1;  // the terminal's end-of-file key while in key mode
};

}  // namespace ondivar
