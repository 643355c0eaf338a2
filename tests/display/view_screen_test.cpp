// The screen planner's decisions for each window and change, and the
// viewer's loop over a scripted terminal: the keys typed while a view
// goes out are taken together.
#include "display/view_screen.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/replay_words.h"
#include "console/output.h"
#include "console/sequences.h"
#include "display/replay.h"
#include "solver/coach.h"
#include "support/fake_console.h"
#include "support/reference_search.h"
#include "support/terminal_screen.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::countOf;

// The example's shortest way, 117 positions, as the coach plays it.
const std::vector<Board>& examplePath() {
  static const std::vector<Board> path = [] {
    const Board start = testing::boardFromLetters("GLLH GLLH IJJK ICDK EABF");
    return Coach(start).pathToGoal(start);
  }();
  return path;
}

// What a plan of bytes is.
enum class Drawn {
  Nothing,       // not a byte
  FirstInPlace,  // the whole view from where the cursor is, nothing cleared
  Changes,       // only what changed, the cursor moved to it
  Whole,         // the whole view again, on a cleared screen
  Printed,       // the view's lines under the last
};

Drawn drawnBy(const std::string& bytes) {
  if (bytes.empty()) return Drawn::Nothing;
  if (bytes.starts_with(kClearScreen)) return Drawn::Whole;
  if (testing::movesTheCursorUp(bytes)) return Drawn::Changes;
  return bytes.find(kEraseToLineEnd) != std::string::npos ? Drawn::FirstInPlace : Drawn::Printed;
}

TEST(ViewScreen, WholeOrOnlyWhatChangedForEachWindowAndChange) {
  struct Step {
    WindowSize window;
    ScreenChange change = ScreenChange::None;
    const char* key = nullptr;  // pressed before the view is shown
    Drawn drawn;
  };
  const WindowSize big{24, 80};
  const WindowSize exact{18, 80};
  const WindowSize small{17, 80};
  const struct {
    const char* name;
    std::vector<Step> steps;
    bool controlSequences = true;
  } cases[] = {
      {"a first view, then a step: only what changed",
       {{big, ScreenChange::None, nullptr, Drawn::FirstInPlace},
        {big, ScreenChange::None, " ", Drawn::Changes}}},
      {"nothing changed, nothing written",
       {{big, ScreenChange::None, nullptr, Drawn::FirstInPlace},
        {big, ScreenChange::None, nullptr, Drawn::Nothing}}},
      {"an exact fit holds the view in place",
       {{exact, ScreenChange::None, nullptr, Drawn::FirstInPlace}}},
      {"a new size told: whole, even the same",
       {{big, ScreenChange::None, nullptr, Drawn::FirstInPlace},
        {big, ScreenChange::Resized, nullptr, Drawn::Whole}}},
      {"a new size not told: whole",
       {{big, ScreenChange::None, nullptr, Drawn::FirstInPlace},
        {{30, 100}, ScreenChange::None, nullptr, Drawn::Whole}}},
      {"Ctrl-L or a continue: whole",
       {{big, ScreenChange::None, nullptr, Drawn::FirstInPlace},
        {big, ScreenChange::Whole, " ", Drawn::Whole}}},
      {"a row short: printed, again only when something asks",
       {{small, ScreenChange::None, nullptr, Drawn::Printed},
        {small, ScreenChange::None, nullptr, Drawn::Nothing},
        {small, ScreenChange::Resized, nullptr, Drawn::Nothing},
        {small, ScreenChange::Whole, nullptr, Drawn::Printed},
        {small, ScreenChange::None, " ", Drawn::Printed}}},
      {"grown to hold it: whole in place",
       {{small, ScreenChange::None, nullptr, Drawn::Printed},
        {big, ScreenChange::Resized, nullptr, Drawn::Whole}}},
      {"shrunk under it: printed",
       {{big, ScreenChange::None, nullptr, Drawn::FirstInPlace},
        {small, ScreenChange::Resized, nullptr, Drawn::Printed}}},
      {"a size not known: printed", {{{0, 0}, ScreenChange::None, nullptr, Drawn::Printed}}},
      {"a dumb terminal: printed",
       {{big, ScreenChange::None, nullptr, Drawn::Printed},
        {big, ScreenChange::None, " ", Drawn::Printed}},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ScreenSettings settings{&replayWords(), {BlankStyle::Space, true}, c.controlSequences};
    ViewerModel model = startViewer(examplePath(), {});
    Screen screen;
    for (std::size_t k = 0; k < c.steps.size(); ++k) {
      const Step& step = c.steps[k];
      if (step.key != nullptr) model = afterKey(std::move(model), pressOf(step.key));
      const std::string bytes = showView(screen, model, settings, step.window, step.change);
      EXPECT_EQ(drawnBy(bytes), step.drawn) << "step " << k << ": " << testing::visible(bytes);
    }
    // The next line comes under the last view: after a view in place, a
    // line break ends its last row.
    EXPECT_EQ(leaveView(screen), screen.form == ViewForm::InPlace ? "\n" : "");
  }
}

// A view printed after one in place starts on a row of its own.
TEST(ViewScreen, APrintedViewAfterOneInPlaceStartsOnARowOfItsOwn) {
  const ScreenSettings settings{&replayWords(), {BlankStyle::Space, true}, true};
  const ViewerModel model = startViewer(examplePath(), {});
  Screen screen;
  showView(screen, model, settings, {24, 80}, ScreenChange::None);
  EXPECT_TRUE(showView(screen, model, settings, {10, 80}, ScreenChange::Resized).starts_with("\n"));
  EXPECT_EQ(leaveView(screen), "") << "a printed view ends its rows";
  showView(screen, model, settings, {24, 80}, ScreenChange::Resized);
  EXPECT_EQ(leaveView(screen), "\n");
}

// The viewer over a scripted terminal at 80 by 24: each row what the
// keyboard sends when, and the position on the screen at each wait for
// the line, which comes before each wait for keys: one view a wait, the
// keys that arrived together taken together.
TEST(ViewScreen, TheLoopDrawsOnlyTheViewThatTheKeysTakenTogetherLeadTo) {
  using Event = testing::FakeConsole::Event;
  const struct {
    const char* name;
    std::vector<Event> script;
    std::vector<int> shown;  // at each wait, from 1
    std::size_t clears;
  } cases[] = {
      {"three keys at once: one view",
       {{.at = 0, .bytes = "   "}, {.at = 10, .bytes = "q"}},
       {1, 4},
       0},
      {"three keys apart: a view each",
       {{.at = 0, .bytes = " "},
        {.at = 100, .bytes = " "},
        {.at = 200, .bytes = " "},
        {.at = 300, .bytes = "q"}},
       {1, 2, 3, 4},
       0},
      {"a count and g typed together",
       {{.at = 0, .bytes = "50g"}, {.at = 10, .bytes = "q"}},
       {1, 50},
       0},
      {"a new size between keys: whole",
       {{.at = 0, .bytes = " "},
        {.at = 50, .wake = Wake::Resized, .size = WindowSize{30, 100}},
        {.at = 60, .bytes = "q"}},
       {1, 2, 2},
       1},
      {"a new size told, the same: whole",
       {{.at = 0, .bytes = " "}, {.at = 50, .wake = Wake::Resized}, {.at = 60, .bytes = "q"}},
       {1, 2, 2},
       1},
      {"a key and a mouse report in one read: its view at once",
       {{.at = 0, .bytes = " \x1b[<0;3;4M"}, {.at = 500, .bytes = "q"}},
       {1, 2},
       0},
      {"Ctrl-L with a key", {{.at = 0, .bytes = "\f "}, {.at = 10, .bytes = "q"}}, {1, 2}, 1},
      {"the end of input: the goal, and the end", {}, {1}, 0},
      {"forward at the goal ends",
       {{.at = 0, .bytes = "G"}, {.at = 10, .bytes = " "}},
       {1, 117},
       0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeConsole console(c.script);
    KeyInput keys(0, console.port());
    console.takeWholeKeys(keys);
    Output out(1, console.port());
    runViewer(examplePath(), {}, keys, out, {&replayWords(), {BlankStyle::Space, true}, true});
    out.flush();
    // The status's first row, as a terminal of the last size shows it.
    testing::TerminalScreen screen(24, 80);
    std::vector<int> shown;
    std::size_t fed = 0;
    const auto position = [&](std::size_t upTo) {
      std::string bytes;
      for (; fed < upTo; ++fed)
        bytes.append(console.written[fed] == '\n' ? "\r\n" : std::string(1, console.written[fed]));
      screen.feed(bytes);
      for (const std::string& row : screen.rows()) {
        if (row.starts_with("position ")) return std::stoi(row.substr(9));
      }
      return 0;
    };
    for (const std::size_t drained : console.drainedAt)
      shown.push_back(position(drained));
    EXPECT_EQ(shown, c.shown) << testing::visible(console.written);
    if (c.script.empty()) {
      EXPECT_EQ(position(console.written.size()), 117) << "the goal at the end";
    }
    EXPECT_EQ(countOf(console.written, std::string(kClearScreen)), c.clears);
    EXPECT_TRUE(console.written.ends_with("\n")) << "the next line comes under the view";
  }
}

}  // namespace
}  // namespace ondivar
