#include "console/keys.h"

#include <poll.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <utility>

#include "console/wake.h"

namespace ondivar {

namespace {

// How long the rest of a key press may take to follow the byte before it.
// A terminal sends a whole key in one go; a lone Esc is known as such only
// when nothing follows it within this wait, as terminal programs judge it.
constexpr auto kKeyByteWait = std::chrono::milliseconds(50);

constexpr unsigned char kEscape = 0x1B;

// What waitForFirstByte answers beside poll's events, which never hold
// these bits.
constexpr int kContinued = 1 << 30;
constexpr int kResized = 1 << 29;

using Clock = std::chrono::steady_clock;

// A cursor key by its final byte, after CSI or SS3, whatever modifiers
// came before it; the rxvt family sends Shift with an arrow as CSI a to d,
// Ctrl with it as SS3 a to d.
NamedKey nameOfCursorKey(char final) {
  switch (final) {
    case 'A':
    case 'a':
      return NamedKey::Up;
    case 'B':
    case 'b':
      return NamedKey::Down;
    case 'C':
    case 'c':
      return NamedKey::Right;
    case 'D':
    case 'd':
      return NamedKey::Left;
    case 'H':
      return NamedKey::Home;
    case 'F':
      return NamedKey::End;
    default:
      return NamedKey::None;
  }
}

// CSI n ~, by its first parameter: the editing keypad, as the VT220 and
// the rxvt family number it.
NamedKey nameOfKeypadKey(int number) {
  switch (number) {
    case 1:  // Home, as VT220 terminals send it
    case 7:  // Home, as rxvt sends it
      return NamedKey::Home;
    case 4:
    case 8:
      return NamedKey::End;
    case 5:
      return NamedKey::PageUp;
    case 6:
      return NamedKey::PageDown;
    default:
      return NamedKey::None;
  }
}

// A key press as the grammar of terminals reads it: one byte, or a control
// sequence, CSI (ESC [) or SS3 (ESC O), with its parameters and its final
// byte, also after an Esc for Alt; anything else (Alt with a plain key, a
// UTF-8 character, a sequence cut short) is Other.
struct KeyForm {
  enum class Kind { Byte, Sequence, Other };
  Kind kind = Kind::Other;
  unsigned char byte = 0;  // Byte: the byte
  char introducer = 0;     // Sequence: '[' or 'O'
  int first = 0;           // Sequence: its first parameter, 0 for none
  char final = 0;          // Sequence: its final byte
  bool report = false;     // Sequence: a mouse or focus report, which no one pressed
  bool function = false;   // Sequence: a function key of the Linux console, ESC [ [ A
};

KeyForm formOf(std::string_view bytes) {
  KeyForm form;
  if (bytes.empty()) return form;
  if (static_cast<unsigned char>(bytes[0]) != kEscape) {
    if (bytes.size() == 1) form = {KeyForm::Kind::Byte, static_cast<unsigned char>(bytes[0])};
    return form;
  }
  bytes.remove_prefix(1);
  if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == kEscape) {
    form = formOf(bytes);  // Alt with a key that is itself a sequence
    form.report = false;
    return form;
  }
  if (bytes.size() < 2 || (bytes[0] != '[' && bytes[0] != 'O')) return form;
  form.introducer = bytes[0];
  if (bytes.size() == 3 && bytes.substr(0, 2) == "[[") {
    form.kind = KeyForm::Kind::Sequence;
    form.final = bytes[2];
    form.function = true;
    return form;
  }
  bool inFirst = true;
  int parameters = 0;
  for (std::size_t at = 1; at < bytes.size(); ++at) {
    const char byte = bytes[at];
    if (byte >= '0' && byte <= '9') {
      if (inFirst && form.first < 1000) form.first = form.first * 10 + (byte - '0');
      if (parameters == 0) parameters = 1;
    } else if (byte == ';') {
      inFirst = false;
      parameters = parameters == 0 ? 2 : parameters + 1;
    } else if (byte >= 0x20 && byte <= 0x3F) {
      // Intermediates, and parameter bytes other than digits (SGR's '<'),
      // which SS3 has not.
      if (form.introducer == 'O') return {};
      inFirst = false;
    } else if (byte >= 0x40 && byte <= 0x7E) {
      form.kind = KeyForm::Kind::Sequence;
      form.final = byte;
      const bool csi = form.introducer == '[';
      const bool x10 = csi && byte == 'M' && at == 1 && bytes.size() == 5;
      const bool sgr = csi && bytes[1] == '<' && (byte == 'M' || byte == 'm');
      // urxvt's: the button and the place as three decimal parameters.
      const bool urxvt = csi && byte == 'M' && parameters == 3 && bytes[1] != '<';
      // A window that gains or loses the focus: CSI I, CSI O.
      const bool focus = csi && (byte == 'I' || byte == 'O') && at == 1;
      form.report = x10 || sgr || urxvt || focus;
      return form;
    } else {
      return {};
    }
  }
  return {};  // cut short
}

}  // namespace

KeyName nameKey(std::string_view bytes) {
  const KeyForm form = formOf(bytes);
  switch (form.kind) {
    case KeyForm::Kind::Byte:
      // A byte past ASCII is a piece of a UTF-8 character that broke off.
      return form.byte < 0x80 ? byteKey(static_cast<char>(form.byte)) : KeyName{};
    case KeyForm::Kind::Sequence:
      if (form.report || form.function) return {};
      if (form.final == '~' && form.introducer == '[') return namedKey(nameOfKeypadKey(form.first));
      return namedKey(nameOfCursorKey(form.final));
    case KeyForm::Kind::Other:
      break;
  }
  return {};
}

bool isReport(std::string_view bytes) { return formOf(bytes).report; }

KeyPress pressOf(std::string_view bytes) { return {KeyWait::Pressed, nameKey(bytes)}; }

KeyPress KeyInput::takeKey() {
  if (ended_) return {KeyWait::Ended};
  if (wholeKeys_) return takeWholeKey();
  const int key = readByte();
  if (key >= 0) {
    const char byte = static_cast<char>(key);
    return pressOf(std::string_view(&byte, 1));
  }
  ended_ = true;
  return {KeyWait::Ended};
}

// Key mode reads with VMIN 0, so that a read never blocks: a stop key
// discards what was typed ahead, and a key that poll saw may be gone when
// the read comes. The wait then starts again, and sees a continue.
KeyPress KeyInput::takeWholeKey() {
  for (;;) {
    const int ready = pending_ >= 0 ? POLLIN : waitForFirstByte();
    if (ready == kContinued) return {KeyWait::Continued};
    if (ready == kResized) return {KeyWait::Resized};
    unsigned char first;
    ssize_t got = 1;
    if (pending_ >= 0) {
      first = static_cast<unsigned char>(pending_);
      pending_ = -1;
    } else {
      got = port_->read(fd_, first);
    }
    if (got == 1 && raisesSignal(first)) continue;  // as it did not end the process
    if (got == 1 && first != endOfInputKey_) {
      Pressed key;
      key.add(first);
      takeRestOfKey(key);
      const std::string_view bytes(reinterpret_cast<const char*>(key.bytes), key.size);
      if (isReport(bytes)) return {KeyWait::Report};
      return pressOf(bytes);
    }
    const bool nothingYet = got == 0 && (ready & (POLLHUP | POLLERR | POLLNVAL)) == 0;
    const bool retry = got < 0 && (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK);
    if (ready < 0 || !(nothingYet || retry)) break;
  }
  ended_ = true;
  return {KeyWait::Ended};
}

// Waits until the terminal has something to say and answers poll's events
// for it; kContinued or kResized instead for what the signal handlers
// noted, and -1 when poll fails. Those signals are held back outside the
// wait itself, so that one cannot slip in between the look at the notes
// and the wait, which would then not see it.
int KeyInput::waitForFirstByte() {
  const sigset_t waking = wakingSignals();
  sigset_t whileWaiting;
  sigprocmask(SIG_BLOCK, &waking, &whileWaiting);
  int answer = -1;
  for (;;) {
    if (const Wake wake = takeWake(); wake != Wake::None) {
      answer = wake == Wake::Continued ? kContinued : kResized;
      break;
    }
    short seen = 0;
    const int ready = port_->pollWithMask(fd_, whileWaiting, seen);
    if (ready > 0) {
      answer = seen;
      break;
    }
    if (ready < 0 && errno != EINTR) break;
  }
  sigprocmask(SIG_SETMASK, &whileWaiting, nullptr);
  return answer;
}

bool KeyInput::raisesSignal(int byte) const {
  for (const SignalKey& key : signalKeys_) {
    if (key.key >= 0 && key.key == byte) {
      raise(key.signal);
      return true;
    }
  }
  return false;
}

bool KeyInput::keyWaiting() {
  if (!wholeKeys_ || ended_) return false;
  if (pending_ >= 0) return true;
  short seen = 0;
  return port_->poll(fd_, POLLIN, 0, seen) > 0 && (seen & POLLIN) != 0;
}

// One byte, waiting for it as long as it takes; -1 at the end of input or
// on a read error.
int KeyInput::readByte() {
  if (pending_ >= 0) return std::exchange(pending_, -1);
  for (;;) {
    unsigned char byte;
    const ssize_t got = port_->read(fd_, byte);
    if (got == 1) return byte;
    if (got < 0 && errno == EINTR) continue;
    short seen = 0;
    // Non-blocking input set by someone else: wait until there is some.
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) &&
        (port_->poll(fd_, POLLIN, -1, seen) >= 0 || errno == EINTR))
      continue;
    return -1;
  }
}

// The next byte of a key press, if one arrives within kKeyByteWait; -1
// when none does, at the end of input, or on a read error.
int KeyInput::byteSoon() {
  if (pending_ >= 0) return std::exchange(pending_, -1);
  const Clock::time_point deadline = Clock::now() + kKeyByteWait;
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    short seen = 0;
    const int ready =
        port_->poll(fd_, POLLIN, left.count() > 0 ? static_cast<int>(left.count()) : 0, seen);
    if (ready > 0) return readByte();
    if (ready == 0 || errno != EINTR) return -1;
  }
}

// The bytes that a terminal sends after the first for one key press. A
// control sequence that is cut short or breaks off with a byte that cannot
// belong to it still ends there, that byte taken: one press, not several.
// A UTF-8 character that breaks off ends there too, but the byte that
// broke it is kept for the next key.
void KeyInput::takeRestOfKey(Pressed& key) {
  const unsigned char first = key.bytes[0];
  if (first == kEscape) {
    takeEscapeRest(key);
  } else {
    takeUtf8Rest(key, first);
  }
}

// After an Esc: a control sequence, SS3 and its final byte, or Alt with a
// key, that key itself a sequence where a second Esc comes (Alt-Up as the
// rxvt family sends it, ESC ESC [ A).
void KeyInput::takeEscapeRest(Pressed& key, bool afterAlt) {
  const int next = byteSoon();
  if (next < 0) return;  // a lone Esc
  key.add(next);
  if (next == kEscape && !afterAlt) {
    takeEscapeRest(key, true);
  } else if (next == '[' || next == 'O') {
    // A control sequence: parameter bytes (0x30-0x3F) and intermediate
    // bytes (0x20-0x2F) up to one final byte (0x40-0x7E); SS3 the same,
    // where a modifier's digits may come before the final (ESC O 5 A).
    int byte = byteSoon();
    for (; byte >= 0x20 && byte <= 0x3F; byte = byteSoon())
      key.add(byte);
    if (byte < 0) return;
    key.add(byte);
    const std::size_t introduced = 2 + (afterAlt ? 1 : 0);  // ESC (ESC) [
    // The Linux console's function keys, ESC [ [ and a letter.
    if (next == '[' && byte == '[' && key.size == introduced + 1) {
      if (const int letter = byteSoon(); letter >= 0) key.add(letter);
      return;
    }
    // An X10 mouse report, ESC [ M, carries three bytes of its own.
    if (next == '[' && byte == 'M' && key.size == introduced + 1) {
      for (int left = 3; left > 0; --left) {
        const int more = byteSoon();
        if (more < 0) return;
        key.add(more);
      }
    }
  } else {
    takeUtf8Rest(key, static_cast<unsigned char>(next));  // Alt with that key
  }
}

// The continuation bytes that a UTF-8 lead byte announces: one to three. A
// byte that cannot continue it is the next key press, kept for it.
void KeyInput::takeUtf8Rest(Pressed& key, unsigned char lead) {
  const int leadingOnes = std::countl_one(lead);
  if (leadingOnes < 2 || leadingOnes > 4) return;  // a byte of its own
  for (int left = leadingOnes - 1; left > 0; --left) {
    const int byte = byteSoon();
    if (byte < 0) return;
    if ((byte & 0xC0) != 0x80) {
      pending_ = byte;
      return;
    }
    key.add(byte);
  }
}

}  // namespace ondivar
