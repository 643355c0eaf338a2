#include "board/board.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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

// Each row breaks one rule, and the check must name that rule: a rule that
// stopped firing would otherwise hide behind a later one.
TEST(Board, InvariantCheckNamesEachBrokenRule) {
  struct Case {
    std::vector<int> codes;
    std::string_view rule;
  };
  const std::vector<Case> cases = {
      {{4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 7, 1, 2, 0, 0, 2}, "a cell holds no known code"},
      {{4, 5, 1, 4, 1, 1, 1, 1, 4, 2, 2, 3, 1, 2, 2, 1, 1, 0, 0, 2},
       "a piece reaches outside the board"},  // a Wide over the right edge
      {{2, 5, 1, 4, 2, 1, 1, 1, 4, 3, 1, 2, 1, 2, 2, 2, 4, 0, 0, 1},
       "a piece reaches outside the board"},  // a Tall below the last row
      {{4, 5, 1, 4, 2, 1, 1, 1, 4, 3, 1, 4, 1, 2, 2, 1, 2, 0, 0, 2},
       "a piece's cell does not hold Covered"},
      {{4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 0, 1, 2, 0, 0, 2}, "not exactly two Empty cells"},
      {std::vector<int>(20, 0), "not exactly two Empty cells"},
      {{4, 5, 1, 4, 1, 1, 1, 1, 4, 2, 2, 4, 1, 2, 2, 1, 2, 0, 0, 2},
       "not exactly four Small pieces"},  // a Wide split into two Smalls
      {{4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 1, 1, 2, 0, 0, 2},
       "not exactly four Small pieces"},  // a Small turned Covered
      {{4, 5, 1, 4, 1, 1, 1, 1, 4, 1, 1, 4, 1, 2, 2, 1, 2, 0, 0, 2},
       "not exactly five Wide or Tall pieces"},
      {{4, 1, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 2, 1, 2, 0, 0, 2}, "not exactly one Big piece"},
      // Every count right and every piece whole, but cell 5 lies in two
      // pieces and cell 9 in none.
      {{2, 4, 2, 2, 3, 1, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 2, 1, 0, 0},
       "a Covered cell is not inside exactly one piece"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findInvariantBreach(boardFromCodes(c.codes)), c.rule);
  }
}

}  // namespace
}  // namespace ondivar
