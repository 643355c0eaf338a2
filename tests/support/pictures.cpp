/*
 * Reads boards back from drawn text: ink in the gap between two cells means that one piece covers
 * both. Such cells are merged into groups through parent links in an array, and a group's size and
 * width then tell the kind of piece. Whole pictures are first cut out of longer output by their
 * frame lines.
 */
#include "support/pictures.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "support/program_texts.h"
#include "support/text.h"

namespace ondivar::testing {

Board boardFromPicture(const std::vector<std::string>& lines) {
  EXPECT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines.front(), kFrame);
  EXPECT_EQ(lines.back(), kFrame);
  // Skips the frame line and two leading columns. Cells lie 3 apart, so row 2, column 1 has its
  // corner at lines[7][5].
  const auto ink = [&](int line, int column) { return lines[1 + line][2 + column] == '*'; };
  int piece[kBoardCells];
  for (int cell = 0; cell < kBoardCells; ++cell)
    piece[cell] = cell;
  const auto root = [&](int cell) {
    while (piece[cell] != cell)
      cell = piece[cell];
    return cell;
  };
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      const int cell = cellIndex(column, row);
      // The later cell's root hangs under the earlier one's, so a piece's root is its first cell
      // in reading order: a square on 0, 1, 4 and 5 ends with root 0.
      if (column < 3 && ink(3 * row, 3 * column + 2)) piece[root(cell + 1)] = root(cell);
      if (row < 4 && ink(3 * row + 2, 3 * column)) piece[root(cell + 4)] = root(cell);
    }
  }
  Board board{};
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (!ink(3 * (cell / 4), 3 * (cell % 4))) continue;
    const int anchor = root(cell);
    if (anchor != cell) {
      board[cell] = CellCode::Covered;
      continue;
    }
    int size = 0, width = 0;
    for (int other = 0; other < kBoardCells; ++other) {
      if (root(other) == anchor && ink(3 * (other / 4), 3 * (other % 4))) {
        ++size;
        // Width counts only the anchor's row, which tells a wide pair (2) from a tall one (1).
        if (other / 4 == cell / 4) ++width;
      }
    }
    board[cell] = size == 1    ? CellCode::Small
                  : size == 4  ? CellCode::Big
                  : width == 2 ? CellCode::Wide
                               : CellCode::Tall;
  }
  return board;
}

std::vector<std::vector<std::string>> picturesIn(const std::string& text) {
  std::vector<std::string> lines = linesOf(text);
  for (std::string& line : lines)
    std::replace(line.begin(), line.end(), '\0', ' ');
  std::vector<std::vector<std::string>> pictures;
  for (std::size_t at = 0; at + 16 <= lines.size(); ++at) {
    if (lines[at] != kFrame || lines[at + 15] != kFrame) continue;
    pictures.emplace_back(lines.begin() + static_cast<std::ptrdiff_t>(at),
                          lines.begin() + static_cast<std::ptrdiff_t>(at + 16));
    // With the loop's own step this passes 16 lines, so a closing frame never opens the next
    // picture.
    at += 15;
  }
  return pictures;
}

}  // namespace ondivar::testing
