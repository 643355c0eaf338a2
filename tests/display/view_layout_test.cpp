// The view's form for a window, and the rows a redraw writes, read back
// through a terminal emulator.
#include "display/view_layout.h"

#include <gtest/gtest.h>

#include <string>

#include "support/terminal_screen.h"

namespace ondivar {
namespace {

TEST(ViewLayout, TheFormOfEachWindow) {
  const struct {
    WindowSize window;
    int tallest;
    ViewForm form;
  } cases[] = {
      {{18, 80}, 18, ViewForm::InPlace},    // exactly
      {{17, 80}, 18, ViewForm::Scrolling},  // a row short
      {{40, 15}, 30, ViewForm::InPlace},    // the picture's width exactly
      {{40, 14}, 30, ViewForm::Scrolling},  // a column short
      {{0, 0}, 18, ViewForm::Scrolling},    // a size not known
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.window.rows) + "x" + std::to_string(c.window.columns));
    EXPECT_EQ(viewForm(c.window, 15, c.tallest), c.form);
  }
}

TEST(ViewLayout, OnlyTheRowsThatChangedAreRedrawn) {
  const ViewRows view{"aaa", "bbb", "ccc", ""};
  const struct {
    const char* name;
    ViewRows last;
    ViewRows next;
    std::vector<std::size_t> rows;
  } cases[] = {
      {"the same view", view, view, {}},
      {"the first row", view, {"AAA", "bbb", "ccc", ""}, {0}},
      {"the last row", view, {"aaa", "bbb", "ccc", "d"}, {3}},
      {"two apart", view, {"aaa", "B", "ccc", "D"}, {1, 3}},
      {"a first view", {}, view, {0, 1, 2, 3}},
      {"another height", {"aaa"}, view, {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(rowsToRedraw(c.last, c.next), c.rows);
  }
}

// `bytes` as a terminal's output processing passes them on: "\n" as "\r\n".
std::string asTheTerminalWrites(const std::string& bytes) {
  std::string out;
  for (const char c : bytes)
    out.append(c == '\n' ? "\r\n" : std::string(1, c));
  return out;
}

// On a screen showing `last` under a line of its own, its cursor at the end
// of its last row, the bytes leave `next` in the same rows, the line above
// untouched, and the cursor again on the last row.
TEST(ViewLayout, TheRedrawLeavesTheNewViewInTheSameRows) {
  const ViewRows last{"position 1", "==", "|a b|", "first hint longer", ""};
  const ViewRows nexts[] = {
      {"position 2", "==", "|a b|", "hint", "more"},           // rows shortened and filled
      {"position 1", "==", "|b a|", "first hint longer", ""},  // one in the middle
      last,                                                    // nothing
      {"", "", "", "", ""},                                    // everything erased
  };
  for (const ViewRows& next : nexts) {
    testing::TerminalScreen screen(8, 20);
    screen.feed(asTheTerminalWrites("above\n" + redrawBytes({}, last)));
    screen.feed(asTheTerminalWrites(redrawBytes(last, next)));
    screen.feed("X");  // where the cursor stands
    EXPECT_EQ(screen.row(0), "above");
    for (std::size_t row = 0; row + 1 < next.size(); ++row)
      EXPECT_EQ(screen.row(static_cast<int>(row) + 1), next[row]) << "row " << row;
    const std::string lastRow = screen.row(static_cast<int>(next.size()));
    EXPECT_TRUE(lastRow.starts_with(next.back()) && lastRow.find('X') != std::string::npos)
        << lastRow;
    EXPECT_EQ(screen.row(static_cast<int>(next.size()) + 1), "");
  }
  EXPECT_EQ(redrawBytes(last, last), "") << "nothing written for nothing changed";
}

}  // namespace
}  // namespace ondivar
