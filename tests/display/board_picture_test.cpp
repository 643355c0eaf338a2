#include "display/board_picture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "console/terminal.h"
#include "support/captured_console.h"
#include "support/reference_search.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::boardFromCodes;
using testing::boardFromLetters;

// The grid as 14 strings of 11 characters, '*' or '.', for whole-line checks.
std::vector<std::string> inked(const BoardPicture& picture) {
  std::vector<std::string> lines;
  for (const auto& line : picture.grid) {
    std::string text;
    for (const char position : line) {
      // The check does not stop the test: a stray byte is reported here and then shows as '.', so
      // the caller's comparison still runs.
      EXPECT_TRUE(position == '*' || position == '\0') << "only ink and the byte 0";
      text += position == '*' ? '*' : '.';
    }
    lines.push_back(text);
  }
  return lines;
}

BoardPicture drawn(const Board& board) {
  BoardPicture picture;
  picture.draw(board);
  return picture;
}

TEST(BoardPicture, ExampleIsThePictureOfTheHelpText) {
  const std::vector<std::string> expected = {
      "**.*****.**", "**.*****.**", "**.*****.**", "**.*****.**", "**.*****.**",
      "...........", "**.*****.**", "**.*****.**", "**.......**", "**.**.**.**",
      "**.**.**.**", "...........", "**.......**", "**.......**",
  };
  EXPECT_EQ(inked(drawn(boardFromLetters("GLLH GLLH IJJK ICDK EABF"))), expected);
}

TEST(BoardPicture, PrintFramesTheGridAndWritesBlanksAsTheByteZero) {
  testing::CapturedConsole file;
  drawn(boardFromLetters("GLLH GLLH IJJK ICDK EABF")).print(file.out, BlankStyle::ZeroByte);
  // Lines 29 to 44 of the help text without their indent, blanks read as the byte 0.
  std::string expected =
      "===============\n"
      "||** ***** **||\n||** ***** **||\n||** ***** **||\n||** ***** **||\n||** ***** **||\n"
      "||           ||\n"
      "||** ***** **||\n||** ***** **||\n||**       **||\n||** ** ** **||\n||** ** ** **||\n"
      "||           ||\n"
      "||**       **||\n||**       **||\n"
      "===============\n";
  std::string withZeros = expected;
  // The frame holds no space, so this changes blanks inside the picture and nothing else.
  for (char& c : withZeros)
    c = c == ' ' ? '\0' : c;
  EXPECT_EQ(file.text(), withZeros);

  testing::CapturedConsole onTerminal;
  drawn(boardFromLetters("GLLH GLLH IJJK ICDK EABF")).print(onTerminal.out, BlankStyle::Space);
  EXPECT_EQ(onTerminal.text(), expected);
}

TEST(BoardPicture, EmptyAndCoveredCellsDrawNothing) {
  // The counted constructor is needed: a literal read as a C string would end at its first zero
  // byte.
  const std::string blankLine = "||" + std::string(11, '\0') + "||\n";
  std::string expected = "===============\n";
  for (int line = 0; line < kPictureLines; ++line)
    expected += blankLine;
  expected += "===============\n";

  // Code 1 marks a cell covered by a piece anchored elsewhere. With no anchor on the board, these
  // cells must leave no ink of their own.
  std::vector<int> onlyCovered(20, 0);
  for (const int cell : {2, 5, 6, 7, 11, 12, 15, 18})
    onlyCovered[cell] = 1;
  for (const Board& board : {Board{}, boardFromCodes(onlyCovered)}) {
    testing::CapturedConsole file;
    drawn(board).print(file.out, BlankStyle::ZeroByte);
    EXPECT_EQ(file.text(), expected);
  }
}

TEST(BoardPicture, GapBetweenCellsIsFilledOnlyInsideAPiece) {
  std::vector<int> twoSmalls(20, 0);
  twoSmalls[0] = twoSmalls[1] = 2;
  std::vector<int> oneWide(20, 0);
  oneWide[0] = 3;
  oneWide[1] = 1;
  // Two small pieces ink characters 0-1 and 3-4 and leave character 2 blank; one wide piece over
  // the same cells inks 0 to 4.
  EXPECT_EQ(inked(drawn(boardFromCodes(twoSmalls)))[0], "**.**......");
  EXPECT_EQ(inked(drawn(boardFromCodes(oneWide)))[0], "*****......");
}

TEST(BoardPicture, DrawingAgainLeavesNothingOfTheFirstBoard) {
  const Board goal = boardFromLetters("GHIJ GHIJ KKCD ALLE BLLF");
  BoardPicture reused = drawn(boardFromLetters("GLLH GLLH IJJK ICDK EABF"));
  // The example has ink in the lower left corner, where the goal has two empty cells, so a draw
  // that did not clear the grid first would show here.
  reused.draw(goal);
  EXPECT_EQ(inked(reused), inked(drawn(goal)));
}

TEST(BoardPicture, GoalShowsTheBigPieceAtTheBottomMiddle) {
  const auto lines = inked(drawn(boardFromLetters("GHIJ GHIJ KKCD ALLE BLLF")));
  for (int line = 9; line <= 13; ++line) {
    EXPECT_EQ(lines[line].substr(3, 5), "*****") << "line " << line;
  }
  EXPECT_EQ(lines[12], "...*****.**");
}

TEST(BoardPicture, PieceThatWouldLeaveTheBoardIsNotDrawn) {
  std::vector<int> codes(20, 0);
  codes[3] = 3;   // lying, in the last column
  codes[16] = 4;  // standing, in the last row
  codes[19] = 5;  // the 2x2 piece in the corner
  // Cell 3 would need cell 4, which starts the next row, and cell 16 would need cell 20, past the
  // end. Such a piece is dropped whole, even the part that lies on the board.
  EXPECT_EQ(inked(drawn(boardFromCodes(codes))), std::vector<std::string>(14, "..........."));
}

TEST(BoardPicture, BlanksAreTheByteZeroExceptOnATerminal) {
  testing::CapturedConsole file;
  EXPECT_EQ(pictureStyleFor(file.out).blanks, BlankStyle::ZeroByte);
  EXPECT_FALSE(pictureStyleFor(file.out).highlights) << "no attributes in a file";
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  // The terminal side can be opened only after grantpt and unlockpt. O_NOCTTY keeps it from
  // becoming the test's controlling terminal.
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  const Output onTerminal(terminal);
  EXPECT_EQ(pictureStyleFor(onTerminal).blanks, BlankStyle::Space);
  close(terminal);
  close(master);
}

// The conventions of terminal programs for attribute sequences.
TEST(PictureStyle, AttributesOnlyWhereTheTerminalTakesThem) {
  const struct {
    const char* noColor;
    const char* term;
    bool takes;
  } cases[] = {
      {nullptr, "xterm-256color", true},
      {"", "xterm", true},  // NO_COLOR set but empty counts as unset
      {"1", "xterm", false},
      {"no", "xterm", false},
      {nullptr, "dumb", false},
      {nullptr, nullptr, false},  // TERM unset
      {nullptr, "", false},
  };
  for (const auto& c : cases) {
    // A null pointer cannot be appended to a std::string, so unset values get a label, which also
    // tells them from empty ones.
    SCOPED_TRACE(std::string("NO_COLOR=") + (c.noColor ? c.noColor : "(unset)") +
                 " TERM=" + (c.term ? c.term : "(unset)"));
    EXPECT_EQ(takesAttributes(c.noColor, c.term), c.takes);
  }
}

// The area of each kind of piece, and the picture with one of them in
// reverse video: the sequences around exactly its characters, the reset
// before the line's frame; without them, the picture as ever.
TEST(BoardPicture, HighlightWrapsExactlyThePiecesCharacters) {
  const struct {
    CellCode code;
    int cell;
    Highlight area;
  } areas[] = {
      {CellCode::Big, 1, {0, 3, 5, 5}},     {CellCode::Wide, 9, {6, 3, 2, 5}},
      {CellCode::Tall, 11, {6, 9, 5, 2}},   {CellCode::Small, 19, {12, 9, 2, 2}},
      {CellCode::Covered, 2, {0, 0, 0, 0}},  // not an anchor: no area
  };
  for (const auto& [code, cell, area] : areas) {
    SCOPED_TRACE("code " + std::to_string(static_cast<int>(code)) + " at " + std::to_string(cell));
    const Highlight found = pieceArea(code, cell);
    EXPECT_EQ(found.top, area.top);
    EXPECT_EQ(found.left, area.left);
    EXPECT_EQ(found.height, area.height);
    EXPECT_EQ(found.width, area.width);
  }

  testing::CapturedConsole plain, marked;
  const BoardPicture picture = drawn(boardFromLetters("GLLH GLLH IJJK ICDK EABF"));
  picture.print(plain.out, BlankStyle::Space);
  picture.print(marked.out, BlankStyle::Space, pieceArea(CellCode::Wide, 9));
  const std::vector<std::string> lines = testing::linesOf(marked.text());
  // Fourteen picture lines and two frame lines.
  ASSERT_EQ(lines.size(), 16u);
  std::string stripped;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    SCOPED_TRACE("line " + std::to_string(k));
    // Picture lines 6 and 7 are printed lines 7 and 8, after the frame.
    if (k == 7 || k == 8) {
      EXPECT_EQ(lines[k], "||** \x1b[7m*****\x1b[0m **||");
    } else {
      EXPECT_EQ(lines[k].find('\x1b'), std::string::npos);
    }
    // Splitting took the line ends off, so they are put back before the comparison with the plain
    // print.
    stripped += testing::strippedLine(lines[k]).first + "\n";
  }
  EXPECT_TRUE(testing::sameText(stripped, plain.text()));
}

}  // namespace
}  // namespace ondivar
