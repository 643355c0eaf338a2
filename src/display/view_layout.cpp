#include "display/view_layout.h"

#include <string_view>

#include "display/phrase_rows.h"

namespace ondivar {

namespace {

// ECMA-48 control sequences, which every terminal that takes any knows.
constexpr std::string_view kEraseToLineEnd = "\x1b[K";

std::string cursorUp(std::size_t rows) { return "\x1b[" + std::to_string(rows) + "A"; }
std::string cursorDown(std::size_t rows) { return "\x1b[" + std::to_string(rows) + "B"; }

// A row, erased before it is written: erasing after a row that fills the
// width would take its last character.
void appendRow(std::string& bytes, const std::string& row) {
  bytes.append(kEraseToLineEnd).append(row);
}

}  // namespace

ViewRows viewRows(const BoardPicture& picture, const Highlight& highlight, BlankStyle blanks,
                  std::string_view status, std::string_view hint, std::size_t width,
                  std::size_t height) {
  ViewRows rows;
  picture.appendLines(rows, blanks, highlight);
  for (std::string& row : phraseRows(status, hint, width))
    rows.push_back(std::move(row));
  rows.resize(height);
  return rows;
}

ViewForm viewForm(const WindowSize& window, int columns, int tallestRows) {
  return window.columns >= columns && window.rows >= tallestRows ? ViewForm::InPlace
                                                                 : ViewForm::Scrolling;
}

std::vector<std::size_t> rowsToRedraw(const ViewRows& last, const ViewRows& next) {
  std::vector<std::size_t> rows;
  for (std::size_t row = 0; row < next.size(); ++row) {
    if (last.size() != next.size() || last[row] != next[row]) rows.push_back(row);
  }
  return rows;
}

std::string redrawBytes(const ViewRows& last, const ViewRows& next) {
  std::string bytes;
  if (last.size() != next.size()) {
    for (std::size_t row = 0; row < next.size(); ++row) {
      if (row > 0) bytes.append("\n");
      appendRow(bytes, next[row]);
    }
    return bytes;
  }
  std::size_t cursor = next.size() - 1;
  for (const std::size_t row : rowsToRedraw(last, next)) {
    if (row < cursor) bytes.append(cursorUp(cursor - row));
    if (row > cursor) bytes.append(cursorDown(row - cursor));
    bytes.append("\r");
    appendRow(bytes, next[row]);
    cursor = row;
  }
  if (cursor + 1 < next.size()) bytes.append(cursorDown(next.size() - 1 - cursor));
  return bytes;
}

}  // namespace ondivar
