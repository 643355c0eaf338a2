/*
 * Turns a board into a character grid and the grid into framed lines. draw clears the grid and
 * fills one rectangle for each anchor that fits; letter may then overwrite the same rectangles,
 * whose bounds come from pieceArea. The grid keeps 0 for a blank until eachLine replaces it in the
 * chosen style. print and appendLines share eachLine and differ only in where a line goes.
 */
#include "display/board_picture.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "console/output.h"
#include "console/sequences.h"

namespace ondivar {

namespace {

constexpr char kInk = '*';
constexpr int kCellPitch = 3;  // a cell's two positions and the gap after them
constexpr int kCellSize = 2;
// 3 + 2 = 5 positions: two for each cell and the gap between them, which the piece covers.
constexpr int kSpan = kCellPitch + kCellSize;  // a piece two cells long
constexpr std::string_view kFrameRow = "===============";
constexpr std::string_view kFrameSide = "||";
// 15 = 2 * 2 + 11; eachLine sizes its line buffer by the frame row and relies on this.
static_assert(kFrameRow.size() == 2 * kFrameSide.size() + kPictureColumns);

}  // namespace

// Checks no bounds: callers pass only rectangles inside the grid, which fitsOnBoard ensures for
// pieces.
void BoardPicture::fill(int top, int left, int height, int width, char ink) {
  for (int line = top; line < top + height; ++line) {
    for (int column = left; column < left + width; ++column)
      grid[line][column] = ink;
  }
}

void BoardPicture::drawSmall(std::uint8_t column, std::uint8_t row) {
  fill(kCellPitch * row, kCellPitch * column, kCellSize, kCellSize, kInk);
}

void BoardPicture::drawWide(std::uint8_t column, std::uint8_t row) {
  fill(kCellPitch * row, kCellPitch * column, kCellSize, kSpan, kInk);
}

void BoardPicture::drawTall(std::uint8_t column, std::uint8_t row) {
  fill(kCellPitch * row, kCellPitch * column, kSpan, kCellSize, kInk);
}

void BoardPicture::drawBig(std::uint8_t column, std::uint8_t row) {
  fill(kCellPitch * row, kCellPitch * column, kSpan, kSpan, kInk);
}

void BoardPicture::draw(const Board& board) {
  // Without this, pieces of an earlier draw would remain, since fill only adds ink.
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

void BoardPicture::letter(const Board& board, const BoardLetters& letters) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const CellCode code = board[cell];
    // The same test as in draw, so a piece that was not drawn gets no letter either.
    if (!fitsOnBoard(code, cell % kBoardColumns, cell / kBoardColumns)) continue;
    const Highlight area = pieceArea(code, cell);
    fill(area.top, area.left, area.height, area.width, letters[cell]);
  }
}

Highlight pieceArea(CellCode code, int cell) {
  const PieceExtent extent = pieceExtent(code);
  // Without this return, a zero extent would give a height and width of -1.
  if (extent.width == 0) return {};
  // The - 1 drops the gap after the last cell. On a board four columns wide, a piece one cell wide
  // and two tall at cell 6 gets top 3, left 6, height 5 and width 2, the rectangle drawTall fills.
  return {kCellPitch * (cell / kBoardColumns), kCellPitch * (cell % kBoardColumns),
          kCellPitch * extent.height - 1, kCellPitch * extent.width - 1};
}

// Hands each of the 16 framed lines, with its highlight sequences, to
// `take`, from a fixed buffer: allocates nothing.
template <typename Take>
void BoardPicture::eachLine(BlankStyle blanks, const Highlight& highlight, Take take) const {
  const char blank = blanks == BlankStyle::Space ? ' ' : '\0';
  take(kFrameRow);
  // "||", the line's 11 positions, "||"
  std::array<char, kFrameRow.size()> text;
  // The sides are written once; the loop below replaces only the 11 positions between them.
  kFrameSide.copy(text.data(), kFrameSide.size());
  kFrameSide.copy(text.data() + kFrameSide.size() + kPictureColumns, kFrameSide.size());
  for (int lineIndex = 0; lineIndex < kPictureLines; ++lineIndex) {
    const auto& line = grid[lineIndex];
    for (int column = 0; column < kPictureColumns; ++column) {
      text[kFrameSide.size() + column] = line[column] == '\0' ? blank : line[column];
    }
    const std::string_view whole(text.data(), text.size());
    // A height of 0 makes this true for every line, so no sequence is written.
    if (lineIndex < highlight.top || lineIndex >= highlight.top + highlight.height) {
      take(whole);
      continue;
    }
    // Exactly 15 + 4 + 4 = 23 bytes. The whole array is handed on below, so the five parts must
    // fill it, which they do while the highlight lies within the picture's columns.
    std::array<char, kFrameRow.size() + kReverseVideo.size() + kAttributesOff.size()> marked;
    // Highlight columns count from inside the frame: left 6 and width 2 mark the text from 8 up to
    // 10.
    const std::size_t from = kFrameSide.size() + static_cast<std::size_t>(highlight.left);
    const std::size_t to = from + static_cast<std::size_t>(highlight.width);
    char* at = marked.data();
    for (const std::string_view part :
         {whole.substr(0, from), kReverseVideo, whole.substr(from, to - from), kAttributesOff,
          whole.substr(to)}) {
      at = std::copy(part.begin(), part.end(), at);
    }
    // The view points into a local array and ends with this pass, so `take` must copy what it
    // keeps.
    take(std::string_view(marked.data(), marked.size()));
  }
  take(kFrameRow);
}

void BoardPicture::print(Output& out, BlankStyle blanks, const Highlight& highlight) const {
  eachLine(blanks, highlight, [&out](std::string_view line) { out.writeLine(line); });
}

void BoardPicture::appendLines(std::vector<std::string>& lines, BlankStyle blanks,
                               const Highlight& highlight) const {
  eachLine(blanks, highlight, [&lines](std::string_view line) { lines.emplace_back(line); });
}

}  // namespace ondivar
