#include "display/view_layout.h"

#include <algorithm>
#include <string_view>

#include "console/sequences.h"
#include "display/phrase_rows.h"

namespace ondivar {

namespace {

// A row, erased before it is written: erasing after a row that fills the
// width would take its last character.
void appendRow(std::string& bytes, const std::string& row) {
  bytes.append(kEraseToLineEnd).append(row);
}

// One character cell of a row as the screen shows it.
struct Cell {
  char character = ' ';
  bool reversed = false;
  bool operator==(const Cell&) const = default;
};

// The cells of `row`: its characters, each with the attribute that the
// row's sequences (reverse video on, attributes off) give it.
std::vector<Cell> cellsOf(std::string_view row) {
  std::vector<Cell> cells;
  bool reversed = false;
  for (std::size_t at = 0; at < row.size(); ++at) {
    if (row.substr(at).starts_with(kReverseVideo)) {
      reversed = true;
      at += kReverseVideo.size() - 1;
    } else if (row.substr(at).starts_with(kAttributesOff)) {
      reversed = false;
      at += kAttributesOff.size() - 1;
    } else {
      cells.push_back({row[at], reversed});
    }
  }
  return cells;
}

// The bytes that turn the row `last` on the screen into `next`, the cursor
// on that row: only the cells from the first that differs to the last,
// and the rest of the row erased where `next` is the shorter. Attributes
// are off before and after.
std::string rowUpdate(const std::string& last, const std::string& next) {
  const std::vector<Cell> before = cellsOf(last);
  const std::vector<Cell> after = cellsOf(next);
  const auto cellAt = [](const std::vector<Cell>& cells, std::size_t at) {
    return at < cells.size() ? cells[at] : Cell{};
  };
  const std::size_t span = std::max(before.size(), after.size());
  std::size_t first = 0;
  while (first < span && cellAt(before, first) == cellAt(after, first))
    ++first;
  if (first == span) return {};
  std::size_t end = after.size();  // one past the last cell written
  const bool erase = after.size() < before.size();
  if (!erase) {
    while (end > first && cellAt(before, end - 1) == after[end - 1])
      --end;
  }
  std::string bytes = cursorToColumn(first);
  bool reversed = false;
  for (std::size_t at = first; at < end; ++at) {
    if (after[at].reversed != reversed) {
      reversed = after[at].reversed;
      bytes.append(reversed ? kReverseVideo : kAttributesOff);
    }
    bytes.push_back(after[at].character);
  }
  if (reversed) bytes.append(kAttributesOff);
  if (erase) bytes.append(kEraseToLineEnd);
  return bytes;
}

}  // namespace

ViewRows viewRows(const BoardPicture& picture, const Highlight& highlight, BlankStyle blanks,
                  std::string_view status, std::string_view hint, std::size_t width,
                  std::size_t statusRows, std::size_t height) {
  ViewRows rows;
  picture.appendLines(rows, blanks, highlight);
  for (std::string& row : statusArea(status, hint, width, statusRows))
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
    bytes.append(rowUpdate(last[row], next[row]));
    cursor = row;
  }
  if (cursor + 1 < next.size()) bytes.append(cursorDown(next.size() - 1 - cursor));
  return bytes;
}

}  // namespace ondivar
