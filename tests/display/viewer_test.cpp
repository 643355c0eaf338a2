// The replay as a player sees it on a terminal, through a terminal
// emulator: the view drawn in place, the keys of the viewer, the fallbacks.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/replay_words.h"
#include "display/piece_move.h"
#include "support/job_shell.h"
#include "support/pictures.h"
#include "support/program_run.h"
#include "support/program_texts.h"
#include "support/pseudo_terminal.h"
#include "support/reference_search.h"
#include "support/signatures.h"
#include "support/terminal_fixture.h"
#include "support/terminal_screen.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::countOf;
using testing::kClosingLine;
using testing::kFrame;

// What a run into a file writes on the example: its report lines and its
// pictures, to compare each view with.
struct PlainRun {
  std::vector<std::string> report;  // the lines before the first prompt, the time masked
  std::vector<std::vector<std::string>> pictures;
  std::vector<Board> boards;
};

const PlainRun& plainRun() {
  static const PlainRun run = [] {
    PlainRun plain;
    const std::string out = testing::plainRunOutput("plateau.txt");
    for (const std::string& line : testing::linesOf(out)) {
      if (line == testing::kPrompt) break;
      plain.report.push_back(line);
    }
    plain.pictures = testing::picturesIn(out);
    for (const auto& picture : plain.pictures)
      plain.boards.push_back(testing::boardFromPicture(picture));
    return plain;
  }();
  return run;
}

// The search's report rows that stay above the view in a window of
// `rows` rows: on the example all six, in 24 rows or more; a longer report
// would scroll its first ones away under a view of 18 rows.
constexpr int kViewRows = 18;
std::vector<std::string> reportAbove(int rows) {
  const auto& report = plainRun().report;
  const auto scrolled = std::min(
      report.size(),
      static_cast<std::size_t>(std::max(0, static_cast<int>(report.size()) + kViewRows - rows)));
  return {report.begin() + static_cast<std::ptrdiff_t>(scrolled), report.end()};
}
int viewTop(int rows) { return static_cast<int>(reportAbove(rows).size()); }

// What the child sets before it starts ondivar: it has no other way in.
struct ChildSetup {
  const char* term = "xterm-256color";
  const char* noColor = nullptr;
  const char* board = "plateau.txt";
  bool asJob = false;  // run by a shell that takes Ctrl-Z and fg
};
ChildSetup childSetup;

void setOrUnset(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

// The rows of `bytes` that a terminal shows as they were written, joined
// by blanks.
std::string joinedRows(const std::string& bytes) {
  std::string joined;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    if (bytes.compare(at, 2, "\r\n") == 0) {
      joined.push_back(' ');
      ++at;
    } else {
      joined.push_back(bytes[at]);
    }
  }
  return joined;
}

// `text` with every run of blanks made one blank.
std::string oneBlankApart(const std::string& text) {
  std::string single;
  for (const char c : text) {
    if (c != ' ' || single.empty() || single.back() != ' ') single.push_back(c);
  }
  return single;
}

// ondivar in a terminal window with the usual settings of an interactive
// shell, its screen read through a terminal emulator.
class Viewer : public testing::TerminalFixture {
 protected:
  void start(int rows, int columns, ChildSetup setup = {}) {
    childSetup = setup;
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0,
                       0};
    // A window of size 0 is one whose size the program cannot learn; the
    // emulator still needs one.
    screen_ =
        std::make_unique<testing::TerminalScreen>(rows > 0 ? rows : 24, columns > 0 ? columns : 80);
    startOnTerminal(
        [] {
          setOrUnset("TERM", childSetup.term);
          setOrUnset("NO_COLOR", childSetup.noColor);
          if (childSetup.asJob) testing::actAsShellFor(childSetup.board);
          testing::execBoard(childSetup.board);
        },
        &size);
  }
  void seen(std::string_view bytes) override {
    bytes_.append(bytes);
    screen_->feed(bytes);
  }

  void TearDown() override {
    if (HasFailure() && screen_) {
      std::cerr << "The screen showed:\n";
      for (const std::string& row : screen_->rows())
        std::cerr << "|" << row << "\n";
    }
    TerminalFixture::TearDown();
  }

  // For a test of several runs: ends this one, so that start() can begin
  // the next on a new terminal.
  void endRun() {
    TearDown();
    master_ = terminal_ = child_ = status_ = -1;
    ended_ = false;
  }

  // Reads until `done` holds for the screen or five seconds pass, then
  // until nothing more comes for a moment, to see anything that should
  // not be there.
  template <typename Done>
  void readUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline)
      readSome(50);
    while (readSome(150)) {
    }
  }

  // The same without the quiet moment after: for a test of many keys that
  // looks at the screen once at the end.
  template <typename Done>
  void readOnlyUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < deadline)
      readSome(50);
  }

  void resize(int rows, int columns) {
    const winsize size{static_cast<unsigned short>(rows), static_cast<unsigned short>(columns), 0,
                       0};
    // The kernel tells the foreground job with SIGWINCH.
    ASSERT_EQ(ioctl(master_, TIOCSWINSZ, &size), 0);
    screen_->resize(rows, columns);
  }

  // Status 0, the closing line under the last view, the terminal as found.
  void expectNormalEnd() {
    const int status = waitForEnd();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const auto rows = screen_->rows();
    EXPECT_EQ(std::count(rows.begin(), rows.end(), kClosingLine), 1);
    const termios settings = now();
    EXPECT_EQ(settings.c_lflag, before_.c_lflag);
    EXPECT_EQ(settings.c_iflag, before_.c_iflag);
    EXPECT_EQ(settings.c_cc[VMIN], before_.c_cc[VMIN]);
  }

  // The first row of each framed picture on the screen.
  std::vector<int> pictureTops() const {
    std::vector<int> tops;
    for (int row = 0; row + 15 < screen_->rowCount(); ++row) {
      if (screen_->row(row) == kFrame && screen_->row(row + 15) == kFrame) {
        tops.push_back(row);
        row += 15;
      }
    }
    return tops;
  }

  // The status line under the picture whose top row is `top`, its rows
  // joined, and the row after the last of them.
  std::pair<std::string, int> statusUnder(int top) const {
    std::string status;
    int row = top + 16;
    for (; row < screen_->rowCount() && !screen_->row(row).empty(); ++row) {
      if (!status.empty()) status.push_back(' ');
      status.append(screen_->row(row));
    }
    return {status, row};
  }

  // The step that the view of position `position` (from 1) tells: the
  // move that led there, or after a step back the one just undone.
  static ReplayStep stepOf(std::size_t position, bool steppedBack = false) {
    const auto& boards = plainRun().boards;
    ReplayStep step{position, boards.size(), std::nullopt, steppedBack};
    if (steppedBack) {
      step.move = moveBetween(boards[position - 1], boards[position]);
    } else if (position > 1) {
      step.move = moveBetween(boards[position - 2], boards[position - 1]);
    }
    return step;
  }

  // The status that the view of that step begins with.
  static std::string statusStart(std::size_t position, bool steppedBack = false) {
    const ReplayStep step = stepOf(position, steppedBack);
    std::string status = testing::statusAt(position, step.positions);
    if (position == 1 && !steppedBack) return status + " : depart";
    if (!step.move) return status + " (no move between the file's pictures)";
    const std::size_t number = steppedBack ? position : position - 1;
    return status + ", coup " + std::to_string(number) + "/" + std::to_string(step.positions - 1) +
           (steppedBack ? " annule : " : " : ") + moveInWords(*step.move);
  }

  bool showsPosition(std::size_t position, bool steppedBack = false) const {
    const auto tops = pictureTops();
    return tops.size() == 1 &&
           statusUnder(tops[0]).first.starts_with(statusStart(position, steppedBack));
  }

  // The screen holds exactly one view: the picture of `position` as the
  // file shows it, blanks aside, and its status line under it, at `top`;
  // above it exactly `above` (the report, or nothing), below it nothing.
  void expectOnlyTheView(std::size_t position, int top, const std::vector<std::string>& above,
                         bool steppedBack = false) {
    SCOPED_TRACE("position " + std::to_string(position) + (steppedBack ? ", stepped back" : ""));
    const auto tops = pictureTops();
    ASSERT_EQ(tops.size(), 1u) << "one picture on the screen";
    EXPECT_EQ(tops[0], top);
    const auto rows = screen_->rows();
    std::string shownAbove;
    for (int row = 0; row < top; ++row)
      shownAbove += rows[static_cast<std::size_t>(row)] + "\n";
    std::string expectedAbove;
    for (const std::string& line : above)
      expectedAbove += line + "\n";
    EXPECT_TRUE(testing::sameText(testing::maskTime(shownAbove), expectedAbove))
        << "above the view";
    const auto& picture = plainRun().pictures[position - 1];
    for (int line = 0; line < 16; ++line) {
      std::string expected = picture[static_cast<std::size_t>(line)];
      expected.erase(expected.find_last_not_of(' ') + 1);
      EXPECT_EQ(rows[static_cast<std::size_t>(top + line)], expected) << "picture line " << line;
    }
    const auto [status, after] = statusUnder(top);
    EXPECT_TRUE(status.starts_with(statusStart(position, steppedBack)))
        << status << "\n  expected it to begin with " << statusStart(position, steppedBack);
    // All of it, in the program's words, and nothing left of a longer line
    // shown before; the rows break it at blanks.
    const std::size_t positions = plainRun().boards.size();
    const bool atGoal = position == positions;
    const ReplayStep step = stepOf(position, steppedBack);
    const std::string whole =
        replayWords().status(step) + " " + std::string(replayWords().keyHint(atGoal));
    EXPECT_EQ(oneBlankApart(status), oneBlankApart(whole));
    const std::string solved =
        std::string("Resolu en ").append(std::to_string(testing::kExampleMoves)).append(" coups!");
    EXPECT_NE(status.find(atGoal ? solved : "q: quitter"), std::string::npos) << status;
    for (int row = after; row < screen_->rowCount(); ++row)
      EXPECT_EQ(rows[static_cast<std::size_t>(row)], "") << "row " << row << " is empty";
  }

  std::unique_ptr<testing::TerminalScreen> screen_;
  std::string bytes_;
};

const std::string kRight = "\x1b[C";
const std::string kEnd = "\x1b[F";
const std::string kHome = "\x1bOH";

struct WindowCase {
  int rows;
  int columns;
};

class ViewerWindow : public Viewer, public ::testing::WithParamInterface<WindowCase> {};

// Three forward, one back, the goal, the start, then q: each view in the
// same rows under the report, nothing scrolled away.
TEST_P(ViewerWindow, EachKeyRedrawsTheOneViewInPlace) {
  start(GetParam().rows, GetParam().columns);
  const std::vector<std::string> report = reportAbove(GetParam().rows);
  const int top = viewTop(GetParam().rows);
  const struct {
    std::string keys;
    std::size_t position;
    bool steppedBack = false;
  } steps[] = {
      {"", 1},  // the start at once, before any key
      {" ", 2}, {kRight, 3}, {"n", 4}, {"b", 3, true}, {kEnd, 117}, {kHome, 1},
  };
  for (const auto& step : steps) {
    press(step.keys);
    readUntil([&] { return showsPosition(step.position, step.steppedBack); });
    expectOnlyTheView(step.position, top, report, step.steppedBack);
  }
  EXPECT_EQ(screen_->scrolledOff(), static_cast<int>(plainRun().report.size()) - top)
      << "the report stays on the screen";
  EXPECT_EQ(countOf(bytes_, "\x1b[2J"), 0u) << "no key clears the screen";
  press("q");
  expectNormalEnd();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewerWindow,
                         ::testing::Values(WindowCase{24, 80}, WindowCase{18, 80},
                                           WindowCase{40, 120}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

// The moved piece stands out, and under NO_COLOR nothing does, while the
// view still stays in place.
class ViewerColour : public Viewer, public ::testing::WithParamInterface<const char*> {};

TEST_P(ViewerColour, TheMovedPieceStandsOutUnlessNoColor) {
  const char* noColor = GetParam();
  start(24, 80, {.noColor = noColor});
  readUntil([&] { return showsPosition(1); });
  EXPECT_FALSE(screen_->anyAttribute()) << "nothing moved before the start";
  press(" ");
  readUntil([&] { return showsPosition(2); });
  expectOnlyTheView(2, viewTop(24), reportAbove(24));
  // The first move slides the small square of row 5, column 1 to the right:
  // its picture's lines 12 and 13, columns 3 and 4, inside the frame.
  for (const int line : {12, 13}) {
    for (const int column : {2, 3, 4, 5}) {
      EXPECT_EQ(screen_->reversed(viewTop(24) + 1 + line, 2 + column),
                noColor == nullptr && column >= 3 && column <= 4)
          << "line " << line << ", column " << column;
    }
  }
  if (noColor != nullptr) {
    EXPECT_FALSE(screen_->anyAttribute());
    EXPECT_EQ(bytes_.find("\x1b[7m"), std::string::npos);
  }
  press("q");
  expectNormalEnd();
}

INSTANTIATE_TEST_SUITE_P(NoColor, ViewerColour,
                         ::testing::Values(static_cast<const char*>(nullptr), "1"),
                         [](const auto& info) { return info.param ? "Set" : "Unset"; });

// Ctrl-D, the end of input, shows the goal and ends; at the goal a back key
// still works and a forward key ends.
TEST_F(Viewer, EndOfInputShowsTheGoalAndEnds) {
  start(24, 80);
  readUntil([&] { return showsPosition(1); });
  press(control(VEOF));
  expectNormalEnd();
  const auto tops = pictureTops();
  ASSERT_EQ(tops.size(), 1u);
  EXPECT_TRUE(statusUnder(tops[0]).first.starts_with(statusStart(117)));
}

TEST_F(Viewer, AtTheGoalBackStillWorksAndForwardEnds) {
  start(24, 80);
  readUntil([&] { return showsPosition(1); });
  press("G");
  readUntil([&] { return showsPosition(117); });
  expectOnlyTheView(117, viewTop(24), reportAbove(24));
  press("k");
  readUntil([&] { return showsPosition(116, true); });
  expectOnlyTheView(116, viewTop(24), reportAbove(24), true);
  press(" ");
  readUntil([&] { return showsPosition(117); });
  press(" ");
  expectNormalEnd();
}

// A window too small for the view: the replay scrolls, the picture and its
// status line for each position, and never moves the cursor up. Too few
// rows by far, by one (the status line needs two rows at 80 columns), and
// too few columns for the picture.
class ViewerTooSmall : public Viewer, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(ViewerTooSmall, TheReplayScrolls) {
  start(GetParam().rows, GetParam().columns);
  readUntil([&] { return countOf(bytes_, "position 1/117") == 1; });
  press(" ");
  readUntil([&] { return countOf(bytes_, "position 2/117") == 1; });
  EXPECT_EQ(countOf(bytes_, kFrame), 4u) << "two pictures, one after the other";
  EXPECT_FALSE(testing::movesTheCursorUp(bytes_));
  EXPECT_EQ(bytes_.find("\x1b[2J"), std::string::npos);
  const std::string status = statusStart(2);
  const std::size_t frame = bytes_.rfind(kFrame);
  ASSERT_NE(frame, std::string::npos);
  EXPECT_TRUE(joinedRows(bytes_.substr(frame + kFrame.size() + 2)).starts_with(status))
      << "the status under the second picture, in the window's rows";
  if (GetParam().columns >= 80) {
    const auto rows = screen_->rows();
    const auto shown = std::find_if(
        rows.begin(), rows.end(), [&](const std::string& row) { return row.starts_with(status); });
    ASSERT_NE(shown, rows.end()) << "the status line of the second position on the screen";
  }
  press("q");
  expectNormalEnd();
}

INSTANTIATE_TEST_SUITE_P(Sizes, ViewerTooSmall,
                         ::testing::Values(WindowCase{10, 80}, WindowCase{17, 80},
                                           WindowCase{24, 14}, WindowCase{0, 0}),
                         [](const auto& info) {
                           return std::to_string(info.param.columns) + "x" +
                                  std::to_string(info.param.rows);
                         });

// A window resized during the replay: the view again at the new size, the
// scrolling form where it no longer fits, the view again where it does.
TEST_F(Viewer, AResizedWindowGetsTheViewAgain) {
  start(24, 80);
  press(" ");
  readUntil([&] { return showsPosition(2); });
  resize(30, 100);
  readUntil([&] { return countOf(bytes_, "\x1b[2J") == 1 && showsPosition(2); });
  expectOnlyTheView(2, 0, {});
  press(" ");
  readUntil([&] { return showsPosition(3); });
  expectOnlyTheView(3, 0, {});

  const std::size_t before = bytes_.size();
  resize(12, 100);
  readUntil([&] { return countOf(bytes_.substr(before), kFrame) == 2; });
  EXPECT_EQ(countOf(bytes_.substr(before), kFrame), 2u) << "the picture scrolls in again";
  EXPECT_NE(bytes_.substr(before).find("position 3/117"), std::string::npos);

  resize(24, 80);
  readUntil([&] { return countOf(bytes_, "\x1b[2J") == 2 && showsPosition(3); });
  expectOnlyTheView(3, 0, {});

  // Narrowed: the status takes more rows, all of them shown, the key hint
  // whole.
  resize(24, 40);
  readUntil([&] { return countOf(bytes_, "\x1b[2J") == 3 && showsPosition(3); });
  expectOnlyTheView(3, 0, {});
  press("q");
  expectNormalEnd();
}

// Ctrl-Z puts the terminal back; after fg the whole view is drawn again,
// and the keys go on from the position shown.
TEST_F(Viewer, CtrlZAndFgDrawTheViewAgain) {
  start(24, 80, {.asJob = true});
  press(" ");
  readUntil([&] { return showsPosition(2); });
  press(control(VSUSP));
  readUntil([&] { return countOf(bytes_, "[stopped]") == 1; });
  ASSERT_EQ(countOf(bytes_, "[stopped]"), 1u);
  EXPECT_EQ(now().c_lflag, before_.c_lflag) << "the terminal as found while stopped";
  kill(child_, SIGUSR1);  // fg
  readUntil([&] { return countOf(bytes_, "\x1b[2J") == 1 && showsPosition(2); });
  expectOnlyTheView(2, 0, {});
  press(" ");
  readUntil([&] { return showsPosition(3); });
  expectOnlyTheView(3, 0, {});
  press("q");
  expectNormalEnd();
}

// A dumb terminal takes no escape sequence: the scrolling form, whose
// views take the viewer's keys, each with its status and key hint; a new
// window size prints nothing.
TEST_F(Viewer, ADumbTerminalTakesTheKeysWithoutAnEscapeSequence) {
  for (const char* term : {"dumb", "", static_cast<const char*>(nullptr)}) {
    SCOPED_TRACE(term == nullptr ? "TERM unset" : std::string("TERM=") + term);
    bytes_.clear();
    start(24, 80, {.term = term});
    const auto views = [this] { return countOf(bytes_, "\nposition "); };
    const struct {
      std::string keys;
      std::size_t position;
      bool steppedBack = false;
    } steps[] = {{"", 1}, {"x", 2}, {" ", 3}, {"b", 2, true}, {"G", 117}, {"g", 1}};
    for (std::size_t k = 0; k < std::size(steps); ++k) {
      press(steps[k].keys);
      readUntil([&] { return views() == k + 1; });
      ASSERT_EQ(views(), k + 1);
      const std::size_t last = bytes_.rfind("\nposition ");
      const std::string status = statusStart(steps[k].position, steps[k].steppedBack);
      EXPECT_TRUE(joinedRows(bytes_.substr(last + 1)).starts_with(status)) << "expected " << status;
      const std::string hint(replayWords().keyHint(steps[k].position == 117));
      EXPECT_NE(bytes_.find("\r\n" + hint + "\r\n", last), std::string::npos);
    }
    const std::size_t before = bytes_.size();
    resize(30, 100);
    while (readSome(300)) {
    }
    EXPECT_EQ(bytes_.size(), before) << "nothing printed again for a new size";
    press("q");
    expectNormalEnd();
    EXPECT_EQ(bytes_.find('\x1b'), std::string::npos);
    endRun();
  }
}

// Where the view is printed, at 40 columns in a window too small for it
// and on a dumb terminal at 80, its words are whole: each text the viewer
// shows, its rows on the screen joined by blanks, reads as it is said,
// the status and the key hint under each picture and the help's lines.
TEST_F(Viewer, APrintedViewBreaksNoWord) {
  const struct {
    const char* name;
    int rows;
    int columns;
    const char* term;
  } cases[] = {{"40 by 20", 20, 40, "xterm-256color"}, {"dumb at 80 columns", 24, 80, "dumb"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bytes_.clear();
    start(c.rows, c.columns, {.term = c.term});
    readUntil([&] { return countOf(bytes_, "position 1/117") == 1; });
    // The rows from the last that `starts` holds for, joined by blanks.
    const auto joinedFrom = [&](auto starts) {
      const auto rows = screen_->rows();
      std::size_t first = rows.size();
      for (std::size_t row = 0; row < rows.size(); ++row) {
        if (starts(rows[row])) first = row;
      }
      std::string joined;
      for (std::size_t row = first; row < rows.size(); ++row) {
        if (rows[row].empty()) continue;
        joined.append(joined.empty() ? "" : " ").append(rows[row]);
      }
      return oneBlankApart(joined);
    };
    for (const std::size_t position : {2, 3, 4}) {
      press(" ");
      readUntil([&] { return countOf(bytes_, "\nposition " + std::to_string(position)) == 1; });
      const std::string said =
          replayWords().status(stepOf(position)) + " " + std::string(replayWords().keyHint(false));
      const auto status = [](const std::string& row) { return row.starts_with("position "); };
      EXPECT_EQ(joinedFrom(status), oneBlankApart(said)) << "position " << position;
    }
    press("h");
    readUntil([&] { return bytes_.find("toute autre touche") != std::string::npos; });
    std::string help;
    for (const std::string& line : replayWords().help())
      help.append(help.empty() ? "" : " ").append(line);
    const auto heading = [](const std::string& row) { return row.starts_with("Touches"); };
    EXPECT_EQ(joinedFrom(heading), oneBlankApart(help));
    press("q");
    press("q");
    expectNormalEnd();
    endRun();
  }
}

// The cells of the picture at `top` that show in reverse video, as
// (line, column) inside the frame.
std::vector<std::pair<int, int>> reversedCells(const testing::TerminalScreen& screen, int top) {
  std::vector<std::pair<int, int>> cells;
  for (int line = 0; line < 14; ++line) {
    for (int column = 0; column < 11; ++column) {
      if (screen.reversed(top + 1 + line, 2 + column)) cells.emplace_back(line, column);
    }
  }
  return cells;
}

// The cells of a piece of `kind` whose top-left board cell is `cell`, from
// the picture's geometry: three lines and columns a cell, the gaps inside
// the piece filled.
std::vector<std::pair<int, int>> pieceCells(CellCode kind, int cell) {
  const int wide = kind == CellCode::Wide || kind == CellCode::Big ? 2 : 1;
  const int tall = kind == CellCode::Tall || kind == CellCode::Big ? 2 : 1;
  std::vector<std::pair<int, int>> cells;
  for (int line = 0; line < 3 * tall - 1; ++line) {
    for (int column = 0; column < 3 * wide - 1; ++column)
      cells.emplace_back(3 * (cell / 4) + line, 3 * (cell % 4) + column);
  }
  return cells;
}

// The piece in reverse video is the one that changed on the screen: the
// one that moved going forward and after a jump, the one that moved back
// after a step back; none at the start.
TEST_F(Viewer, TheHighlightMarksWhatChanged) {
  start(24, 80);
  const auto& boards = plainRun().boards;
  const auto expectMarked = [&](std::size_t position, bool steppedBack) {
    readUntil([&] { return showsPosition(position, steppedBack); });
    ASSERT_TRUE(showsPosition(position, steppedBack));
    const std::size_t at = position - 1;
    const auto move = steppedBack ? moveBetween(boards[at], boards[at + 1])
                                  : moveBetween(boards[at - 1], boards[at]);
    ASSERT_TRUE(move);
    EXPECT_EQ(reversedCells(*screen_, viewTop(24)),
              pieceCells(move->kind, steppedBack ? move->from : move->to()))
        << "position " << position << (steppedBack ? ", stepped back" : "");
  };
  press("  ");
  expectMarked(3, false);
  press("b");
  expectMarked(2, true);
  press("\x1b[H");  // Home
  readUntil([&] { return showsPosition(1); });
  EXPECT_FALSE(screen_->anyAttribute()) << "nothing moved before the start";
  press("12g");
  expectMarked(12, false);
  press("3b");
  expectMarked(9, true);
  press("q");
  expectNormalEnd();
}

// h and ? show the keys in place of the view, until the next key, which
// does nothing else; a number shows in the status while it is typed, and
// g then goes there; Ctrl-L draws the whole view again.
TEST_F(Viewer, HelpCountAndRedraw) {
  start(24, 80);
  readUntil([&] { return showsPosition(1); });
  for (const char* key : {"h", "?"}) {
    SCOPED_TRACE(key);
    press(key);
    readUntil([&] { return pictureTops().empty(); });
    const auto rows = screen_->rows();
    for (std::size_t k = 0; k < replayWords().help().size(); ++k)
      EXPECT_EQ(rows[static_cast<std::size_t>(viewTop(24)) + k], replayWords().help()[k]);
    EXPECT_EQ(rows[static_cast<std::size_t>(viewTop(24) - 1)], "") << "above the help, the report";
    press("x");
    readUntil([&] { return showsPosition(1); });
    expectOnlyTheView(1, viewTop(24), reportAbove(24));
  }
  press("12");
  readUntil([&] {
    return statusUnder(viewTop(24)).first.find(replayWords().countHint(12)) != std::string::npos;
  });
  EXPECT_NE(statusUnder(viewTop(24)).first.find(replayWords().countHint(12)), std::string::npos)
      << statusUnder(viewTop(24)).first;
  press("g");
  readUntil([&] { return showsPosition(12); });
  expectOnlyTheView(12, viewTop(24), reportAbove(24));
  const std::size_t clears = countOf(bytes_, "\x1b[2J");
  press("\x0c");  // Ctrl-L
  readUntil([&] { return countOf(bytes_, "\x1b[2J") == clears + 1; });
  EXPECT_EQ(countOf(bytes_, "\x1b[2J"), clears + 1);
  expectOnlyTheView(12, 0, {});
  press("q");
  expectNormalEnd();
}

// One form for the window from the start to the goal: at 40 columns the
// tallest status takes 5 rows, so 21 rows hold the view in place and 20
// do not; each window keeps its form at every key.
TEST_F(Viewer, AWindowKeepsItsFormFromTheStartToTheGoal) {
  for (const int rows : {21, 20}) {
    SCOPED_TRACE(std::to_string(rows) + " rows");
    bytes_.clear();
    start(rows, 40);
    const bool inPlace = rows == 21;
    readUntil([&] { return countOf(bytes_, "position 1/117") > 0; });
    for (std::size_t position = 2; position <= 117; ++position) {
      press("j");
      // In place only what changed is written: the screen tells.
      readOnlyUntil([&] {
        return inPlace ? showsPosition(position)
                       : bytes_.find(testing::statusAt(position, 117) + ",") != std::string::npos;
      });
      if (inPlace) {
        ASSERT_EQ(pictureTops().size(), 1u) << "position " << position;
      } else {
        ASSERT_FALSE(testing::movesTheCursorUp(bytes_)) << "position " << position;
      }
    }
    EXPECT_EQ(countOf(bytes_, "\x1b[2J"), 0u);
    EXPECT_EQ(testing::movesTheCursorUp(bytes_), inPlace);
    press("q");
    expectNormalEnd();
    endRun();
  }
}

// A serial line at 9600 baud: the terminal reads 960 bytes a second and,
// as flow control does, holds the program's output while more than a few
// dozen bytes wait unread, so that the program's writes wait as on a real
// line (a pseudo-terminal alone buffers kilobytes). A right arrow held for
// a second, 30 repeats, then let go: the screen settles at the 30th
// position after the start within the time that two whole views take on
// the line, the one going out as the key is let go and the last, on any
// way to the goal; a view a key would take 30 views' time.
TEST_F(Viewer, OnASlowLineTheScreenKeepsUpWithAHeldKey) {
#ifdef ONDIVAR_EMULATED
  GTEST_SKIP() << "an emulated program's own pace is no slow line";
#endif
  using Clock = std::chrono::steady_clock;
  start(24, 80);
  readUntil([&] { return showsPosition(1); });
  ASSERT_TRUE(showsPosition(1));
  // A whole view, as Ctrl-L draws it.
  const std::size_t before = bytes_.size();
  press("\f");
  readUntil([&] { return bytes_.size() > before && showsPosition(1); });
  const double wholeView = static_cast<double>(bytes_.size() - before);
  constexpr double kBytesPerSecond = 960;
  constexpr int kHeldBack = 48;  // unread bytes before the line holds
  constexpr int kRepeats = 30;
  const auto begin = Clock::now();
  const auto seconds = [&](Clock::time_point when) {
    return std::chrono::duration<double>(when - begin).count();
  };
  double taken = 0;
  bool held = false;
  int pressed = 0;
  Clock::time_point lastKey = begin;
  Clock::time_point lastByte = begin;
  std::size_t bytes = 0;
  const std::string goal = statusStart(1 + kRepeats);
  while (Clock::now() - begin < std::chrono::seconds(8)) {
    const auto now = Clock::now();
    if (pressed < kRepeats && seconds(now) >= pressed / 30.0) {
      press("\x1b[C");
      ++pressed;
      lastKey = now;
    }
    // What the line has carried by now, and no more.
    const double allowed = kBytesPerSecond * seconds(now) - taken;
    if (allowed >= 1) {
      char buffer[64];
      pollfd ready{master_, POLLIN, 0};
      if (poll(&ready, 1, 0) > 0) {
        const ssize_t got =
            read(master_, buffer, std::min(sizeof buffer, static_cast<std::size_t>(allowed)));
        if (got > 0) {
          seen(std::string_view(buffer, static_cast<std::size_t>(got)));
          taken += static_cast<double>(got);
          bytes += static_cast<std::size_t>(got);
          lastByte = now;
        }
      } else {
        taken = kBytesPerSecond * seconds(now);  // an idle line saves up nothing
      }
    }
    int unread = 0;
    ioctl(master_, FIONREAD, &unread);
    if ((unread > kHeldBack) != held) {
      held = unread > kHeldBack;
      ASSERT_EQ(tcflow(terminal_, held ? TCOOFF : TCOON), 0);
    }
    if (pressed == kRepeats && Clock::now() - lastByte > std::chrono::milliseconds(500) &&
        unread == 0)
      break;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  if (held) tcflow(terminal_, TCOON);
  const double settled = std::chrono::duration<double>(lastByte - lastKey).count();
  EXPECT_TRUE(showsPosition(1 + kRepeats)) << "the 30th position after the start";
  const double bound = (2 * wholeView + kHeldBack) / kBytesPerSecond + 0.2;
  EXPECT_LT(settled, bound) << "seconds from the last key to the last byte; " << bytes
                            << " bytes in all, a whole view " << wholeView;
  press("q");
  expectNormalEnd();
}

// Before each wait for a key the viewer asks the terminal to have sent
// everything: on a slow line the view drawn last has then gone out, and
// the keys typed meanwhile are taken together.
class ViewerDrain : public Viewer {
 protected:
  // Made before the fork, so that the program and the test share it.
  ViewerDrain() {
    if (pipe(report_) != 0) report_[0] = report_[1] = -1;
  }
  ~ViewerDrain() override {
    close(report_[0]);
    close(report_[1]);
  }
  static inline int report_[2];
};

TEST_F(ViewerDrain, WaitsForTheTerminalBeforeEachKey) {
#ifndef ONDIVAR_DRAIN_REPORT
  GTEST_SKIP() << "nothing preloaded here: a sanitizer comes first, a launcher would take it";
#else
  ASSERT_GE(report_[0], 0);
  setenv("LD_PRELOAD", ONDIVAR_DRAIN_REPORT, 1);
  setenv("ONDIVAR_DRAIN_REPORT_FD", std::to_string(report_[1]).c_str(), 1);
  start(24, 80);
  unsetenv("LD_PRELOAD");
  unsetenv("ONDIVAR_DRAIN_REPORT_FD");
  close(report_[1]);
  report_[1] = -1;
  readUntil([&] { return showsPosition(1); });
  press(" ");
  readUntil([&] { return showsPosition(2); });
  press(" ");
  readUntil([&] { return showsPosition(3); });
  press("q");
  expectNormalEnd();
  std::string told;
  char buffer[64];
  for (ssize_t got; (got = read(report_[0], buffer, sizeof buffer)) > 0;)
    told.append(buffer, static_cast<std::size_t>(got));
  EXPECT_EQ(told, "ddd") << "one wait before each of the three keys";
#endif
}

// A start already solved: one view that says so, and a key ends.
TEST_F(Viewer, ASolvedStartSaysSoAndOneKeyEnds) {
  start(24, 80, {.board = "solved.txt"});
  readUntil([&] { return pictureTops().size() == 1; });
  const auto tops = pictureTops();
  ASSERT_EQ(tops.size(), 1u);
  EXPECT_EQ(statusUnder(tops[0]).first.find("position 1/1 : depart. Deja resolu!"), 0u);
  press("\r");
  expectNormalEnd();
}

// The move in words, for each kind of piece and each way.
TEST(ReplayWords, TellEachKindOfPieceAndEachWay) {
  const struct {
    CellCode kind;
    int from;
    Direction direction;
    const char* words;
  } cases[] = {
      {CellCode::Big, 1, Direction::Down, "le grand carre de la ligne 1, colonne 2 descend"},
      {CellCode::Small, 19, Direction::Left, "un petit carre de la ligne 5, colonne 4 va a gauche"},
      {CellCode::Tall, 8, Direction::Up, "un rectangle debout de la ligne 3, colonne 1 monte"},
      {CellCode::Wide, 17, Direction::Right,
       "un rectangle couche de la ligne 5, colonne 2 va a droite"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(moveInWords({c.kind, c.from, c.direction}), c.words);
}

// The move between two boards: the piece, where it stood, and the way,
// for every way; none between boards that are not one move apart.
TEST(PieceMove, IsFoundBetweenTwoBoards) {
  const struct {
    const char* before;
    const char* after;
    CellCode kind;
    int from;
    Direction direction;
  } cases[] = {
      {"GLLH GLLH IJJK ICDK EABF", "GLLH GLLH IJJK ICDK AEBF", CellCode::Small, 16,
       Direction::Right},
      {"GLLH GLLH IJJK IADK ECBF", "GLLH GLLH IJJK ICDK EABF", CellCode::Small, 17, Direction::Up},
      {"GLLH GLLH IJJK ICDK EABF", "GLLH GLLH IJJK ICDK EABF", CellCode::Small, -1, Direction::Up},
      {"GHIJ GHIJ KKAD CLLE BLLF", "GHIJ GHIJ AKKD CLLE BLLF", CellCode::Wide, 8, Direction::Right},
      {"GAIJ GHIJ KHCD KLLE BLLF", "GHIJ GHIJ KACD KLLE BLLF", CellCode::Tall, 5, Direction::Up},
      {"CLLD ELLF GABH GIIH JJKK", "CABD ELLF GLLH GIIH JJKK", CellCode::Big, 1, Direction::Down},
      {"ABGH LLGH LLIJ CDIJ EFKK", "GHAB GHLL IJLL IJCD KKEF", CellCode::Big, -1, Direction::Up},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " -> " + c.after);
    const auto move =
        moveBetween(testing::boardFromLetters(c.before), testing::boardFromLetters(c.after));
    if (c.from < 0) {
      EXPECT_FALSE(move.has_value());
      continue;
    }
    ASSERT_TRUE(move.has_value());
    EXPECT_EQ(move->kind, c.kind);
    EXPECT_EQ(move->from, c.from);
    EXPECT_EQ(move->direction, c.direction);
  }
}

// Play through the emulator at 80x24: the player's letters on the pieces,
// the counts against the model's distances, the refusals, undo, the hint,
// the coach to the goal, its way in the viewer, and the way out.
class PlayOnScreen : public Viewer {
 protected:
  void SetUp() override { start(24, 80); }

  static const testing::Component& component() {
    static const testing::Component example = testing::componentOf(plainRun().boards.front());
    return example;
  }
  static std::uint32_t distanceOf(const Board& board) { return component().goalDistance.at(board); }

  // The picture as play draws it, from the letters of each cell (a blank
  // for a free cell), worked out here from the geometry alone: each cell's
  // block, and the gaps inside a piece.
  static std::vector<std::string> letteredPicture(const std::string& letters) {
    std::vector<std::string> lines(14, std::string(11, ' '));
    const auto at = [&](std::size_t row, std::size_t column) {
      return row < 5 && column < 4 ? letters[row * 4 + column] : ' ';
    };
    for (std::size_t row = 0; row < 5; ++row) {
      for (std::size_t column = 0; column < 4; ++column) {
        const char letter = at(row, column);
        if (letter == ' ') continue;
        const bool right = at(row, column + 1) == letter;
        const bool below = at(row + 1, column) == letter;
        for (std::size_t line = 0; line < 3; ++line) {
          for (std::size_t across = 0; across < 3; ++across) {
            const bool inGapRow = line == 2;
            const bool inGapColumn = across == 2;
            if (inGapRow && !below) continue;
            if (inGapColumn && !right) continue;
            if (inGapRow && inGapColumn && at(row + 1, column + 1) != letter) continue;
            lines[3 * row + line][3 * column + across] = letter;
          }
        }
      }
    }
    std::vector<std::string> framed{kFrame};
    for (const std::string& line : lines)
      framed.push_back("||" + line + "||");
    framed.push_back(kFrame);
    return framed;
  }

  // The letter shown on each cell of the one picture, a blank for none.
  std::string shownLetters() const {
    const auto tops = pictureTops();
    std::string shown;
    for (int row = 0; row < 5; ++row) {
      const std::string line = tops.size() == 1 ? screen_->row(tops[0] + 1 + 3 * row) : "";
      for (std::size_t column = 0; column < 4; ++column) {
        const std::size_t x = 2 + 3 * column;
        shown.push_back(x < line.size() ? line[x] : ' ');
      }
    }
    return shown;
  }

  // The one view on the screen is play's: this lettered picture, and a
  // status that holds `phrase`.
  void expectPlay(const std::string& letters, const std::string& phrase) {
    SCOPED_TRACE("letters " + letters + ", status with: " + phrase);
    const auto tops = pictureTops();
    ASSERT_EQ(tops.size(), 1u) << "one picture on the screen";
    const auto picture = letteredPicture(letters);
    for (int line = 0; line < 16; ++line)
      EXPECT_EQ(screen_->row(tops[0] + line), picture[static_cast<std::size_t>(line)])
          << "picture line " << line;
    const std::string status = statusUnder(tops[0]).first;
    EXPECT_NE(status.find(phrase), std::string::npos) << status;
    EXPECT_NE(status.find("q: retour"), std::string::npos) << "the keys: " << status;
  }

  bool statusHolds(const std::string& phrase) const {
    const auto tops = pictureTops();
    return tops.size() == 1 && statusUnder(tops[0]).first.find(phrase) != std::string::npos;
  }
  void pressAndSee(const std::string& keys, const std::string& phrase) {
    press(keys);
    readUntil([&] { return statusHolds(phrase); });
  }

  // The file's letters at each position of the solution, carried along by
  // a tracker of its own: the letter that leaves a cell moves, with all
  // its cells, one cell towards the cells it enters.
  static std::vector<std::string> lettersAlongTheSolution() {
    std::string letters = "GLLHGLLHIJJKICDKE  F";
    std::vector<std::string> along{letters};
    const auto& boards = plainRun().boards;
    for (std::size_t k = 1; k < boards.size(); ++k) {
      const auto move = moveBetween(boards[k - 1], boards[k]);
      const char moved = letters[static_cast<std::size_t>(move->from)];
      std::string next(20, ' ');
      for (std::size_t cell = 0; cell < 20; ++cell) {
        if (letters[cell] != ' ' && letters[cell] != moved) next[cell] = letters[cell];
      }
      const int step = move->direction == Direction::Up     ? -4
                       : move->direction == Direction::Down ? 4
                       : move->direction == Direction::Left ? -1
                                                            : 1;
      for (std::size_t cell = 0; cell < 20; ++cell) {
        if (letters[cell] == moved)
          next[static_cast<std::size_t>(static_cast<std::ptrdiff_t>(cell) + step)] = moved;
      }
      letters = next;
      along.push_back(letters);
    }
    return along;
  }
};

const std::string kStartLetters = "GLLHGLLHIJJKICDKE  F";

TEST_F(PlayOnScreen, MovesRefusalsUndoAndAHintFromTheStart) {
  readUntil([&] { return showsPosition(1); });
  pressAndSee("e", "coup 0");
  expectPlay(kStartLetters, "coup 0, au mieux encore 116 coups");
  // Ctrl-L draws play's view again, whole, at the top of a cleared screen.
  press("\x0c");
  readUntil([&] { return countOf(bytes_, "\x1b[2J") == 1 && statusHolds("coup 0"); });
  ASSERT_EQ(countOf(bytes_, "\x1b[2J"), 1u);
  EXPECT_EQ(pictureTops(), std::vector<int>{0});
  expectPlay(kStartLetters, "coup 0, au mieux encore 116 coups");

  // C slides down into the free cell below it.
  pressAndSee("c\x1b[B", "coup 1");
  const Board afterC = testing::boardFromLetters("GLLH GLLH IJJK IADK ECBF");
  expectPlay("GLLHGLLHIJJKI DKEC F",
             "coup 1, au mieux encore " + std::to_string(distanceOf(afterC)) + " coups");
  // The selected piece, and it alone, in reverse video.
  const int top = pictureTops()[0];
  EXPECT_TRUE(screen_->reversed(top + 13, 5)) << "C";
  EXPECT_FALSE(screen_->reversed(top + 1, 2)) << "G";
  // H cannot go down into K: nothing moves, and the status says why.
  pressAndSee("h\x1b[B", "case occupee");
  expectPlay("GLLHGLLHIJJKI DKEC F", "coup 1");
  // Undo, back to where play began.
  pressAndSee("u", "coup 0");
  expectPlay(kStartLetters, "coup 0, au mieux encore 116 coups");

  // The hint names a move one nearer the goal; its arrow plays it.
  pressAndSee("?", "indice : ");
  const std::string status = statusUnder(pictureTops()[0]).first;
  const std::size_t at = status.find("indice : ") + 9;
  const char letter = status[at];
  const struct {
    const char* words;
    const char* arrow;
  } ways[] = {{"monte", "\x1b[A"},
              {"descend", "\x1b[B"},
              {"va a gauche", "\x1b[D"},
              {"va a droite", "\x1b[C"}};
  const char* arrow = nullptr;
  for (const auto& way : ways) {
    if (status.compare(at + 2, std::string(way.words).size(), way.words) == 0) arrow = way.arrow;
  }
  ASSERT_NE(arrow, nullptr) << status;
  expectPlay(kStartLetters, "coup 0");
  pressAndSee(arrow, "coup 1");
  EXPECT_TRUE(statusHolds("au mieux encore 115 coups")) << "the hint's move is a best one";
  const std::string shown = shownLetters();
  EXPECT_NE(shown, kStartLetters);
  EXPECT_NE(shown.find(letter), std::string::npos);

  // q goes back to the viewer where play began, in the same rows (the top,
  // since Ctrl-L): the view has one height for the window, whatever the
  // mode, and none of play's rows stays under the viewer's (a hint fills
  // the last). q again ends.
  pressAndSee("?", "indice : ");
  press("q");
  readUntil([&] { return showsPosition(1); });
  expectOnlyTheView(1, 0, {});
  press("q");
  expectNormalEnd();
}

// Near the goal: the letters are the file's, carried along the solution;
// the coach's moves reach the goal in the fewest moves; s shows its way.
TEST_F(PlayOnScreen, NearTheGoalTheLettersFollowAndTheCoachFinishes) {
  readUntil([&] { return showsPosition(1); });
  press(kEnd + "bbb");
  readUntil([&] { return showsPosition(114, true); });
  pressAndSee("e", "coup 0");
  expectPlay(lettersAlongTheSolution()[113], "coup 0, au mieux encore 3 coups");
  pressAndSee(" ", "coup 1");
  expectPlay(lettersAlongTheSolution()[114], "coup 1, au mieux encore 2 coups");
  // The coach's way from here, in the viewer, counted from here.
  press("s");
  readUntil([&] {
    const auto tops = pictureTops();
    return tops.size() == 1 &&
           statusUnder(tops[0]).first.starts_with("position 1/3 : ou vous en etiez");
  });
  ASSERT_EQ(pictureTops().size(), 1u);
  EXPECT_TRUE(statusUnder(pictureTops()[0]).first.starts_with("position 1/3 : ou vous en etiez"))
      << statusUnder(pictureTops()[0]).first;
  pressAndSee("e", "coup 0, au mieux encore 2 coups");
  pressAndSee(" ", "coup 1, au mieux encore 1 coup");
  EXPECT_FALSE(statusHolds("1 coups")) << "one move is one coup";
  pressAndSee(" ", "resolu en 2 coups (le plus court : 2)");
  EXPECT_EQ(shownLetters().substr(13, 2) + shownLetters().substr(17, 2), "LLLL")
      << "the big square at the goal";
  press("qq");
  expectNormalEnd();
}

TEST_F(PlayOnScreen, SpaceAllTheWayFromTheStartSolvesInTheFewestMoves) {
  readUntil([&] { return showsPosition(1); });
  pressAndSee("e", "coup 0");
  pressAndSee(std::string(testing::kExampleMoves, ' '), "resolu en");
  // Every piece whole under its own letter, as often as the file has it,
  // the big square at the goal.
  const std::string shown = shownLetters();
  expectPlay(shown, "coup 116, resolu en 116 coups (le plus court : 116)");
  for (const char letter : std::string("CDEFGHIJKL")) {
    const auto count = std::count(shown.begin(), shown.end(), letter);
    EXPECT_EQ(count, letter == 'L' ? 4 : letter >= 'G' ? 2 : 1) << letter;
  }
  EXPECT_EQ(shown.substr(13, 2) + shown.substr(17, 2), "LLLL");
  press("q");
  readUntil([&] { return showsPosition(1); });
  press("q");
  expectNormalEnd();
}

// Under NO_COLOR no reverse video shows the selected piece: the status
// names it instead.
TEST_F(Viewer, UnderNoColorPlayNamesTheSelectedPiece) {
  ChildSetup setup;
  setup.noColor = "1";
  start(24, 80, setup);
  readUntil([&] { return showsPosition(1); });
  press("eg");
  readUntil([&] {
    const auto tops = pictureTops();
    return tops.size() == 1 && statusUnder(tops[0]).first.find("piece G") != std::string::npos;
  });
  const auto tops = pictureTops();
  ASSERT_EQ(tops.size(), 1u);
  EXPECT_NE(statusUnder(tops[0]).first.find("coup 0, au mieux encore 116 coups, piece G"),
            std::string::npos)
      << statusUnder(tops[0]).first;
  EXPECT_FALSE(screen_->anyAttribute());
  press("qq");
  expectNormalEnd();
}

}  // namespace
}  // namespace ondivar
