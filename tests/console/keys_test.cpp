// Keys through the real program: one byte per position from any input, and
// on a terminal one key press per position, without echo.
#include "console/keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/replay_words.h"
#include "console/wake.h"
#include "support/captured_console.h"
#include "support/fake_console.h"
#include "support/job_shell.h"
#include "support/program_run.h"
#include "support/program_texts.h"
#include "support/pseudo_terminal.h"
#include "support/terminal_fixture.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::countOf;
using testing::examplePath;

using testing::kFrame;
using testing::kPrompt;

TEST(KeyInput, TakesOneByteAtATimeUntilTheEnd) {
  testing::CapturedConsole console("ab");
  EXPECT_EQ(console.keys.takeKey().wait, KeyWait::Pressed);
  EXPECT_EQ(console.unreadKeys(), "b");
  EXPECT_EQ(console.keys.takeKey().wait, KeyWait::Pressed);
  EXPECT_EQ(console.keys.takeKey().wait, KeyWait::Ended);
  EXPECT_EQ(console.keys.takeKey().wait, KeyWait::Ended) << "the end stays the end";
}

TEST(KeyInput, ReadErrorEndsTheInput) {
  KeyInput closed(-1);
  EXPECT_EQ(closed.takeKey().wait, KeyWait::Ended);
}

// The names of the keys, as terminals send them: every variant of Home,
// End, the pages and the arrows, with and without modifiers, after an Esc
// too; a byte is itself; what no table names has no name.
TEST(KeyNames, NameEachKeyAsTheTerminalSendsIt) {
  using N = NamedKey;
  const struct {
    const char* bytes;
    KeyName key;
  } cases[] = {
      {" ", byteKey(' ')},
      {"\r", byteKey('\r')},
      {"\x1b[C", namedKey(N::Right)},
      {"\x1bOC", namedKey(N::Right)},
      {"\x1b[B", namedKey(N::Down)},
      {"\x1b[6~", namedKey(N::PageDown)},
      {"\x1b[1;5C", namedKey(N::Right)},
      {"\x7f", byteKey('\x7f')},
      {"\b", byteKey('\b')},
      {"\x1b[D", namedKey(N::Left)},
      {"\x1b[A", namedKey(N::Up)},
      {"\x1bOA", namedKey(N::Up)},
      {"\x1b[5~", namedKey(N::PageUp)},
      {"\x1b[1;2D", namedKey(N::Left)},
      {"\x1b[H", namedKey(N::Home)},
      {"\x1bOH", namedKey(N::Home)},
      {"\x1b[1~", namedKey(N::Home)},
      {"\x1b[7~", namedKey(N::Home)},
      {"\x1b[1;5H", namedKey(N::Home)},
      {"\x1b[F", namedKey(N::End)},
      {"\x1bOF", namedKey(N::End)},
      {"\x1b[4~", namedKey(N::End)},
      {"\x1b[8~", namedKey(N::End)},
      {"\x1b[1;3F", namedKey(N::End)},
      {"x", byteKey('x')},
      {"\x1b", {}},
      {"\x1bq", {}},
      {"\x1bOP", {}},
      {"\x1b[15~", {}},
      {"\x1b[1;", {}},
      {"\xc3\xa9", {}},
      {"\xe9", {}},  // a Latin-1 letter, which UTF-8 takes for a broken one
      {"\x1b\x1b[A", namedKey(N::Up)},
      {"\x1b\x1bOH", namedKey(N::Home)},
      {"\x1bO5A", namedKey(N::Up)},
      {"\x1b[M !!", {}},
      {"\x0c", byteKey('\x0c')},
      {"\x1b[5;5~", namedKey(N::PageUp)},
      {"\x1b[<0;1;1M", {}},
      {"\x1b[32;10;5M", {}},        // urxvt's mouse report
      {"\x1b[I", {}},               // the focus gained
      {"\x1b[O", {}},               // and lost
      {"\x1b[a", namedKey(N::Up)},  // rxvt's Shift with the arrows
      {"\x1b[b", namedKey(N::Down)},
      {"\x1b[c", namedKey(N::Right)},
      {"\x1b[d", namedKey(N::Left)},
      {"\x1bOa", namedKey(N::Up)},  // and its Ctrl
      {"\x1bOd", namedKey(N::Left)},
      {"\x1b[[A", {}},  // the Linux console's F1
      {"\x1b[[E", {}},  // and F5
      {"\x1b[1;2;3;4;5;6;7;8;9;10;11C", namedKey(N::Right)},
  };
  for (const auto& c : cases)
    EXPECT_EQ(nameKey(c.bytes), c.key) << testing::visible(c.bytes);
}

// Whole key presses from a terminal in key mode, through a scripted one:
// each row what arrives when, and the presses taken, to the end of input.
TEST(KeyInput, WholeKeysFromAScriptedTerminal) {
  using Event = testing::FakeConsole::Event;
  using N = NamedKey;
  const KeyPress ended{KeyWait::Ended};
  const auto pressed = [](KeyName key) { return KeyPress{KeyWait::Pressed, key}; };
  const struct {
    const char* name;
    std::vector<Event> script;
    std::vector<KeyPress> presses;
  } cases[] = {
      {"a key after a long wait", {{.at = 5000, .bytes = "x"}}, {pressed(byteKey('x')), ended}},
      {"two keys at once are two presses",
       {{.at = 0, .bytes = "x\x1b[B"}},
       {pressed(byteKey('x')), pressed(namedKey(N::Down)), ended}},
      {"an arrow in pieces, each within the key's wait",
       {{.at = 0, .bytes = "\x1b"}, {.at = 30, .bytes = "["}, {.at = 60, .bytes = "A"}},
       {pressed(namedKey(N::Up)), ended}},
      {"an Esc alone, then a key of its own",
       {{.at = 0, .bytes = "\x1b"}, {.at = 100, .bytes = "["}},
       {pressed({}), pressed(byteKey('[')), ended}},
      {"a UTF-8 letter broken off: the byte that breaks it is the next key",
       {{.at = 0, .bytes = "\xc3q"}},
       {pressed({}), pressed(byteKey('q')), ended}},
      {"a mouse report is no key",
       {{.at = 0, .bytes = "\x1b[<0;3;4M"}, {.at = 10, .bytes = "q"}},
       {{KeyWait::Report}, pressed(byteKey('q')), ended}},
      {"a key and a mouse report in one read: the key, then the report, no wait",
       {{.at = 0, .bytes = "x\x1b[<0;3;4M"}},
       {pressed(byteKey('x')), {KeyWait::Report}, ended}},
      {"urxvt's mouse report and the focus reports",
       {{.at = 0, .bytes = "\x1b[32;10;5M\x1b[I\x1b[O"}},
       {{KeyWait::Report}, {KeyWait::Report}, {KeyWait::Report}, ended}},
      {"the Linux console's F1 is one key",
       {{.at = 0, .bytes = "\x1b[[Aq"}},
       {pressed({}), pressed(byteKey('q')), ended}},
      {"an interrupted read is tried again",
       {{.at = 0, .error = EINTR}, {.at = 0, .bytes = "q"}},
       {pressed(byteKey('q')), ended}},
      {"a read that fails ends the input",
       {{.at = 0, .error = EIO}, {.at = 9, .bytes = "q"}},
       {ended, ended}},
      {"a hang-up ends the input", {{.at = 10, .hangUp = true}, {.at = 20, .bytes = "q"}}, {ended}},
      {"the end-of-file key ends the input",
       {{.at = 0,
         .bytes = "a\x04"
                  "b"}},
       {pressed(byteKey('a')), ended, ended}},
      {"a new size while waiting, then the key",
       {{.at = 50, .wake = Wake::Resized}, {.at = 60, .bytes = "x"}},
       {{KeyWait::Resized}, pressed(byteKey('x')), ended}},
      {"a continue while waiting",
       {{.at = 50, .wake = Wake::Continued}, {.at = 60, .bytes = " "}},
       {{KeyWait::Continued}, pressed(byteKey(' ')), ended}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing::FakeConsole console(c.script);
    KeyInput keys(0, console.port());
    console.takeWholeKeys(keys);
    for (const KeyPress& expected : c.presses) {
      const KeyPress press = keys.takeKey();
      EXPECT_EQ(press.wait, expected.wait);
      EXPECT_EQ(press.key, expected.key);
    }
  }
}

// A solved start takes one key; whatever follows it in the same input is
// still there for the next reader, from a pipe as from a file.
TEST(KeyInput, NothingAfterTheKeysIsConsumed) {
  const std::string input = "x\nREST\n";
  {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    ASSERT_EQ(write(ends[1], input.data(), input.size()), static_cast<ssize_t>(input.size()));
    close(ends[1]);
    const auto run = testing::runOndivar({"-f", examplePath("solved.txt")}, "",
                                         [&] { dup2(ends[0], STDIN_FILENO); });
    EXPECT_EQ(run.exitStatus, 0);
    char rest[64];
    const ssize_t got = read(ends[0], rest, sizeof rest);
    close(ends[0]);
    EXPECT_EQ(std::string(rest, static_cast<std::size_t>(std::max<ssize_t>(got, 0))), "\nREST\n");
  }
  {
    const testing::ScratchDir scratch;
    const int file = open(scratch.write("keys", input).c_str(), O_RDONLY);
    ASSERT_GE(file, 0);
    const auto run = testing::runOndivar({"-f", examplePath("solved.txt")}, "",
                                         [&] { dup2(file, STDIN_FILENO); });
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(lseek(file, 0, SEEK_CUR), 1) << "the shared offset moved by one key";
    close(file);
  }
}

using testing::actAsShellFor;
using testing::execBoard;
using testing::Start;

// ondivar on a pseudo-terminal with the usual settings of an interactive
// shell: line editing, echo, the interrupt keys.
class OnATerminal : public testing::TerminalFixture {
 protected:
  void SetUp() override {
    startOnTerminal([this] {
      // The viewer's scrolling form, where each view shows by its lines: a
      // terminal that takes no control sequence. The viewer in place has
      // tests of its own.
      unsetenv("TERM");
      runInTheTerminal();
    });
  }
  void seen(std::string_view bytes) override { screen_.append(bytes); }

  // In the child that leads the terminal's session: ondivar on the example.
  virtual void runInTheTerminal() { execBoard("plateau.txt"); }

  void TearDown() override {
    if (HasFailure()) std::cerr << "The terminal showed:\n" << screen_ << "\n";
    TerminalFixture::TearDown();
  }

  // Reads the screen until `done` holds for it or two seconds pass with
  // nothing new, then until it stays quiet for a moment, to catch anything
  // that should not be there.
  template <typename Done>
  void readUntil(Done done) {
    for (int idle = 0; idle < 20 && !done(screen_);) {
      if (!readSome(100)) ++idle;
    }
    while (readSome(200)) {
    }
  }

  // The program ended with status 0, the terminal as found.
  void expectNormalEnd() {
    const int status = waitForEnd();
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    expectSameSettings(now(), before_);
  }

  // Ended by `signal`, as a shell expects, before the closing line, the
  // terminal as found.
  void expectEndBySignal(int signal) {
    const int status = waitForEnd();
    ASSERT_TRUE(WIFSIGNALED(status)) << "ended by the signal";
    EXPECT_EQ(WTERMSIG(status), signal);
    EXPECT_EQ(screen_.find("Quelle fin!"), std::string::npos);
    expectSameSettings(now(), before_);
  }

  // A normal end, the goal of `positions` shown last.
  void expectCleanEnd(std::size_t positions = 117) {
    expectNormalEnd();
    if (HasFatalFailure()) return;
    EXPECT_EQ(views(), pictures()) << "a picture in each view";
    const std::string goal = testing::statusAt(positions, positions);
    const std::size_t last = screen_.rfind("\nposition ");
    EXPECT_TRUE(last != std::string::npos && screen_.compare(last + 1, goal.size(), goal) == 0)
        << "the goal shown last";
    EXPECT_NE(screen_.find("Quelle fin!"), std::string::npos);
  }

  bool inKeyMode() const { return (now().c_lflag & (ICANON | ECHO)) == 0; }
  // Key mode is set from a signal handler after a continue: give it a moment.
  bool keyModeSoon() const {
    for (int tries = 0; tries < 100 && !inKeyMode(); ++tries)
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return inKeyMode();
  }

  static void expectSameSettings(const termios& a, const termios& b) {
    EXPECT_EQ(a.c_iflag, b.c_iflag);
    EXPECT_EQ(a.c_oflag, b.c_oflag);
    EXPECT_EQ(a.c_cflag, b.c_cflag);
    EXPECT_EQ(a.c_lflag, b.c_lflag);
    for (int k = 0; k < NCCS; ++k)
      EXPECT_EQ(a.c_cc[k], b.c_cc[k]) << "control character " << k;
  }

  // What the terminal still holds for its next reader, without waiting.
  std::string unreadInput() const {
    termios raw = now();
    raw.c_lflag &= ~static_cast<tcflag_t>(ICANON);
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    tcsetattr(terminal_, TCSANOW, &raw);
    char buffer[64];
    const ssize_t got = read(terminal_, buffer, sizeof buffer);
    return std::string(buffer, static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
  }

  void readUntilViews(std::size_t count) {
    readUntil([count](const std::string& screen) { return viewsIn(screen) == count; });
  }

  // Each view ends with its status and its key hint, which a key answers.
  static std::size_t viewsIn(const std::string& screen) { return countOf(screen, "\nposition "); }
  std::size_t views() const { return viewsIn(screen_); }
  // The status line shown last.
  static std::string lastStatus(const std::string& screen) {
    const std::size_t last = screen.rfind("\nposition ");
    if (last == std::string::npos) return "";
    return screen.substr(last + 1, screen.find('\r', last) - last - 1);
  }
  std::size_t pictures() const { return countOf(screen_, kFrame) / 2; }

  std::string screen_;
};

TEST_F(OnATerminal, EachKeyPressShowsOnePositionWithoutEcho) {
  readUntilViews(1);
  ASSERT_EQ(views(), 1u);
  EXPECT_EQ(pictures(), 1u) << "the start, and a wait for a key";
  const termios keyMode = now();
  EXPECT_EQ(keyMode.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(keyMode.c_lflag & ISIG, 0u) << "the interrupt keys keep working";

  press("x");  // no Enter
  readUntilViews(2);
  EXPECT_EQ(views(), 2u);
  EXPECT_EQ(pictures(), 2u);
  EXPECT_NE(screen_.find(testing::statusAt(2, 117) + ","), std::string::npos);
  EXPECT_EQ(screen_.find('x'), std::string::npos) << "the key is not echoed";

  press(control(VEOF));  // Ctrl-D: the goal, and the end
  expectCleanEnd();
  EXPECT_EQ(views(), 3u);
}

// What a terminal sends for one key press, each sent in one write, and
// the step it makes in the viewer: one position forward or back.
const struct KeyPressCase {
  const char* name;
  std::string bytes;
  int step;
} kKeyPresses[] = {
    {"a letter", "x", 1},
    {"Enter", "\r", 1},
    {"a lone Esc", "\x1b", 1},
    {"up arrow", "\x1b[A", -1},
    {"F1", "\x1bOP", 1},
    {"F5", "\x1b[15~", 1},
    {"Ctrl-right", "\x1b[1;5C", 1},
    {"Alt-x", "\x1bx", 1},
    {"e acute", "\xc3\xa9", 1},
    {"euro sign", "\xe2\x82\xac", 1},
    {"Alt-e acute", "\x1b\xc3\xa9", 1},
    {"Alt-up as the rxvt family sends it", "\x1b\x1b[A", -1},
    {"Alt-F1 as the rxvt family sends it", "\x1b\x1bOP", 1},
    {"a four-byte character", "\xf0\x9f\x98\x80", 1},
    {"a control sequence cut short", "\x1b[1;", 1},
    {"a character cut short", "\xe2\x82", 1},
    {"a control sequence broken off", "\x1b[1\x01", 1},
    {"Ctrl-up in application mode", "\x1bO5A", -1},
    {"Ctrl-PageUp", "\x1b[5;5~", -1},
    {"a sequence longer than 16 bytes, a right arrow", "\x1b[1;2;3;4;5;6;7;8;9;10;11C", 1},
    {"mouse reports, X10 and SGR, then a letter", "\x1b[M !!\x1b[<0;12;5M\x1b[<0;12;5mx", 1},
    {"a letter right after a UTF-8 letter, in one write: two keys", "\xc3\xa9x", 2},
    {"a letter right after a Latin-1 one, which UTF-8 takes for a lead byte", "\xe9x", 2},
};

TEST_F(OnATerminal, EveryKindOfKeyPressShowsExactlyOnePosition) {
  readUntilViews(1);
  std::size_t position = 1;
  const auto expectAt = [&] {
    const std::string status = testing::statusAt(position, 117) + ",";
    readUntil([&](const std::string& screen) { return lastStatus(screen).starts_with(status); });
    EXPECT_TRUE(lastStatus(screen_).starts_with(status)) << lastStatus(screen_);
    EXPECT_EQ(views(), pictures());
  };
  for (const KeyPressCase& c : kKeyPresses) {
    SCOPED_TRACE(c.name);
    const std::size_t before = views();
    press(c.bytes);
    position += static_cast<std::size_t>(c.step);
    expectAt();
    EXPECT_EQ(views(), before + 1);
  }
  // A slow line, say over ssh, may deliver one key in pieces.
  for (const std::string piece : {"\x1b", "[1", "5~"}) {
    press(piece);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  {
    SCOPED_TRACE("F5 in three pieces 10 ms apart");
    ++position;
    expectAt();
  }
  press(control(VEOF));
  expectCleanEnd();
}

// ondivar on a start that is already solved: one key ends the replay.
class LastKeyOnATerminal : public OnATerminal, public ::testing::WithParamInterface<std::string> {
 protected:
  void runInTheTerminal() override { execBoard("solved.txt"); }
};

TEST_P(LastKeyOnATerminal, LeavesNothingOfItselfForTheShell) {
  readUntilViews(1);
  press(GetParam());
  expectCleanEnd(1);
  EXPECT_EQ(unreadInput(), "");
}

INSTANTIATE_TEST_SUITE_P(Keys, LastKeyOnATerminal,
                         ::testing::Values("\x1b[B", "\x1b[15~", "\x1bOP", "\x1b[1;5C",
                                           "\xe2\x82\xac", "\x1bx", "\x1b\x1b[B", "\x1b\x1bOP"));

TEST_F(OnATerminal, InterruptInTheReplayPutsTheTerminalBack) {
  readUntilViews(1);
  press("a");
  readUntilViews(2);
  press("b");
  readUntilViews(3);
  ASSERT_EQ(views(), 3u);
  press(control(VINTR));  // Ctrl-C
  expectEndBySignal(SIGINT);
}

// The caller ignores SIGINT: the program leaves it so.
class IgnoringInterrupts : public OnATerminal {
 protected:
  void runInTheTerminal() override {
    signal(SIGINT, SIG_IGN);
    execBoard("plateau.txt");
  }
};

TEST_F(IgnoringInterrupts, InterruptChangesNothing) {
  readUntilViews(1);
  kill(child_, SIGINT);
  press(control(VINTR));
  press("x");
  readUntilViews(2);
  EXPECT_EQ(pictures(), 2u);
  EXPECT_TRUE(inKeyMode());
  press(control(VEOF));
  expectCleanEnd();
}

// Standard input is a terminal that is not the program's controlling one:
// the program runs in a session of its own, as under setsid.
class OnATerminalOfAnotherSession : public OnATerminal {
 protected:
  void runInTheTerminal() override {
    const pid_t program =
        testing::startOndivar({"-f", examplePath("plateau.txt")}, [] { setsid(); });
    int status = 0;
    waitpid(program, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
  }
};

TEST_F(OnATerminalOfAnotherSession, StillTakesOneKeyWithoutEchoOrEnter) {
  readUntilViews(1);
  EXPECT_TRUE(inKeyMode());
  press("x");
  readUntilViews(2);
  EXPECT_EQ(pictures(), 2u);
  EXPECT_EQ(screen_.find('x'), std::string::npos) << "the key is not echoed";
  press(control(VEOF));
  expectCleanEnd();
}

// As under `setsid -w`: the program in a session of its own, its caller in
// the terminal's foreground, where the interrupt keys would signal the
// caller alone. The caller outlives them and ends as the program ended.
class OnATerminalOfAnotherSessionUnderAWrapper : public OnATerminal,
                                                 public ::testing::WithParamInterface<int> {
 protected:
  void runInTheTerminal() override {
    const pid_t program =
        testing::startOndivar({"-f", examplePath("plateau.txt")}, [] { setsid(); });
    for (const int signal : {SIGINT, SIGQUIT, SIGTSTP})
      std::signal(signal, SIG_IGN);
    int status = 0;
    waitpid(program, &status, 0);
    if (WIFSIGNALED(status)) {
      std::signal(WTERMSIG(status), SIG_DFL);
      const rlimit noCore{0, 0};
      setrlimit(RLIMIT_CORE, &noCore);
      raise(WTERMSIG(status));
    }
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
  }
};

// Ctrl-C and Ctrl-\ end the program as they would on its own terminal, the
// terminal put back; before, they ended the caller and left the program
// reading the next command as keys.
TEST_P(OnATerminalOfAnotherSessionUnderAWrapper, TheInterruptKeysEndTheProgram) {
  readUntilViews(1);
  press("x");
  readUntilViews(2);
  ASSERT_TRUE(inKeyMode());
  press(control(GetParam() == SIGINT ? VINTR : VQUIT));
  expectEndBySignal(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Keys, OnATerminalOfAnotherSessionUnderAWrapper,
                         ::testing::Values(SIGINT, SIGQUIT),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

// How a job is stopped: Ctrl-Z, or a stop signal that the kernel sends to
// a job that touches its terminal from the background, sent by hand.
struct StopWay {
  const char* name;
  int signal;  // 0 for Ctrl-Z
};
void PrintTo(const StopWay& way, std::ostream* out) { *out << way.name; }

class JobControl : public OnATerminal, public ::testing::WithParamInterface<StopWay> {
 protected:
  void runInTheTerminal() override { actAsShellFor("plateau.txt"); }

  void stop() {
    if (GetParam().signal == 0) {
      press(control(VSUSP));
      return;
    }
    // The foreground job; once the terminal's session has ended, 0, which
    // kill would take for the test's own process group.
    const pid_t job = tcgetpgrp(master_);
    if (job > 0 && job != getpgrp()) {
      kill(-job, GetParam().signal);
    } else {
      ADD_FAILURE() << "no foreground job to stop";
    }
  }

  // The last `count` framed pictures on the screen.
  std::vector<std::string> lastPictures(std::size_t count) const {
    std::vector<std::string> found;
    std::size_t end = screen_.size();
    while (found.size() < count) {
      const std::size_t close = screen_.rfind(kFrame, end);
      if (close == std::string::npos || close == 0) break;
      const std::size_t open = screen_.rfind(kFrame, close - 1);
      if (open == std::string::npos) break;
      found.push_back(screen_.substr(open, close - open));
      if (open == 0) break;
      end = open - 1;
    }
    return found;
  }
};

// Each stop puts the terminal back; each `fg` brings key mode back, with
// the view shown last printed again, and no position is lost or skipped.
TEST_P(JobControl, EveryStopPutsTheTerminalBackAndEveryContinueThePictureAndPrompt) {
  readUntilViews(1);
  press("x");
  readUntilViews(2);
  for (std::size_t cycle = 1; cycle <= 3; ++cycle) {
    SCOPED_TRACE("stop " + std::to_string(cycle));
    stop();
    readUntil([cycle](const std::string& screen) { return countOf(screen, "[stopped]") == cycle; });
    ASSERT_EQ(countOf(screen_, "[stopped]"), cycle);
    expectSameSettings(now(), before_);

    kill(child_, SIGUSR1);  // fg
    EXPECT_TRUE(keyModeSoon()) << "key mode again";
    readUntilViews(2 * cycle + 1);
    EXPECT_EQ(views(), 2 * cycle + 1) << "the view shown again";
    // The view before the stop: position cycle + 1, with its key hint.
    const std::size_t lastFrame = screen_.rfind(kFrame);
    ASSERT_NE(lastFrame, std::string::npos);
    const std::string after = screen_.substr(lastFrame + kFrame.size());
    const std::string hint(replayWords().keyHint(false));
    EXPECT_TRUE(after.starts_with("\r\n" + testing::statusAt(cycle + 1, 117) + ",") &&
                after.ends_with("\r\n" + hint + "\r\n"))
        << "the picture again, then its status and key hint as before: " << testing::visible(after);
    EXPECT_EQ(pictures(), 2 * cycle + 1) << "the position shown last, again, and nothing new";
    const auto last = lastPictures(2);
    ASSERT_EQ(last.size(), 2u);
    EXPECT_EQ(last[0], last[1]) << "the picture after fg is the one shown before the stop";

    press("y");
    readUntilViews(2 * cycle + 2);
    EXPECT_EQ(pictures(), 2 * cycle + 2);
  }
  press(control(VEOF));
  expectCleanEnd();
}

INSTANTIATE_TEST_SUITE_P(Stops, JobControl,
                         ::testing::Values(StopWay{"CtrlZ", 0}, StopWay{"SIGTTIN", SIGTTIN},
                                           StopWay{"SIGTTOU", SIGTTOU}),
                         [](const auto& info) { return std::string(info.param.name); });

// The terminal's output held, as a slow line with flow control or Ctrl-S
// holds it, while the viewer writes: a signal that interrupts the blocked
// write (here the continue, whose handler key mode installs) must not end
// the run.
class KeyModeWithOutputHeld : public OnATerminal {};

TEST_F(KeyModeWithOutputHeld, AnInterruptedWriteIsRetried) {
  readUntilViews(1);
  ASSERT_TRUE(keyModeSoon());
  ASSERT_EQ(tcflow(terminal_, TCOOFF), 0);
  press(control(VEOF));  // the goal and the closing lines, which wait
  // The kernel tells which call the program is in; under an emulator, whose
  // calls are its own, a moment's wait stands in.
#ifdef ONDIVAR_EMULATED
  constexpr bool kCallsAreSeen = false;
#else
  constexpr bool kCallsAreSeen = true;
#endif
  const auto inWrite = [this] {
    const std::string call = testing::readFile("/proc/" + std::to_string(child_) + "/syscall");
    return call.starts_with(std::to_string(SYS_write) + " ");
  };
  for (int tries = 0; tries < 200 && !(kCallsAreSeen && inWrite()); ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  if (kCallsAreSeen) {
    EXPECT_TRUE(inWrite()) << "the program waits in its write";
  }
  for (int k = 0; k < 3; ++k) {
    kill(child_, SIGCONT);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_EQ(tcflow(terminal_, TCOON), 0);
  expectCleanEnd();
}

// Started in the background (`ondivar -f FILE &`) by a caller that ignores
// SIGTTOU, which would let it change the terminal from there: the terminal
// stays the foreground job's until `fg`, then key mode holds.
class StartedInTheBackground : public OnATerminal {
 protected:
  void runInTheTerminal() override {
    actAsShellFor(
        "plateau.txt", [] { signal(SIGTTOU, SIG_IGN); }, Start::Background);
  }
};

TEST_F(StartedInTheBackground, LeavesTheTerminalAloneUntilBroughtToTheForeground) {
  readUntilViews(1);
  ASSERT_EQ(views(), 1u);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  expectSameSettings(now(), before_);
  kill(child_, SIGUSR1);  // fg
  EXPECT_TRUE(keyModeSoon());
  readUntilViews(2);
  press("x");
  readUntilViews(3);
  EXPECT_EQ(pictures(), 3u) << "one key, one position";
  EXPECT_NE(screen_.find(testing::statusAt(2, 117) + ","), std::string::npos);
  press(control(VEOF));
  expectNormalEnd();
}

// Every signal whose default action ends the process, sent in the replay:
// the run ends by that very signal, the terminal as found.
class EndingSignal : public OnATerminal, public ::testing::WithParamInterface<int> {
 protected:
  void runInTheTerminal() override {
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT's core stays unwritten
    execBoard("plateau.txt");
  }
};

TEST_P(EndingSignal, EndsTheRunByThatSignalWithTheTerminalAsFound) {
#ifdef ONDIVAR_EMULATED
  if (GetParam() == SIGRTMAX) GTEST_SKIP() << "the emulator keeps the last real-time signal";
#endif
  readUntilViews(1);
  press("x");
  readUntilViews(2);
  ASSERT_TRUE(inKeyMode());
  kill(child_, GetParam());
  expectEndBySignal(GetParam());
}

// A signal's name for a test's name: its abbreviation, or its place in the
// real-time range, which has none.
std::string signalName(int signal) {
  if (signal >= SIGRTMIN && signal <= SIGRTMAX) {
    if (signal == SIGRTMAX) return "RTMAX";
    return signal == SIGRTMIN ? "RTMIN" : "RTMIN_" + std::to_string(signal - SIGRTMIN);
  }
  return sigabbrev_np(signal);
}

// The usual ones, those that a list typed by hand would miss, and the
// real-time range by its ends and its middle.
INSTANTIATE_TEST_SUITE_P(Signals, EndingSignal,
                         ::testing::Values(SIGHUP, SIGINT, SIGQUIT, SIGTERM, SIGALRM, SIGUSR1,
                                           SIGPROF, SIGIO, SIGPWR, SIGSYS, SIGTRAP, SIGSTKFLT,
                                           SIGRTMIN, (SIGRTMIN + SIGRTMAX) / 2, SIGRTMAX),
                         [](const auto& info) { return signalName(info.param); });

// The terminal hung up (its window closed) while the viewer waits for a
// key, SIGHUP ignored (as under nohup) or blocked: the program ends at
// once, as at the end of input, and spins on nothing.
class HungUpTerminal : public ::testing::TestWithParam<const char*> {};

TEST_P(HungUpTerminal, EndsTheProgram) {
  const std::string how = GetParam();
  int master = -1;
  const pid_t child = testing::forkWithTerminal(master);
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("TERM", "xterm", 1);
    if (how == "ignored") signal(SIGHUP, SIG_IGN);
    if (how == "blocked") {
      sigset_t hangup;
      sigemptyset(&hangup);
      sigaddset(&hangup, SIGHUP);
      sigprocmask(SIG_BLOCK, &hangup, nullptr);
    }
    execBoard("plateau.txt");
  }
  std::string screen;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (screen.find(testing::statusAt(1, 117)) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    pollfd ready{master, POLLIN, 0};
    char buffer[4096];
    if (poll(&ready, 1, 50) > 0) {
      const ssize_t got = read(master, buffer, sizeof buffer);
      if (got > 0) screen.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ASSERT_NE(screen.find(testing::statusAt(1, 117)), std::string::npos) << "the first view";
  close(master);  // the window closes
  int status = 0;
  rusage used{};
  pid_t ended = 0;
  for (int tries = 0; tries < 300 && ended == 0; ++tries) {
    ended = wait4(child, &status, WNOHANG, &used);
    if (ended == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  if (ended != child) testing::endSession(child);
  ASSERT_EQ(ended, child) << "still running three seconds after the hangup";
  EXPECT_TRUE(WIFEXITED(status)) << "ended by its own exit, SIGHUP being " << how;
  const double cpu = static_cast<double>(used.ru_utime.tv_sec + used.ru_stime.tv_sec) +
                     static_cast<double>(used.ru_utime.tv_usec + used.ru_stime.tv_usec) / 1e6;
  EXPECT_LT(cpu, 1.0) << "seconds of processor time in all";
}

INSTANTIATE_TEST_SUITE_P(Sighup, HungUpTerminal, ::testing::Values("ignored", "blocked"));

// Standard output a file while the keys would come from the terminal: no
// key is read and the terminal is left alone; the whole run is written at
// once, as with no input at all, and what was typed stays for the shell.
class OutputToAFile : public OnATerminal {
 protected:
  // Made before SetUp forks, so that the program and the test share the path.
  OutputToAFile() { outPath_ = (scratch_.path() / "out").string(); }

  void runInTheTerminal() override {
    const int file = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(file, STDOUT_FILENO);
    execBoard("plateau.txt");
  }
  static const std::string& outPath() { return outPath_; }

  testing::ScratchDir scratch_;
  static inline std::string outPath_;
};

TEST_F(OutputToAFile, EndsWithoutAnyKeyAndLeavesTheTerminalAlone) {
  press("typed ahead\n");
  expectNormalEnd();
  EXPECT_FALSE(inKeyMode());
  const std::string out = testing::readFile(outPath());
  EXPECT_EQ(countOf(out, kPrompt), 117u) << "one prompt per position in the file";
  EXPECT_TRUE(testing::sameText(testing::maskTime(out), testing::plainRunOutput("plateau.txt")))
      << "the file as with no input";
  EXPECT_EQ(unreadInput(), "typed ahead\n");
}

// A continue that lands just as the last key is taken, while the replay
// leaves key mode, must not bring key mode back after it. Many quick runs
// on a solved start, the signal sent a little later each time.
enum class Late { Continue, ContinueFlood, StopAndContinue };

// The status of the one view of a solved start, after which a key is wanted.
const std::string kSolvedView = "Deja resolu!";

bool lateSignalLeavesTheTerminalAsFound(Late kind, std::chrono::microseconds delay) {
  int master = -1;
  termios before{};
  const pid_t child = testing::forkWithTerminal(master, nullptr, &before);
  if (child < 0) return false;
  if (child == 0) {
    // In the sanitizer build, the leak check at the end stops the process's
    // threads under ptrace, which these very signals upset; the other tests
    // look for leaks.
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
    unsetenv("TERM");  // the scrolling form, whose status tells when a key is wanted
    if (kind != Late::StopAndContinue) execBoard("solved.txt");
    actAsShellFor("solved.txt");
  }
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  std::string screen;
  const auto readSome = [&](int milliseconds) {
    pollfd ready{master, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return;
    char buffer[4096];
    const ssize_t got = read(master, buffer, sizeof buffer);
    if (got > 0) screen.append(buffer, static_cast<std::size_t>(got));
  };
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (screen.find(kSolvedView) == std::string::npos &&
         std::chrono::steady_clock::now() < deadline)
    readSome(50);
  int status = -1;
  const char key = 'x';
  const bool pressed = write(master, &key, 1) == 1;
  std::this_thread::sleep_for(delay);
  if (kind == Late::Continue) {
    kill(child, SIGCONT);
  } else if (kind == Late::ContinueFlood) {
    int flooded = 0;
    while (waitpid(child, &flooded, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline)
      kill(child, SIGCONT);
    if (WIFEXITED(flooded)) status = flooded;
  } else {
    const char stop = static_cast<char>(before.c_cc[VSUSP]);
    if (write(master, &stop, 1) != 1) return false;
  }
  std::size_t resumed = 0;
  std::size_t keys = 1;
  while (std::chrono::steady_clock::now() < deadline) {
    readSome(5);
    if (countOf(screen, "[stopped]") > resumed) {
      ++resumed;
      kill(child, SIGUSR1);  // fg
    }
    // A Ctrl-Z before the key was read discards it, as every stop key
    // discards what was typed ahead; the view after fg asks again.
    if (countOf(screen, kSolvedView) > keys && write(master, &key, 1) == 1) ++keys;
    if (status >= 0 || waitpid(child, &status, WNOHANG) == child) break;
  }
  if (status < 0) testing::endSession(child);
  termios after{};
  tcgetattr(terminal, &after);
  close(terminal);
  close(master);
  return pressed && WIFEXITED(status) && WEXITSTATUS(status) == 0 &&
         after.c_lflag == before.c_lflag && after.c_cc[VMIN] == before.c_cc[VMIN];
}

// Runs of `kind` that left the terminal changed, of `runs`; each signal
// but the flood comes a microsecond later than the run before.
std::size_t runsThatChangeTheTerminal(Late kind, int runs) {
  std::size_t changed = 0;
  for (int run = 0; run < runs; ++run) {
    const auto delay = std::chrono::microseconds(kind == Late::ContinueFlood ? 0 : run);
    if (!lateSignalLeavesTheTerminalAsFound(kind, delay)) ++changed;
  }
  return changed;
}

TEST(LateSignal, ContinueAsTheLastKeyIsTakenLeavesTheTerminalAsFound) {
  EXPECT_EQ(runsThatChangeTheTerminal(Late::Continue, 200), 0u) << "of 200 runs";
}

TEST(LateSignal, FloodOfContinuesAsTheReplayEndsLeavesTheTerminalAsFound) {
#ifdef ONDIVAR_EMULATED
  GTEST_SKIP() << "a flood of signals at an emulator tests the emulator's own signal queue";
#endif
  EXPECT_EQ(runsThatChangeTheTerminal(Late::ContinueFlood, 50), 0u) << "of 50 runs";
}

TEST(LateSignal, StopAndForegroundAsTheLastKeyIsTakenLeaveTheTerminalAsFound) {
  EXPECT_EQ(runsThatChangeTheTerminal(Late::StopAndContinue, 200), 0u) << "of 200 runs";
}

// As key mode ends, the stop signals get their caller's dispositions back
// before the terminal gets its settings: a stop landing in between would
// stop the process, and with it the shell, in key mode, unless it is held
// back until the settings are back. The program runs traced, so that the
// stop lands exactly there: sent as the call that puts SIGTSTP's default
// back returns; the terminal is looked at as the signal is delivered.
TEST(KeyModeEnd, AStopAsTheStopSignalIsPutBackWaitsForTheSettings) {
#ifdef ONDIVAR_EMULATED
  GTEST_SKIP() << "an emulator makes the program's signal calls its own way";
#endif
  int master = -1;
  termios before{};
  const pid_t child = testing::forkWithTerminal(master, nullptr, &before);
  ASSERT_GE(child, 0);
  if (child == 0) {
    setenv("ASAN_OPTIONS", "detect_leaks=0", 1);  // the leak check would trace it too
    unsetenv("TERM");  // the scrolling form, whose status tells when a key is wanted
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execBoard("solved.txt");
  }
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY);
  ASSERT_GE(terminal, 0);
  std::string screen;
  bool options = false;
  bool keySent = false;
  bool restoring = false;  // in the call that puts SIGTSTP's default back
  bool stopSent = false;
  bool stopDelivered = false;
  termios atDelivery{};
  int status = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    const pid_t stopped = waitpid(child, &status, WNOHANG);
    if (stopped == 0) {
      // Running, or waiting for its key.
      pollfd ready{master, POLLIN, 0};
      if (poll(&ready, 1, 5) > 0) {
        char buffer[4096];
        const ssize_t got = read(master, buffer, sizeof buffer);
        if (got > 0) screen.append(buffer, static_cast<std::size_t>(got));
      }
      if (!keySent && screen.find(kSolvedView) != std::string::npos)
        keySent = write(master, "x", 1) == 1;
      continue;
    }
    if (stopped != child || !WIFSTOPPED(status)) break;
    int deliver = 0;
    if (!options) {
      // Stopped by its exec.
      ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL);
      options = true;
    } else if (WSTOPSIG(status) == (SIGTRAP | 0x80)) {
      __ptrace_syscall_info call{};
      // The address and data of a request go through ptrace's variadic
      // list as words.
      ptrace(PTRACE_GET_SYSCALL_INFO, child, std::uintptr_t{sizeof call}, &call);
      if (call.op == PTRACE_SYSCALL_INFO_ENTRY) {
        restoring = false;
        if (!stopSent && call.entry.nr == SYS_rt_sigaction && call.entry.args[0] == SIGTSTP &&
            call.entry.args[1] != 0) {
          errno = 0;
          const long handler = ptrace(PTRACE_PEEKDATA, child,
                                      static_cast<std::uintptr_t>(call.entry.args[1]), nullptr);
          restoring = errno == 0 && handler == 0;  // SIG_DFL
        }
      } else if (call.op == PTRACE_SYSCALL_INFO_EXIT && restoring) {
        stopSent = kill(child, SIGTSTP) == 0;
        restoring = false;
      }
    } else if (WSTOPSIG(status) == SIGTSTP && stopSent) {
      stopDelivered = true;
      tcgetattr(terminal, &atDelivery);
      // Not passed on: a stop of this orphaned session would be dropped.
    } else {
      deliver = WSTOPSIG(status);
    }
    ptrace(PTRACE_SYSCALL, child, nullptr, static_cast<std::uintptr_t>(deliver));
  }
  if (!WIFEXITED(status)) testing::endSession(child);
  close(terminal);
  close(master);
  ASSERT_TRUE(stopSent) << "the disposition was never put back; the screen:\n" << screen;
  ASSERT_TRUE(stopDelivered);
  EXPECT_EQ(atDelivery.c_lflag, before.c_lflag) << "the stop came while key mode held";
  EXPECT_EQ(atDelivery.c_cc[VMIN], before.c_cc[VMIN]);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace
}  // namespace ondivar
