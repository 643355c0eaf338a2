#include "display/replay.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "app/replay_words.h"
#include "display/board_picture.h"
#include "support/captured_console.h"
#include "support/pictures.h"
#include "support/program_run.h"
#include "support/program_texts.h"
#include "support/pseudo_terminal.h"
#include "support/reference_search.h"
#include "support/signatures.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::boardFromLetters;
using testing::boardFromPicture;

using testing::kFrame;
using testing::kPrompt;
const Board kExample = boardFromLetters("GLLH GLLH IJJK ICDK EABF");

// The boards of the pictures that follow the prompts, in order; fails the
// test if prompts and pictures do not alternate, prompt first.
std::vector<Board> replayedBoards(const std::vector<std::string>& lines) {
  std::vector<Board> boards;
  std::size_t at = 0;
  while (at < lines.size() && lines[at] != kPrompt)
    ++at;
  while (at < lines.size() && lines[at] == kPrompt) {
    if (at + 17 > lines.size()) {
      ADD_FAILURE() << "a prompt without its picture";
      break;
    }
    const auto picture = lines.begin() + static_cast<std::ptrdiff_t>(at);
    boards.push_back(boardFromPicture({picture + 1, picture + 17}));
    at += 17;
  }
  return boards;
}

TEST(Replay, EachPositionTakesOneKeyThenShowsItsPicture) {
  const Board next = boardFromLetters("GLLH GLLH IJJK IADK ECBF");
  testing::CapturedConsole console("xyz");
  replay({kExample, next}, BoardLetters{}, console.keys, console.out, replayWords());

  testing::CapturedConsole expected;
  BoardPicture picture;
  for (const Board& board : {kExample, next}) {
    expected.out.writeLine(kPrompt);
    picture.draw(board);
    picture.print(expected.out, BlankStyle::ZeroByte);
  }
  EXPECT_EQ(console.text(), expected.text());
  EXPECT_EQ(console.unreadKeys(), "z") << "one character taken per position";
}

TEST(Replay, ExampleReplaysTheShortestSolutionMoveByMove) {
  const auto run = testing::runOndivar({"-f", testing::examplePath("plateau.txt")});
  EXPECT_EQ(run.exitStatus, 0);
  EXPECT_EQ(run.err, "");
  const auto lines = testing::linesOf(run.out);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "Quelle fin!");
  EXPECT_EQ(testing::countOf(run.out, kPrompt), 117u);

  const std::vector<Board> boards = replayedBoards(lines);
  ASSERT_EQ(boards.size(), 117u);
  EXPECT_EQ(boards.front(), kExample);
  EXPECT_TRUE(isGoal(boards.back()));
  for (std::size_t k = 1; k < boards.size(); ++k) {
    SCOPED_TRACE("picture " + std::to_string(k));
    const auto moves = testing::naiveMoves(boards[k - 1]);
    ASSERT_NE(std::find(moves.begin(), moves.end(), boards[k]), moves.end())
        << "one piece moved by one cell";
  }
  // Before the first prompt the search's lines; after the replay only the
  // closing line.
  const auto report = std::find(lines.begin(), lines.end(), kPrompt) - lines.begin();
  EXPECT_EQ(lines.size(), static_cast<std::size_t>(report) + std::size_t{117} * 17 + 1);
}

// The one comparison with a recorded output: every byte of the example's
// run, the search's figures, the solution and the pictures included.
TEST(Replay, WholeOutputOfTheExampleIsTheRecordedOne) {
  // The figures of the search, the fingerprint's, stand in the file as
  // placeholders.
  std::string golden =
      testing::readFile(std::string(ONDIVAR_TESTS) + "/display/golden/plateau.out");
  const std::string summary = "@SUMMARY@\n";
  ASSERT_NE(golden.find(summary), std::string::npos);
  golden.replace(golden.find(summary), summary.size(),
                 testing::summaryLines(testing::kExampleSignature));
  const std::string solutions = "@SOLUTIONS@\n";
  ASSERT_NE(golden.find(solutions), std::string::npos);
  golden.replace(golden.find(solutions), solutions.size(), testing::solutionLines());
  // So does the prompt, from the one place the tests hold the program's words.
  for (auto at = golden.find("@PROMPT@\n"); at != std::string::npos;
       at = golden.find("@PROMPT@\n", at))
    golden.replace(at, 8, kPrompt);
  EXPECT_TRUE(testing::sameText(testing::plainRunOutput("plateau.txt"), golden));
}

TEST(Replay, SolvedStartShowsOnePosition) {
  const testing::ScratchDir scratch;
  const auto run =
      testing::runOndivar({"-f", scratch.write("solved.txt", "GHIJ GHIJ KKCD ALLE BLLF").string()});
  EXPECT_EQ(testing::countOf(run.out, kPrompt), 1u);
  EXPECT_EQ(testing::countOf(run.out, kFrame), 2u);
  EXPECT_EQ(testing::linesOf(run.out).back(), "Quelle fin!");
}

TEST(Replay, WaitsForOneCharacterBeforeEachPosition) {
  testing::RunningProgram program({"-f", testing::examplePath("plateau.txt")});
  // e, which starts play in the viewer, is one key like any other here.
  program.writeInput("aec\n");
  // Four positions pass; the fifth prompt is written, then the program waits.
  std::string seen;
  for (int tries = 0; tries < 200 && testing::countOf(seen, kPrompt) < 5; ++tries) {
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
    seen = program.outputSoFar();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  seen = program.outputSoFar();
  EXPECT_EQ(testing::countOf(seen, kPrompt), 5u);
  EXPECT_EQ(testing::countOf(seen, kFrame), 8u);
  EXPECT_EQ(program.wait(), 0);
  EXPECT_EQ(testing::countOf(program.outputSoFar(), kPrompt), 117u);
}

// ondivar on the example under a pseudo-terminal that writes as a terminal
// normally does ("\n" as "\r\n"). `inChild` runs just before the program
// starts, to move its standard streams elsewhere; `keys` are typed at once.
// Answers what the terminal showed, without the "\r", and the exit status.
std::pair<std::string, int> runUnderATerminal(void (*inChild)(), const std::string& keys) {
  termios settings{};
  cfmakeraw(&settings);
  settings.c_oflag |= OPOST | ONLCR;
  settings.c_lflag |= ISIG;
  settings.c_cc[VEOF] = 4;
  int master = -1;
  const pid_t child = testing::forkWithTerminal(master, &settings);
  if (child == 0) {
    inChild();
    const std::string path = testing::examplePath("plateau.txt");
    testing::execProgram({"-f", path});
    _exit(127);
  }
  if (child < 0 || write(master, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()))
    return {"", -1};
  std::string screen;
  const int status = testing::readUntilTheEnd(
      child, master, [&](std::string_view bytes) { screen.append(bytes); });
  close(master);
  std::erase(screen, '\r');
  return {screen, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

void expectPicturesWithSpaces(const std::string& screen, std::size_t prompts) {
  EXPECT_EQ(screen.find('\0'), std::string::npos);
  const std::vector<std::string> lines = testing::linesOf(screen);
  const auto firstFrame = std::find(lines.begin(), lines.end(), kFrame);
  ASSERT_NE(firstFrame, lines.end());
  ASSERT_GE(lines.end() - firstFrame, 16);
  const std::vector<std::string> firstPicture(firstFrame, firstFrame + 16);
  EXPECT_EQ(firstPicture[1], "||** ***** **||");
  EXPECT_EQ(firstPicture[6], "||           ||");
  EXPECT_EQ(firstPicture[10], "||** ** ** **||");
  for (const auto& line : firstPicture)
    EXPECT_EQ(line.size(), 15u) << line;
  EXPECT_EQ(lines.back(), "Quelle fin!");
  EXPECT_EQ(testing::countOf(screen, kPrompt), prompts);
}

// In a terminal the byte 0 would be dropped and the frame bent: there the
// blanks are spaces, wherever the keys come from.
TEST(Replay, OnATerminalBlanksAreSpaces) {
  // The scrolling form, the keys all typed ahead: a terminal without
  // control sequences.
  const auto [screen, status] = runUnderATerminal([] { unsetenv("TERM"); }, std::string(120, 'j'));
  EXPECT_EQ(status, 0);
  expectPicturesWithSpaces(screen, 0);
}

TEST(Replay, OnATerminalWithKeysFromElsewhereBlanksAreSpaces) {
  const auto [screen, status] = runUnderATerminal(
      [] {
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
      },
      "");
  EXPECT_EQ(status, 0);
  expectPicturesWithSpaces(screen, 117);
}

// Each picture on a terminal's screen, 16 lines as written (with their
// attribute sequences), and the prompt line before it.
struct ScreenPicture {
  std::string prompt;
  std::vector<std::string> lines;
};

std::vector<ScreenPicture> picturesOnScreen(const std::string& screen) {
  const std::vector<std::string> lines = testing::linesOf(screen);
  std::vector<ScreenPicture> pictures;
  std::string prompt;
  for (std::size_t at = 0; at < lines.size(); ++at) {
    if (lines[at].starts_with(kPrompt)) prompt = lines[at];
    if (lines[at] != kFrame || at + 16 > lines.size()) continue;
    pictures.push_back({prompt,
                        {lines.begin() + static_cast<std::ptrdiff_t>(at),
                         lines.begin() + static_cast<std::ptrdiff_t>(at + 16)}});
    at += 15;
  }
  return pictures;
}

// The cells of each piece of `board`, as sets of cell indices.
std::vector<std::vector<int>> piecesOf(const Board& board) {
  std::vector<std::vector<int>> pieces;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    const PieceExtent extent = pieceExtent(board[cell]);
    std::vector<int> cells;
    for (int row = 0; row < extent.height; ++row)
      for (int column = 0; column < extent.width; ++column)
        cells.push_back(cell + row * kBoardColumns + column);
    if (!cells.empty()) pieces.push_back(cells);
  }
  return pieces;
}

// What the child of screenWith sets: it has no other way in.
const char* childTerm = nullptr;
const char* childNoColor = nullptr;

void setOrUnset(const char* name, const char* value) {
  if (value != nullptr) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

// ondivar on the example with its output on a terminal and its keys from
// /dev/null, as in `ondivar -f FILE </dev/null`: the prompted form, whose
// prompts count. `TERM` and `NO_COLOR` as given (null: unset).
std::string screenWith(const char* term, const char* noColor) {
  childTerm = term;
  childNoColor = noColor;
  return runUnderATerminal(
             [] {
               setOrUnset("TERM", childTerm);
               setOrUnset("NO_COLOR", childNoColor);
               const int nothing = open("/dev/null", O_RDONLY);
               dup2(nothing, STDIN_FILENO);
             },
             "")
      .first;
}

// On a terminal the k-th prompt says k and the number of positions; every
// picture after the first shows the piece that moved in reverse video, and
// nothing else; without the sequences, each picture is the plain one.
TEST(Replay, OnATerminalPromptsCountAndTheMovedPieceStandsOut) {
  const std::string screen = screenWith("xterm-256color", nullptr);
  const std::vector<ScreenPicture> pictures = picturesOnScreen(screen);
  ASSERT_EQ(pictures.size(), 117u);
  Board before{};
  for (std::size_t k = 0; k < pictures.size(); ++k) {
    SCOPED_TRACE("position " + std::to_string(k + 1));
    EXPECT_TRUE(pictures[k].prompt.starts_with(testing::countedPrompt(k + 1, 117)))
        << pictures[k].prompt;
    std::vector<std::string> plain;
    std::vector<std::pair<int, int>> marked;  // (line, column) of the picture
    for (std::size_t line = 0; line < 16; ++line) {
      auto [text, columns] = testing::strippedLine(pictures[k].lines[line]);
      EXPECT_EQ(text.size(), 15u);
      for (const int column : columns) {
        EXPECT_EQ(text[static_cast<std::size_t>(column)], '*') << "only ink is marked";
        marked.emplace_back(static_cast<int>(line) - 1, column - 2);
      }
      plain.push_back(std::move(text));
    }
    const Board board = boardFromPicture(plain);
    if (k == 0) {
      EXPECT_TRUE(marked.empty()) << "nothing moved before the first picture";
    } else {
      // The one piece of this board whose cells no piece of the one before had.
      const auto earlier = piecesOf(before);
      std::vector<std::vector<int>> moved;
      for (const auto& piece : piecesOf(board)) {
        if (std::find(earlier.begin(), earlier.end(), piece) == earlier.end())
          moved.push_back(piece);
      }
      ASSERT_EQ(moved.size(), 1u);
      // And the one of the board before that is gone: where it came from.
      const auto now = piecesOf(board);
      std::vector<std::vector<int>> left;
      for (const auto& piece : earlier) {
        if (std::find(now.begin(), now.end(), piece) == now.end()) left.push_back(piece);
      }
      ASSERT_EQ(left.size(), 1u);
      const int from = left[0].front(), step = moved[0].front() - from;
      const Direction way = step == -4  ? Direction::Up
                            : step == 4 ? Direction::Down
                            : step < 0  ? Direction::Left
                                        : Direction::Right;
      const std::size_t size = moved[0].size();
      const CellCode kind = size == 1                        ? CellCode::Small
                            : size == 4                      ? CellCode::Big
                            : moved[0][1] - moved[0][0] == 1 ? CellCode::Wide
                                                             : CellCode::Tall;
      EXPECT_EQ(pictures[k].prompt, testing::countedPrompt(k + 1, 117) + " coup " +
                                        std::to_string(k) +
                                        "/116 : " + moveInWords({kind, from, way}))
          << "the prompt tells the move that its key shows";
      std::vector<std::pair<int, int>> expected;
      const int first = moved[0].front(), last = moved[0].back();
      for (int line = 3 * (first / 4); line <= 3 * (last / 4) + 1; ++line)
        for (int column = 3 * (first % 4); column <= 3 * (last % 4) + 1; ++column)
          expected.emplace_back(line, column);
      EXPECT_EQ(marked, expected) << "exactly the moved piece's characters";
    }
    before = board;
    if (HasFailure()) break;  // the first position that differs says it all
  }
  // Without the sequences, the screen of a terminal that takes none.
  std::string stripped;
  for (const std::string& line : testing::linesOf(screen))
    stripped += testing::strippedLine(line).first + "\n";
  EXPECT_TRUE(testing::sameText(testing::maskTime(stripped),
                                testing::maskTime(screenWith("dumb", nullptr))));
}

// No sequence where the conventions say none: NO_COLOR set, a dumb
// terminal, no TERM at all; the count is shown all the same.
TEST(Replay, OnATerminalNoAttributesUnderNoColorOrADumbTerminal) {
  for (const auto& [why, screen] : {std::pair{"NO_COLOR=1", screenWith("xterm-256color", "1")},
                                    std::pair{"TERM=dumb", screenWith("dumb", nullptr)},
                                    std::pair{"TERM unset", screenWith(nullptr, nullptr)}}) {
    SCOPED_TRACE(why);
    EXPECT_EQ(screen.find('\x1b'), std::string::npos);
    const auto pictures = picturesOnScreen(screen);
    ASSERT_EQ(pictures.size(), 117u);
    EXPECT_TRUE(pictures.back().prompt.starts_with(testing::countedPrompt(117, 117)));
  }
}

// Keys from a terminal, output to a file: the file is byte for byte what a
// pipe gets, blanks as the byte 0 and one prompt per position.
TEST(Replay, IntoAFileWithKeysFromATerminalTheOutputIsUnchanged) {
  static const testing::ScratchDir scratch;
  static const std::string outPath = (scratch.path() / "out").string();
  const auto [screen, status] = runUnderATerminal(
      [] {
        const int file = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(file, STDOUT_FILENO);
      },
      "x\x04");  // one key, then the end of input
  EXPECT_EQ(status, 0);
  EXPECT_EQ(screen.find("Appuyez"), std::string::npos) << "nothing on the terminal";
  EXPECT_TRUE(testing::sameText(testing::maskTime(testing::readFile(outPath)),
                                testing::plainRunOutput("plateau.txt")))
      << "the file as a plain run writes it";
}

}  // namespace
}  // namespace ondivar
