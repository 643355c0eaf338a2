// Each mode's key table: every key of the viewer and of play, as a
// terminal in key mode sends it, and what it does there.
#include "display/key_tables.h"

#include <gtest/gtest.h>

#include <string>

#include "support/text.h"

namespace ondivar {
namespace {

template <typename Action>
std::optional<Action> actionOf(std::span<const KeyRow<Action>> table, const std::string& bytes) {
  const KeyRow<Action>* row = rowOf(table, nameKey(bytes));
  if (row == nullptr) return std::nullopt;
  return row->action;
}

TEST(KeyTables, TheViewersKeys) {
  using A = ViewerAction;
  const struct {
    const char* bytes;
    std::optional<ViewerAction> action;  // none: the default, forward
  } cases[] = {
      {" ", A::Forward},
      {"n", A::Forward},
      {"f", A::Forward},
      {"j", A::Forward},
      {"\x1b[C", A::Forward},
      {"\x1b[B", A::Forward},
      {"\x1b[6~", A::Forward},
      {"\r", A::ForwardOrGoTo},
      {"\n", A::ForwardOrGoTo},
      {"b", A::Back},
      {"p", A::Back},
      {"k", A::Back},
      {"\x1b[D", A::Back},
      {"\x1b[A", A::Back},
      {"\x1b[5~", A::Back},
      {"\x7f", A::Back},
      {"\b", A::Back},
      {"g", A::First},
      {"\x1b[H", A::First},
      {"\x1b[1~", A::First},
      {"G", A::Last},
      {"\x1b[F", A::Last},
      {"\x1b[4~", A::Last},
      {"0", A::Digit},
      {"9", A::Digit},
      {"e", A::Play},
      {"h", A::Help},
      {"?", A::Help},
      {"\x0c", A::Redraw},
      {"q", A::Quit},
      {"Q", A::Quit},
      {"x", std::nullopt},
      {"E", std::nullopt},
      {"\x1b", std::nullopt},
      {"\xc3\xa9", std::nullopt},
      {"\x1b[15~", std::nullopt},
  };
  for (const auto& c : cases)
    EXPECT_EQ(actionOf(viewerKeys(), c.bytes), c.action) << testing::visible(c.bytes);
}

TEST(KeyTables, PlaysKeys) {
  using A = PlayAction;
  const struct {
    const char* bytes;
    PlayAction action;  // None: the default, nothing
    Direction way = Direction::Up;
  } cases[] = {
      {"c", A::Select},
      {"l", A::Select},  // the big square, lower case too
      {"C", A::Select},
      {"L", A::Select},
      {"a", A::None},  // the free cells are no pieces
      {"A", A::None},
      {"b", A::None},
      {"B", A::None},
      {"m", A::None},
      {"\x1b[A", A::Slide, Direction::Up},
      {"\x1b[B", A::Slide, Direction::Down},
      {"\x1b[D", A::Slide, Direction::Left},
      {"\x1b[C", A::Slide, Direction::Right},
      {"\x1bOA", A::Slide, Direction::Up},
      {" ", A::Coach},
      {"\r", A::Coach},
      {"\n", A::Coach},  // Enter as key mode gets it
      {"?", A::Hint},
      {"u", A::Undo},
      {"U", A::Undo},
      {"\x7f", A::Undo},
      {"\b", A::Undo},  // Backspace as some terminals send it
      {"s", A::Solution},
      {"S", A::Solution},
      {"q", A::Back},
      {"Q", A::Back},
      {"\x0c", A::Redraw},
      {"\x1b[H", A::None},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::visible(c.bytes));
    const PlayKey key = actionOf(playKeys(), c.bytes).value_or(kPlayDefault);
    EXPECT_EQ(key.action, c.action);
    if (c.action == A::Slide) {
      EXPECT_EQ(key.way, c.way);
    }
    if (c.action == A::Select) {
      EXPECT_EQ(pieceLetterOf(nameKey(c.bytes)), c.bytes[0] & ~0x20) << "upper case";
    }
  }
}

// Help closes with every key: its table holds none.
TEST(KeyTables, HelpClosesWithAnyKey) {
  EXPECT_TRUE(helpKeys().empty());
  EXPECT_EQ(kHelpDefault, HelpAction::Close);
}

}  // namespace
}  // namespace ondivar
