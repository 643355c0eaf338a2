#include "board/board.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/reference_search.h"

namespace ondivar {
namespace {

using testing::boardFromCodes;
using testing::boardFromLetters;

const std::vector<int> kExampleCodes = {4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 2, 1, 2, 0, 0, 2};

TEST(Board, ExampleIsValidAndNotSolved) {
  const Board example = boardFromCodes(kExampleCodes);
  EXPECT_EQ(findInvariantBreach(example), "");
  EXPECT_FALSE(isGoal(example));
}

TEST(Board, SolvedExactlyWhenTheBigAnchorIsOnTheGoalCell) {
  struct Case {
    const char* letters;
    bool solved;
  };
  const Case cases[] = {
      {"GHIJ GHIJ KKCD ALLE BLLF", true},   // bottom middle, whatever stands around it
      {"CDEF GHIJ GHIJ KKLL ABLL", false},  // bottom right corner: anchor at 14
      {"GHIJ GHIJ ALLB CLLD KKEF", false},  // one row higher, middle: anchor at 9
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.letters);
    EXPECT_EQ(isGoal(boardFromLetters(c.letters)), c.solved);
  }
}

TEST(Board, PiecesOfOneKindAreIndistinguishable) {
  const Board example = boardFromLetters("GLLH GLLH IJJK ICDK EABF");
  EXPECT_EQ(boardFromLetters("GLLH GLLH IJJK IDCK EABF"), example);  // two 1x1 pieces swapped
  EXPECT_EQ(boardFromLetters("HLLG HLLG IJJK ICDK EABF"), example);  // two standing pieces swapped
  EXPECT_EQ(boardFromLetters("GLLH GLLH IJJK ICDK EBAF"), example);  // the free cells swapped
}

TEST(Board, InvariantCheckNamesEachBrokenRule) {
  struct Case {
    const char* why;
    std::vector<int> codes;
  };
  const std::vector<Case> cases = {
      {"three Empty cells", {4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 0, 1, 2, 0, 0, 2}},
      {"a fifth Small", {4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 2, 1, 2, 2, 0, 2}},
      {"a Wide over the right edge", {4, 5, 1, 4, 1, 1, 1, 1, 4, 2, 2, 3, 1, 2, 2, 1, 1, 0, 0, 2}},
      {"a Tall below the last row", {2, 5, 1, 4, 2, 1, 1, 1, 4, 3, 1, 2, 1, 2, 2, 2, 4, 0, 0, 1}},
      {"a Covered cell of no piece", {4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 1, 1, 2, 0, 0, 2}},
      {"a code that does not exist", {4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 7, 1, 2, 0, 0, 2}},
      {"no Big piece", {4, 2, 2, 4, 1, 2, 2, 1, 4, 3, 1, 4, 1, 0, 0, 1, 4, 3, 1, 1}},
      {"an empty board", std::vector<int>(20, 0)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    EXPECT_NE(findInvariantBreach(boardFromCodes(c.codes)), "");
  }
}

}  // namespace
}  // namespace ondivar
