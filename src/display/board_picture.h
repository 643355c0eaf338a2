// A board drawn as text: every piece a solid rectangle of '*', neighbouring
// pieces one blank line or column apart.
//
// Cell (row r, column c) owns lines 3r..3r+1 and columns 3c..3c+1; the lines
// and columns between those blocks are filled only inside a piece, so the
// picture is 14 lines of 11 characters. Blank positions hold the byte 0.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board.h"
#include "board/board_reader.h"
#include "display/picture_style.h"

namespace ondivar {

class Output;

inline constexpr int kPictureLines = 14;
inline constexpr int kPictureColumns = 11;

// A rectangle of the picture, lines [top, top + height) and columns
// [left, left + width), shown in reverse video; none when height is 0.
struct Highlight {
  int top = 0;
  int left = 0;
  int height = 0;
  int width = 0;
};

// The rectangle that the piece of `code` anchored at board cell `cell`
// fills in a picture; none for a code that is not an anchor.
Highlight pieceArea(CellCode code, int cell);

struct BoardPicture {
  std::array<std::array<char, kPictureColumns>, kPictureLines> grid;

  // Clears the grid, then draws every piece of `board` from its anchor.
  // A piece whose footprint would leave the board is not drawn.
  void draw(const Board& board);

  // After draw of `board`: each piece filled with its letter of `letters`
  // instead of '*', as a player labels the wooden pieces.
  void letter(const Board& board, const BoardLetters& letters);

  // The picture inside a frame: 16 lines of 15 characters. Inside
  // `highlight` the characters are written between the terminal's
  // reverse-video and reset sequences, the reset before the line's end;
  // without a highlight nothing but the 15 characters.
  void print(Output& out, BlankStyle blanks, const Highlight& highlight = {}) const;

  // The same 16 lines, appended to `lines`, each without its end of line.
  void appendLines(std::vector<std::string>& lines, BlankStyle blanks,
                   const Highlight& highlight = {}) const;

 private:
  // One piece of each kind, from its anchor's column and row.
  void drawSmall(std::uint8_t column, std::uint8_t row);
  void drawWide(std::uint8_t column, std::uint8_t row);
  void drawTall(std::uint8_t column, std::uint8_t row);
  void drawBig(std::uint8_t column, std::uint8_t row);

  template <typename Take>
  void eachLine(BlankStyle blanks, const Highlight& highlight, Take take) const;

  // Fills lines [top, top + height) and columns [left, left + width).
  void fill(int top, int left, int height, int width, char ink);
};

}  // namespace ondivar
