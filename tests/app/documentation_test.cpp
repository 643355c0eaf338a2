// What the guide and the manual page quote of the program's output is what
// the program prints: a changed word or format fails here, not in a
// reader's hands.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "app/replay_words.h"
#include "board/board_reader.h"
#include "display/piece_move.h"
#include "display/play.h"
#include "solver/coach.h"
#include "support/pictures.h"
#include "support/program_run.h"
#include "support/text.h"

namespace ondivar {
namespace {

const std::string kSources = std::string(ONDIVAR_TESTS) + "/..";

// How a quoted line of output begins; other quoted lines are commands,
// boards and pictures.
bool looksLikeOutput(const std::string& line) {
  for (const char* start : {"position ", "Appuyez", "solution trouvee", "trop de", "fichier ",
                            "plateau.txt:", "Rectangle ", "L'ondivar", "Quelle fin!", "coup "}) {
    if (line.starts_with(start)) return true;
  }
  return !line.empty() && line.find(" positions differentes") != std::string::npos;
}

// The lines of the guide's code blocks that look like output.
std::vector<std::string> guideQuotes() {
  std::vector<std::string> quotes;
  bool inBlock = false;
  for (const std::string& line : testing::linesOf(testing::readFile(kSources + "/README.md"))) {
    if (line.starts_with("```")) {
      inBlock = !inBlock;
    } else if (inBlock && looksLikeOutput(line)) {
      quotes.push_back(line);
    }
  }
  return quotes;
}

// The manual's literal blocks (.nf to .fi) that look like output, each
// joined into one line as the page says they are.
std::vector<std::string> manualQuotes() {
  std::vector<std::string> quotes;
  std::string block;
  bool inBlock = false;
  for (std::string line : testing::linesOf(testing::readFile(kSources + "/doc/ondivar.1.in"))) {
    if (line == ".nf") {
      inBlock = true;
      block.clear();
    } else if (line == ".fi") {
      inBlock = false;
      if (looksLikeOutput(block)) quotes.push_back(block);
    } else if (inBlock && !line.starts_with(".")) {
      for (std::size_t at = line.find("\\-"); at != std::string::npos; at = line.find("\\-"))
        line.erase(at, 1);
      if (!block.empty()) block.push_back(' ');
      block.append(line);
    }
  }
  return quotes;
}

// Every line the program prints on the example and on the quoted faults:
// into a file, on a terminal that scrolls, and as the viewer's status
// lines, each with its key hint after it.
std::set<std::string> programLines() {
  std::set<std::string> lines;
  const std::string plain = testing::runOndivar({"-f", testing::examplePath("plateau.txt")}).out;
  for (const std::string& line : testing::linesOf(plain))
    lines.insert(line);
  const auto scrolling =
      testing::runOndivarOnATerminal({"-f", testing::examplePath("plateau.txt")}, [] {
        unsetenv("TERM");
        const int nothing = open("/dev/null", O_RDONLY);
        dup2(nothing, STDIN_FILENO);
      });
  for (const std::string& line : testing::linesOf(scrolling.out))
    lines.insert(line);
  std::vector<Board> path;
  for (const auto& picture : testing::picturesIn(plain))
    path.push_back(testing::boardFromPicture(picture));
  for (std::size_t at = 0; at < path.size(); ++at) {
    const ReplayStep step{at + 1, path.size(),
                          at > 0 ? moveBetween(path[at - 1], path[at]) : std::nullopt};
    lines.insert(replayWords().status(step) + "  " +
                 std::string(replayWords().keyHint(at + 1 == path.size())));
    if (at + 1 < path.size()) {
      const ReplayStep back{at + 1, path.size(), moveBetween(path[at], path[at + 1]), true};
      lines.insert(replayWords().status(back) + "  " + std::string(replayWords().keyHint(false)));
    }
  }
  // Play from the start: the coach's first move, then a hint.
  BoardReader reader;
  reader.take(testing::readFile(testing::examplePath("plateau.txt")));
  const Board start = std::get<Board>(reader.result());
  const Coach coach(start);
  PlayState play = startPlay(start, reader.letters(), coach);
  for (const char key : {' ', '?'}) {
    playKey(play, pressOf(std::string(1, key)), coach);
    const PlayStatus status{
        play.moves(),  coach.distance(play.board),
        play.shortest, play.note,
        play.hint,     play.hint ? play.letters[static_cast<std::size_t>(play.hint->from)] : '\0'};
    lines.insert(replayWords().playStatus(status) + "  " +
                 std::string(replayWords().playKeyHint()));
  }
  // The boards of the quoted faults: a capital in a comment, each time.
  static const testing::ScratchDir scratch;
  const std::string example = testing::readFile(testing::examplePath("plateau.txt"));
  for (const char* comment : {"Plateau de Alice, Difficile\n", "# Board 1\n"}) {
    scratch.write("plateau.txt", comment + example);
    static std::string folder;
    folder = scratch.path().string();
    const auto faulty =
        testing::runOndivarOnATerminal({"-f", "plateau.txt"}, [] { chdir(folder.c_str()); });
    for (const std::string& line : testing::linesOf(faulty.out))
      lines.insert(line);
  }
  return lines;
}

TEST(Documentation, TheGuideAndTheManualQuoteWhatTheProgramPrints) {
  const std::set<std::string> printed = programLines();
  const auto check = [&](const std::string& where, const std::vector<std::string>& quotes) {
    EXPECT_FALSE(quotes.empty()) << where << " quotes no output: the look for quotes is wrong";
    for (const std::string& quote : quotes) {
      // The manual may quote the start of a long line.
      const auto found = printed.lower_bound(quote);
      EXPECT_TRUE(found != printed.end() && found->starts_with(quote))
          << where << " quotes a line the program does not print:\n  " << quote;
    }
  };
  check("README.md", guideQuotes());
  check("the manual page", manualQuotes());
}

// The help's lines, in its order, in the guide's and in the manual's own
// block.
TEST(Documentation, TheGuideAndTheManualListTheHelpsKeys) {
  std::string help;
  for (const std::string_view line : replayWords().help())
    help.append(line).append("\n");
  ASSERT_GT(replayWords().help().size(), 5u);
  EXPECT_NE(testing::readFile(kSources + "/README.md").find("```\n" + help + "```\n"),
            std::string::npos)
      << "README.md lists other keys than the help:\n"
      << help;
  EXPECT_NE(testing::readFile(kSources + "/doc/ondivar.1.in").find(".nf\n" + help + ".fi\n"),
            std::string::npos)
      << "the manual lists other keys than the help:\n"
      << help;
}

// The fewest moves of each example board, as the guide's table and the
// manual's examples give them, are the coach's, and every board of the
// folder is in the guide's table.
TEST(Documentation, TheExampleBoardsFiguresAreTheirFewestMoves) {
  const auto fewest = [](const std::string& name) {
    BoardReader reader;
    reader.take(testing::readFile(testing::examplePath(name)));
    const Board start = std::get<Board>(reader.result());
    const std::optional<std::uint32_t> moves = Coach(start).distance(start);
    return moves ? std::to_string(*moves) : std::string("none");
  };
  const std::string guide = testing::readFile(kSources + "/README.md");
  const std::string manual = testing::readFile(kSources + "/doc/ondivar.1.in");
  std::string longest;
  for (int lying = 1; lying <= 5; ++lying)
    longest.append(lying > 1 ? ", " : "")
        .append(fewest("longest-" + std::to_string(lying) + "-lying.txt"));
  EXPECT_NE(guide.find("| `longest-1-lying.txt` to `longest-5-lying.txt` |"), std::string::npos);
  EXPECT_NE(guide.find("one farthest from the goal | " + longest + " |"), std::string::npos)
      << longest;
  EXPECT_NE(guide.find("| `plateau.txt` | the classic start, drawn below | " +
                       fewest("plateau.txt") + " |"),
            std::string::npos);
  EXPECT_EQ(fewest("no-solution.txt"), "none");
  EXPECT_EQ(fewest("solved.txt"), "0");
  for (const char* name : {"`no-solution.txt`", "`solved.txt`"})
    EXPECT_NE(guide.find(std::string("| ") + name + " |"), std::string::npos) << name;
  // "(126, 179, 178, 138 and 77 moves)", the manual's line broken anywhere.
  std::string inManual = longest;
  inManual.replace(inManual.rfind(", "), 2, " and ");
  std::string flat = manual;
  std::replace(flat.begin(), flat.end(), '\n', ' ');
  EXPECT_NE(flat.find("(" + inManual + " moves)"), std::string::npos) << inManual;
}

}  // namespace
}  // namespace ondivar
