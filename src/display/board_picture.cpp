#include "display/board_picture.h"

#include <string_view>

#include "console/output.h"

namespace ondivar {

namespace {

constexpr char kInk = '*';
constexpr int kCellPitch = 3;  // a cell's two positions and the gap after them
constexpr int kCellSize = 2;
constexpr int kSpan = kCellPitch + kCellSize;  // a piece two cells long
constexpr std::string_view kFrameRow = "===============";
constexpr std::string_view kFrameSide = "||";
static_assert(kFrameRow.size() == 2 * kFrameSide.size() + kPictureColumns);

}  // namespace

void BoardPicture::fill(int top, int left, int height, int width) {
  for (int line = top; line < top + height; ++line) {
    for (int column = left; column < left + width; ++column)
      grid[line][column] = kInk;
  }
}

void BoardPicture::drawSmall(std::uint8_t column, std::uint8_t row) {
  fill(kCellPitch * row, kCellPitch * column, kCellSize, kCellSize);
}

void BoardPicture::drawWide(std::uint8_t column, std::uint8_t row) {
  fill(kCellPitch * row, kCellPitch * column, kCellSize, kSpan);
}

void BoardPicture::drawTall(std::uint8_t column, std::uint8_t row) {
  fill(kCellPitch * row, kCellPitch * column, kSpan, kCellSize);
}

void BoardPicture::drawBig(std::uint8_t column, std::uint8_t row) {
  fill(kCellPitch * row, kCellPitch * column, kSpan, kSpan);
}

void BoardPicture::draw(const Board& board) {
  for (auto& line : grid)
    line.fill('\0');
  for (std::uint8_t row = 0; row < kBoardRows; ++row) {
    for (std::uint8_t column = 0; column < kBoardColumns; ++column) {
      const CellCode code = board[cellIndex(column, row)];
      if (!fitsOnBoard(code, column, row)) continue;  // Empty, Covered, or off the board
      switch (code) {
        case CellCode::Small:
          drawSmall(column, row);
          break;
        case CellCode::Wide:
          drawWide(column, row);
          break;
        case CellCode::Tall:
          drawTall(column, row);
          break;
        case CellCode::Big:
          drawBig(column, row);
          break;
        default:
          break;
      }
    }
  }
}

void BoardPicture::print(Output& out, BlankStyle blanks) const {
  const char blank = blanks == BlankStyle::Space ? ' ' : '\0';
  out.writeLine(kFrameRow);
  // "||", the line's 11 positions, "||"
  std::array<char, kFrameRow.size()> text;
  kFrameSide.copy(text.data(), kFrameSide.size());
  kFrameSide.copy(text.data() + kFrameSide.size() + kPictureColumns, kFrameSide.size());
  for (const auto& line : grid) {
    for (int column = 0; column < kPictureColumns; ++column) {
      text[kFrameSide.size() + column] = line[column] == '\0' ? blank : line[column];
    }
    out.writeLine(std::string_view(text.data(), text.size()));
  }
  out.writeLine(kFrameRow);
}

}  // namespace ondivar
