// The program under input that no user means to give it.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "support/program_run.h"
#include "support/program_texts.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::runOndivar;
using testing::ScratchDir;

const std::string kExampleLetters = "GLLH\nGLLH\nIJJK\nICDK\nEABF\n";
// The first line of a plain run on the example: its solution line.
const std::string& exampleFirstLine() {
  static const std::string output = testing::plainRunOutput("plateau.txt");
  static const std::string line = output.substr(0, output.find('\n') + 1);
  return line;
}

// Bytes that are never a letter A to L.
std::string noise(std::size_t size) {
  std::mt19937 random(3);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string text(size, '\0');
  for (char& c : text) {
    int value = byte(random);
    while (value >= 'A' && value <= 'L')
      value = byte(random);
    c = static_cast<char>(value);
  }
  return text;
}

bool solvedTheExample(const testing::ProgramRun& run) {
  return run.exitStatus == 0 && run.err.empty() && run.out.rfind(exampleFirstLine(), 0) == 0 &&
         run.out.size() > 30000 && run.out.substr(run.out.size() - 12) == "Quelle fin!\n";
}

TEST(BadInput, LettersBeforeOrAfterTensOfMegabytesOfNoise) {
  const ScratchDir scratch;
  const std::string junk = noise(32 << 20);
  EXPECT_TRUE(solvedTheExample(
      runOndivar({"-f", scratch.write("first.txt", kExampleLetters + junk).string()})));
  EXPECT_TRUE(solvedTheExample(
      runOndivar({"-f", scratch.write("last.txt", junk + kExampleLetters).string()})));
}

// The file is a pipe whose writer stays: the program can only go on if it
// reads nothing after the twentieth letter.
TEST(BadInput, NothingAfterTheTwentiethLetterIsRead) {
  const ScratchDir scratch;
  const auto fifo = scratch.path() / "board";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  testing::RunningProgram program({"-f", fifo.string()});
  const int writer = open(fifo.c_str(), O_WRONLY);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(write(writer, kExampleLetters.data(), kExampleLetters.size()),
            static_cast<ssize_t>(kExampleLetters.size()));
  program.closeInput();
  EXPECT_EQ(program.wait(), 0);  // ends while the board's writer still holds the pipe open
  close(writer);
  EXPECT_EQ(program.outputSoFar().rfind(exampleFirstLine(), 0), 0u);
}

// A board read from a stream that others read on: what follows the
// twentieth letter stays in it, for the next reader or for the replay.
TEST(BadInput, BoardFromASharedStreamLeavesTheRest) {
  const std::string solved = testing::readFile(testing::examplePath("solved.txt"));
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  const std::string content = solved + "REST\n";
  ASSERT_EQ(write(ends[1], content.data(), content.size()), static_cast<ssize_t>(content.size()));
  close(ends[1]);
  const auto run = runOndivar({"-f", "/dev/fd/3"}, "", [&] { dup2(ends[0], 3); });
  EXPECT_EQ(run.exitStatus, 0);
  char rest[64];
  const ssize_t got = read(ends[0], rest, sizeof rest);
  close(ends[0]);
  EXPECT_EQ(std::string(rest, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "\nREST\n");
}

// The board file is standard input itself, named in any of its ways: the
// board is read through standard input, from a pipe or from a regular
// file, so that the replay's key and the next reader start right after it.
TEST(BadInput, BoardAndKeysOnOneStandardInput) {
  const std::string solved = testing::readFile(testing::examplePath("solved.txt"));
  // The board file ends with a line break after its last letter.
  const std::string content = solved.substr(0, solved.find_last_not_of('\n') + 1) + "xREST\n";
  const ScratchDir scratch;
  const std::string path = scratch.write("shared.txt", content).string();
  for (const bool fromPipe : {true, false}) {
    std::vector<std::string> names = {"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"};
    if (!fromPipe) names.push_back(path);  // the file under its own name
    for (const std::string& name : names) {
      SCOPED_TRACE((fromPipe ? "a pipe as " : "a regular file as ") + name);
      int input = -1;
      if (fromPipe) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        ASSERT_EQ(write(ends[1], content.data(), content.size()),
                  static_cast<ssize_t>(content.size()));
        close(ends[1]);
        input = ends[0];
      } else {
        input = open(path.c_str(), O_RDONLY);
        ASSERT_GE(input, 0);
      }
      const auto run = runOndivar({"-f", name}, "", [&] { dup2(input, STDIN_FILENO); });
      EXPECT_EQ(run.exitStatus, 0);
      EXPECT_EQ(testing::countOf(run.out, testing::kPrompt), 1u);
      EXPECT_EQ(testing::countOf(run.out, testing::kFrame), 2u) << "the solved start, drawn";
      char rest[64];
      const ssize_t got = read(input, rest, sizeof rest);
      close(input);
      EXPECT_EQ(std::string(rest, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "REST\n")
          << "the replay took the x, and nothing else was taken";
    }
  }
}

// `ondivar -f FILE 0>>FILE`: standard input is the board file, but open
// for writing only, so the file is read on its own.
TEST(BadInput, WriteOnlyStandardInputOnTheBoardFileIsReadAsAFile) {
  const ScratchDir scratch;
  const std::string path = scratch.write("one.txt", kExampleLetters).string();
  const auto run = runOndivar({"-f", path}, "", [&] {
    const int appending = open(path.c_str(), O_WRONLY | O_APPEND);
    dup2(appending, STDIN_FILENO);
  });
  EXPECT_TRUE(solvedTheExample(run)) << run.out.substr(0, 200);
}

// A board on a non-blocking standard input that comes in two pieces: the
// reader waits for the rest instead of taking the wait for its end.
TEST(BadInput, BoardFromANonBlockingStandardInput) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  fcntl(ends[0], F_SETFL, fcntl(ends[0], F_GETFL) | O_NONBLOCK);
  const pid_t child = testing::startOndivar({"-f", "/dev/stdin"}, [&] {
    dup2(ends[0], STDIN_FILENO);
    close(ends[1]);
    const int nothing = open("/dev/null", O_WRONLY);
    dup2(nothing, STDOUT_FILENO);
  });
  close(ends[0]);
  const std::string solved = testing::readFile(testing::examplePath("solved.txt"));
  const std::size_t half = solved.size() / 2;
  ASSERT_EQ(write(ends[1], solved.data(), half), static_cast<ssize_t>(half));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  ASSERT_EQ(write(ends[1], solved.data() + half, solved.size() - half),
            static_cast<ssize_t>(solved.size() - half));
  close(ends[1]);
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the board whole, and solved";
}

TEST(BadInput, FilesThatHoldNoBoard) {
  const ScratchDir scratch;
  struct Case {
    const char* why;
    std::string path;
    std::string line;
  };
  std::filesystem::create_directory(scratch.path() / "folder");
  const Case cases[] = {
      // A folder opens, but reading it fails at once.
      {"a folder", (scratch.path() / "folder").string(), "fichier incomplet! Il manque 20 lettres"},
      {"/dev/null", "/dev/null", "fichier incomplet! Il manque 20 lettres"},
      {"an empty path", "", "impossible d'ouvrir le fichier"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto run = runOndivar({"-f", c.path});
    EXPECT_EQ(run.out, c.line + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 1);
  }
}

TEST(BadInput, FileWithoutReadPermission) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  const ScratchDir scratch;
  const auto file = scratch.write("locked.txt", kExampleLetters);
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const auto run = runOndivar({"-f", file.string()});
  EXPECT_EQ(run.out, "impossible d'ouvrir le fichier\n");
  EXPECT_EQ(run.exitStatus, 1);
}

TEST(BadInput, PathWithSpacesAndNonAsciiCharacters) {
  const ScratchDir scratch;
  std::filesystem::create_directory(scratch.path() / "mes plateaux");
  const auto file = scratch.write("mes plateaux/d\xc3\xa9part n\xc2\xb0 1.txt", kExampleLetters);
  EXPECT_TRUE(solvedTheExample(runOndivar({"-f", file.string()})));
}

// Starts ondivar on the example with standard input closed and standard
// output on `out`; answers the raw wait status.
int runWithoutInput(int out, int err) {
  const pid_t child = testing::startOndivar({"-f", testing::examplePath("plateau.txt")}, [&] {
    signal(SIGPIPE, SIG_DFL);  // as a shell leaves it
    dup2(out, STDOUT_FILENO);
    dup2(err, STDERR_FILENO);
    close(STDIN_FILENO);
  });
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}

TEST(BadInput, ClosedStandardInputWaitsForNothing) {
  const ScratchDir scratch;
  const auto outPath = scratch.path() / "out";
  const auto errPath = scratch.path() / "err";
  const int out = open(outPath.c_str(), O_WRONLY | O_CREAT, 0600);
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT, 0600);
  const int status = runWithoutInput(out, err);
  close(out);
  close(err);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_TRUE(solvedTheExample(
      {testing::readFile(outPath), testing::readFile(errPath), WEXITSTATUS(status)}));
}

TEST(BadInput, ClosedOutputPipeEndsByTheBrokenPipeSignal) {
  const ScratchDir scratch;
  const auto errPath = scratch.path() / "err";
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  close(pipeEnds[0]);  // nobody will ever read
  const int err = open(errPath.c_str(), O_WRONLY | O_CREAT, 0600);
  const int status = runWithoutInput(pipeEnds[1], err);
  close(pipeEnds[1]);
  close(err);
  ASSERT_TRUE(WIFSIGNALED(status));
  EXPECT_EQ(WTERMSIG(status), SIGPIPE);
  EXPECT_EQ(testing::readFile(errPath), "");
}

}  // namespace
}  // namespace ondivar
