/*
 * Keeps the picture inside a libvterm emulator: bytes go in through feed, and the queries read
 * cells back from its screen layer each time they are asked. The object itself holds the size,
 * which bounds those reads and must follow the emulator's, and a count of scrolled rows that
 * libvterm raises through a callback.
 */
#include "support/terminal_screen.h"

#include <vterm.h>

#include <stdexcept>

namespace ondivar::testing {

namespace {

int countPushedLine(int, const VTermScreenCell*, void* user) {
  ++*static_cast<int*>(user);
  return 1;
}

// The entries are positional: the seventh is called for a line pushed to scrollback.
const VTermScreenCallbacks kCallbacks = {nullptr, nullptr, nullptr,         nullptr,
                                         nullptr, nullptr, countPushedLine, nullptr};

VTermScreenCell cellAt(VTerm* vterm, int row, int column) {
  VTermScreenCell cell{};
  vterm_screen_get_cell(vterm_obtain_screen(vterm), VTermPos{row, column}, &cell);
  return cell;
}

}  // namespace

TerminalScreen::TerminalScreen(int rows, int columns)
    : vterm_(vterm_new(rows, columns)), rows_(rows), columns_(columns) {
  if (vterm_ == nullptr) throw std::runtime_error("vterm_new failed");
  vterm_set_utf8(vterm_, 1);
  VTermScreen* screen = vterm_obtain_screen(vterm_);
  // libvterm keeps both pointers, so the table has static storage and the counter must stay at one
  // address, which the deleted copy operations help to ensure.
  vterm_screen_set_callbacks(screen, &kCallbacks, &scrolledOff_);
  vterm_screen_reset(screen, 1);
}

TerminalScreen::~TerminalScreen() { vterm_free(vterm_); }

void TerminalScreen::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(vterm_obtain_screen(vterm_));
}

void TerminalScreen::resize(int rows, int columns) {
  vterm_set_size(vterm_, rows, columns);
  rows_ = rows;
  columns_ = columns;
}

std::string TerminalScreen::row(int row) const {
  std::string text;
  for (int column = 0; column < columns_; ++column) {
    const VTermScreenCell cell = cellAt(vterm_, row, column);
    const uint32_t character = cell.chars[0];
    // Only ASCII is drawn here; anything else shows as '?'.
    text.push_back(character == 0 ? ' ' : character < 0x80 ? static_cast<char>(character) : '?');
  }
  // On a blank row find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

std::vector<std::string> TerminalScreen::rows() const {
  std::vector<std::string> all;
  all.reserve(static_cast<std::size_t>(rows_));
  for (int at = 0; at < rows_; ++at)
    all.push_back(row(at));
  return all;
}

bool TerminalScreen::reversed(int row, int column) const {
  return cellAt(vterm_, row, column).attrs.reverse != 0;
}

// Blank cells count too: a space in reverse video answers true. Colours are not looked at.
bool TerminalScreen::anyAttribute() const {
  for (int row = 0; row < rows_; ++row) {
    for (int column = 0; column < columns_; ++column) {
      const VTermScreenCellAttrs attrs = cellAt(vterm_, row, column).attrs;
      if (attrs.bold || attrs.underline || attrs.italic || attrs.blink || attrs.reverse ||
          attrs.strike)
        return true;
    }
  }
  return false;
}

}  // namespace ondivar::testing
