#include "support/job_shell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "support/program_run.h"

namespace ondivar::testing {

void execBoard(const char* board) {
  const std::string path = examplePath(board);
  execProgram({"-f", path});
}

void actAsShellFor(const char* board, void (*prepareJob)(), Start start) {
  signal(SIGTTOU, SIG_IGN);  // a shell may take the terminal back from the background
  sigset_t resume;
  sigemptyset(&resume);
  sigaddset(&resume, SIGUSR1);
  sigprocmask(SIG_BLOCK, &resume, nullptr);
  const pid_t job = startOndivar({"-f", examplePath(board)}, [&] {
    // In the foreground before the program starts, as a shell's child makes
    // itself: the shell's own call below may come later.
    setpgid(0, 0);
    if (start == Start::Foreground) tcsetpgrp(STDIN_FILENO, getpid());
    signal(SIGTTOU, SIG_DFL);
    sigprocmask(SIG_UNBLOCK, &resume, nullptr);
    prepareJob();
  });
  setpgid(job, job);
  if (start == Start::Background) {
    int signal = 0;
    sigwait(&resume, &signal);
  }
  tcsetpgrp(STDIN_FILENO, job);
  if (start == Start::Background) kill(-job, SIGCONT);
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

}  // namespace ondivar::testing
