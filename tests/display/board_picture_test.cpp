#include "display/board_picture.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "support/captured_console.h"
#include "support/reference_search.h"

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
  for (char& c : withZeros)
    c = c == ' ' ? '\0' : c;
  EXPECT_EQ(file.text(), withZeros);

  testing::CapturedConsole onTerminal;
  drawn(boardFromLetters("GLLH GLLH IJJK ICDK EABF")).print(onTerminal.out, BlankStyle::Space);
  EXPECT_EQ(onTerminal.text(), expected);
}

TEST(BoardPicture, EmptyAndCoveredCellsDrawNothing) {
  const std::string blankLine = "||" + std::string(11, '\0') + "||\n";
  std::string expected = "===============\n";
  for (int line = 0; line < kPictureLines; ++line)
    expected += blankLine;
  expected += "===============\n";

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
  EXPECT_EQ(inked(drawn(boardFromCodes(twoSmalls)))[0], "**.**......");
  EXPECT_EQ(inked(drawn(boardFromCodes(oneWide)))[0], "*****......");
}

TEST(BoardPicture, DrawingAgainLeavesNothingOfTheFirstBoard) {
  const Board goal = boardFromLetters("GHIJ GHIJ KKCD ALLE BLLF");
  BoardPicture reused = drawn(boardFromLetters("GLLH GLLH IJJK ICDK EABF"));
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
  EXPECT_EQ(inked(drawn(boardFromCodes(codes))), std::vector<std::string>(14, "..........."));
}

TEST(BoardPicture, BlanksAreTheByteZeroExceptOnATerminal) {
  testing::CapturedConsole file;
  EXPECT_EQ(blankStyleFor(file.out), BlankStyle::ZeroByte);
  const int master = posix_openpt(O_RDWR | O_NOCTTY);
  ASSERT_GE(master, 0);
  ASSERT_EQ(grantpt(master), 0);
  ASSERT_EQ(unlockpt(master), 0);
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  const Output onTerminal(terminal);
  EXPECT_EQ(blankStyleFor(onTerminal), BlankStyle::Space);
  close(terminal);
  close(master);
}

}  // namespace
}  // namespace ondivar
