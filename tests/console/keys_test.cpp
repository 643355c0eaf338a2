// Keys through the real program: one byte per position from any input, and
// on a terminal one key press per position, without echo.
#include "console/keys.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

#include "support/captured_console.h"
#include "support/program_run.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::countOf;
using testing::examplePath;

const std::string kPrompt = "Appuyez sur une touche pour continuer...";
const std::string kFrame = "===============";

TEST(KeyInput, TakesOneByteAtATimeUntilTheEnd) {
  testing::CapturedConsole console("ab");
  EXPECT_TRUE(console.keys.takeKey());
  EXPECT_EQ(console.unreadKeys(), "b");
  EXPECT_TRUE(console.keys.takeKey());
  EXPECT_FALSE(console.keys.takeKey());
  EXPECT_FALSE(console.keys.takeKey()) << "the end stays the end";
}

TEST(KeyInput, ReadErrorEndsTheInput) {
  KeyInput closed(-1);
  EXPECT_FALSE(closed.takeKey());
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

// ondivar on a pseudo-terminal with the usual settings of an interactive
// shell: line editing, echo, the interrupt keys.
class OnATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    child_ = forkpty(&master_, nullptr, nullptr, nullptr);
    ASSERT_GE(child_, 0);
    if (child_ == 0) runInTheTerminal();
    // Held open so that the settings can still be read once the program ends.
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    ASSERT_GE(terminal_, 0);
    ASSERT_EQ(tcgetattr(terminal_, &before_), 0);
  }

  // In the child that leads the terminal's session: ondivar itself, or, under
  // job control, a minimal shell that runs it (see JobControl).
  virtual void runInTheTerminal() { execExample(); }

  [[noreturn]] static void execExample() {
    const std::string path = examplePath("plateau.txt");
    execl(ONDIVAR_BINARY, ONDIVAR_BINARY, "-f", path.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }

  void TearDown() override {
    if (child_ > 0 && status_ < 0) {
      kill(child_, SIGKILL);
      waitpid(child_, nullptr, 0);
    }
    close(terminal_);
    close(master_);
  }

  void press(const std::string& keys) {
    ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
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

  bool readSome(int milliseconds) {
    pollfd ready{master_, POLLIN, 0};
    if (poll(&ready, 1, milliseconds) <= 0) return false;
    char buffer[4096];
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return false;
    screen_.append(buffer, static_cast<std::size_t>(got));
    return true;
  }

  // Waits for the program's end, ten seconds at most; answers its raw wait
  // status, or -1.
  int waitForEnd() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (status_ < 0 && std::chrono::steady_clock::now() < deadline) {
      readSome(50);
      int status = 0;
      if (waitpid(child_, &status, WNOHANG) == child_) status_ = status;
    }
    while (readSome(50)) {
    }
    return status_;
  }

  termios now() const {
    termios settings{};
    tcgetattr(terminal_, &settings);
    return settings;
  }

  static void expectSameSettings(const termios& a, const termios& b) {
    EXPECT_EQ(a.c_iflag, b.c_iflag);
    EXPECT_EQ(a.c_oflag, b.c_oflag);
    EXPECT_EQ(a.c_cflag, b.c_cflag);
    EXPECT_EQ(a.c_lflag, b.c_lflag);
    for (int k = 0; k < NCCS; ++k)
      EXPECT_EQ(a.c_cc[k], b.c_cc[k]) << "control character " << k;
  }

  void readUntilPrompts(std::size_t count) {
    readUntil([count](const std::string& screen) { return countOf(screen, kPrompt) == count; });
  }

  std::size_t prompts() const { return countOf(screen_, kPrompt); }
  std::size_t pictures() const { return countOf(screen_, kFrame) / 2; }

  int master_ = -1;
  int terminal_ = -1;
  pid_t child_ = -1;
  int status_ = -1;
  termios before_{};
  std::string screen_;
};

TEST_F(OnATerminal, EachKeyPressShowsOnePositionWithoutEcho) {
  readUntilPrompts(1);
  ASSERT_EQ(prompts(), 1u);
  EXPECT_EQ(pictures(), 0u) << "the first position waits for a key";
  const termios keyMode = now();
  EXPECT_EQ(keyMode.c_lflag & (ICANON | ECHO), 0u);
  EXPECT_NE(keyMode.c_lflag & ISIG, 0u) << "the interrupt keys keep working";

  press("x");  // no Enter
  readUntilPrompts(2);
  EXPECT_EQ(prompts(), 2u);
  EXPECT_EQ(pictures(), 1u);
  EXPECT_EQ(screen_.find('x'), std::string::npos) << "the key is not echoed";

  press(std::string(1, static_cast<char>(before_.c_cc[VEOF])));  // Ctrl-D: the rest at once
  const int status = waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(prompts(), 117u);
  EXPECT_EQ(pictures(), 117u);
  EXPECT_NE(screen_.find("Quelle fin!"), std::string::npos);
  expectSameSettings(now(), before_);
}

TEST_F(OnATerminal, InterruptInTheReplayPutsTheTerminalBack) {
  readUntilPrompts(1);
  press("ab");
  readUntilPrompts(3);
  ASSERT_EQ(prompts(), 3u);
  press(std::string(1, static_cast<char>(before_.c_cc[VINTR])));  // Ctrl-C
  const int status = waitForEnd();
  ASSERT_TRUE(WIFSIGNALED(status)) << "ended by the interrupt, as a shell expects";
  EXPECT_EQ(WTERMSIG(status), SIGINT);
  EXPECT_EQ(screen_.find("Quelle fin!"), std::string::npos);
  expectSameSettings(now(), before_);
}

// A process stopped by Ctrl-Z in a session without a shell would not stop
// (its process group is orphaned), so here the session leader acts as a
// shell: it runs ondivar in a process group of its own in the foreground,
// takes the terminal back and writes "[stopped]" when ondivar stops, and on
// SIGUSR1 gives the terminal back and continues it, as `fg` does. It ends
// with ondivar's exit status.
class JobControl : public OnATerminal {
 protected:
  void runInTheTerminal() override {
    signal(SIGTTOU, SIG_IGN);  // a shell may take the terminal back from the background
    sigset_t resume;
    sigemptyset(&resume);
    sigaddset(&resume, SIGUSR1);
    sigprocmask(SIG_BLOCK, &resume, nullptr);
    const pid_t job = fork();
    if (job == 0) {
      setpgid(0, 0);
      signal(SIGTTOU, SIG_DFL);
      sigprocmask(SIG_UNBLOCK, &resume, nullptr);
      execExample();
    }
    setpgid(job, job);
    tcsetpgrp(STDIN_FILENO, job);
    for (;;) {
      int status = 0;
      if (waitpid(job, &status, WUNTRACED) != job) _exit(126);
      if (!WIFSTOPPED(status)) _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 125);
      tcsetpgrp(STDIN_FILENO, getpgrp());
      const char stopped[] = "[stopped]";
      if (write(STDOUT_FILENO, stopped, sizeof stopped - 1) < 0) _exit(124);
      int signal = 0;
      sigwait(&resume, &signal);
      tcsetpgrp(STDIN_FILENO, job);
      kill(-job, SIGCONT);
    }
  }
};

TEST_F(JobControl, StoppedReplayPutsTheTerminalBackUntilItContinues) {
  readUntilPrompts(1);
  press("x");
  readUntilPrompts(2);
  press(std::string(1, static_cast<char>(before_.c_cc[VSUSP])));  // Ctrl-Z
  readUntil([](const std::string& screen) { return screen.ends_with("[stopped]"); });
  ASSERT_TRUE(screen_.ends_with("[stopped]"));
  expectSameSettings(now(), before_);

  kill(child_, SIGUSR1);  // fg
  for (int tries = 0; tries < 100 && (now().c_lflag & ICANON) != 0; ++tries)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_EQ(now().c_lflag & (ICANON | ECHO), 0u) << "key mode again";
  press("y");
  readUntilPrompts(3);
  EXPECT_EQ(pictures(), 2u);

  press(std::string(1, static_cast<char>(before_.c_cc[VEOF])));
  const int status = waitForEnd();
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(prompts(), 117u);
  expectSameSettings(now(), before_);
}

}  // namespace
}  // namespace ondivar
