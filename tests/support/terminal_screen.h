// What a person sees on a terminal: the program's bytes run through a real
// terminal emulator (libvterm), read back as rows of characters.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct VTerm;

namespace ondivar::testing {

class TerminalScreen {
 public:
  TerminalScreen(int rows, int columns);
  ~TerminalScreen();
  TerminalScreen(const TerminalScreen&) = delete;
  TerminalScreen& operator=(const TerminalScreen&) = delete;

  // Runs `bytes` through the emulator, as the terminal shows them.
  void feed(std::string_view bytes);
  // A new window size, as when a person drags the window's edge.
  void resize(int rows, int columns);

  int rowCount() const { return rows_; }
  // Row `row` from the top, without the blanks at its end.
  std::string row(int row) const;
  std::vector<std::string> rows() const;
  // Whether the character at (row, column) shows in reverse video.
  bool reversed(int row, int column) const;
  // Whether any character on the screen shows with an attribute.
  bool anyAttribute() const;
  // How many rows have scrolled off the top since the start.
  int scrolledOff() const { return scrolledOff_; }

 private:
  VTerm* vterm_;
  int rows_;
  int columns_;
  int scrolledOff_ = 0;
};

}  // namespace ondivar::testing
