// Play as a state and its keys, on the example: selecting, sliding, the
// refusals, undo, the hint, the coach's moves to the goal, and the letters
// that follow the pieces.
#include "display/play.h"

#include <gtest/gtest.h>

#include <string>

#include "display/piece_letters.h"
#include "support/reference_search.h"

namespace ondivar {
namespace {

using testing::boardFromLetters;

constexpr const char* kExampleFile = "GLLH GLLH IJJK ICDK EABF";

BoardLetters lettersOf(const std::string& text) {
  BoardLetters letters{};
  std::size_t cell = 0;
  for (const char c : text) {
    if (c != ' ') letters[cell++] = c >= 'C' ? c : '\0';
  }
  return letters;
}

KeyPress key(char character) { return pressOf(std::string(1, character)); }
KeyPress arrow(const char* bytes) { return pressOf(bytes); }
const char* const kUp = "\x1b[A";
const char* const kDown = "\x1b[B";
const char* const kLeft = "\x1b[D";

class Play : public ::testing::Test {
 protected:
  const Board start_ = boardFromLetters(kExampleFile);
  const Coach coach_{start_};
  PlayState state_ = startPlay(start_, lettersOf(kExampleFile), coach_);

  PlayExit press(const KeyPress& press) { return playKey(state_, press, coach_); }
};

// Each key in turn: what it leaves on the board, and what the status says.
TEST_F(Play, EachKeyMovesOrSaysWhyNot) {
  EXPECT_EQ(state_.shortest, 116u);
  const struct {
    const char* what;
    KeyPress key;
    const char* board;  // the letters after the key
    PlayNote note;
    char selected;
  } steps[] = {
      {"an arrow with nothing selected", arrow(kDown), kExampleFile, PlayNote::NoSelection, 0},
      {"c selects the small square C", key('c'), kExampleFile, PlayNote::None, 'C'},
      {"down slides it", arrow(kDown), "GLLH GLLH IJJK IADK ECBF", PlayNote::None, 'C'},
      {"G at the top cannot go up", key('G'), "GLLH GLLH IJJK IADK ECBF", PlayNote::None, 'G'},
      {"", arrow(kUp), "GLLH GLLH IJJK IADK ECBF", PlayNote::Edge, 'G'},
      {"H cannot go into K", key('h'), "GLLH GLLH IJJK IADK ECBF", PlayNote::None, 'H'},
      {"", arrow(kDown), "GLLH GLLH IJJK IADK ECBF", PlayNote::Taken, 'H'},
      {"a key of no meaning changes nothing", key('x'), "GLLH GLLH IJJK IADK ECBF", PlayNote::None,
       'H'},
      {"u undoes", key('u'), kExampleFile, PlayNote::None, 'H'},
      {"not past where play began", key('\x7f'), kExampleFile, PlayNote::NothingToUndo, 'H'},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(press(step.key), PlayExit::Stay);
    EXPECT_EQ(state_.board, boardFromLetters(step.board));
    EXPECT_EQ(state_.letters, lettersOf(step.board));
    EXPECT_EQ(state_.note, step.note);
    EXPECT_EQ(state_.selected, step.selected);
  }
  EXPECT_EQ(state_.moves(), 0u);
}

// The hint names the best move and selects its piece; the arrow then plays
// it. Space plays the best move itself, all the way to the goal.
TEST_F(Play, TheHintThenSpaceToTheGoal) {
  press(key('?'));
  ASSERT_EQ(state_.note, PlayNote::Hint);
  ASSERT_TRUE(state_.hint);
  EXPECT_EQ(state_.board, start_) << "a hint plays nothing";
  EXPECT_EQ(state_.selected, state_.letters[static_cast<std::size_t>(state_.hint->from)]);
  const Board best = *coach_.bestMove(start_);
  const char* ways[] = {kUp, kDown, kLeft, "\x1b[C"};
  press(arrow(ways[static_cast<int>(state_.hint->direction)]));
  EXPECT_EQ(state_.board, best);
  EXPECT_EQ(state_.moves(), 1u);
  EXPECT_EQ(coach_.distance(state_.board), 115u);

  for (int k = 0; k < 200 && coach_.distance(state_.board) != 0u; ++k)
    press(key(' '));
  EXPECT_TRUE(isGoal(state_.board));
  EXPECT_EQ(state_.moves(), 116u) << "the coach's moves are shortest";
  press(key('\r'));
  EXPECT_EQ(state_.note, PlayNote::Solved);
  EXPECT_EQ(state_.moves(), 116u);
  // The letters went with their pieces all the way: each still on a piece
  // of its own kind, the big square's L on the goal.
  EXPECT_EQ(state_.letters[kGoalCell], 'L');
  EXPECT_EQ(lettersAt(coach_.pathToGoal(start_), lettersOf(kExampleFile), 116), state_.letters);
}

// The keys as a player's terminal sends them: the piece in the last cell,
// the big square in lower case, Backspace as ^H, Enter as LF.
TEST_F(Play, TheKeysOfATerminalInKeyMode) {
  const struct {
    const char* what;
    const char* board;
    KeyPress key;
    char selected;
  } steps[] = {
      {"f selects the piece in the last cell", kExampleFile, key('f'), 'F'},
      {"and it slides", "GLLH GLLH IJJK ICDK EAFB", arrow(kLeft), 'F'},
      {"^H undoes", kExampleFile, key('\b'), 'F'},
      {"a is a free cell, no piece", kExampleFile, key('a'), 'F'},
      {"B neither", kExampleFile, key('B'), 'F'},
      {"l selects the big square", kExampleFile, key('l'), 'L'},
      {"LF plays the coach's move", nullptr, key('\n'), 0},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    EXPECT_EQ(press(step.key), PlayExit::Stay);
    if (step.board == nullptr) {
      EXPECT_EQ(state_.board, *coach_.bestMove(start_));
      continue;
    }
    EXPECT_EQ(state_.board, boardFromLetters(step.board));
    EXPECT_EQ(state_.selected, step.selected);
  }
}

TEST_F(Play, SQAndCtrlLLeaveOrAskTheScreen) {
  EXPECT_EQ(press(key('s')), PlayExit::Solution);
  EXPECT_EQ(press(key('S')), PlayExit::Solution);
  EXPECT_EQ(press(key('q')), PlayExit::Back);
  EXPECT_EQ(press(key('Q')), PlayExit::Back);
  EXPECT_EQ(press(key('\f')), PlayExit::Redraw);
  EXPECT_EQ(state_.board, start_);
}

// The letters follow each piece: a big square moved down, a standing
// rectangle moved left, and a small square.
TEST(PieceLetters, TheMovedPieceTakesItsLetterAlong) {
  const struct {
    const char* before;
    PieceMove move;
    const char* after;
  } cases[] = {
      {"GLLH GLLH IJJK ICDK EABF",
       {CellCode::Small, 13, Direction::Down},
       "GLLH GLLH IJJK IADK ECBF"},
      {"GHIJ GHIJ KLLC KLLD EABF", {CellCode::Big, 9, Direction::Down}, "GHIJ GHIJ KABC KLLD ELLF"},
      {"AGHI BGHI JJLL CDLL EKKF",
       {CellCode::Tall, 1, Direction::Left},
       "GAHI GBHI JJLL CDLL EKKF"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.before);
    EXPECT_EQ(lettersAfter(lettersOf(c.before), c.move), lettersOf(c.after));
  }
}

}  // namespace
}  // namespace ondivar
