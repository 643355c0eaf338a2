// Running the real ondivar binary, as a user or a script would.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace ondivar::testing {

struct ProgramRun {
  std::string out;  // everything written to standard output, byte for byte
  std::string err;  // everything written to standard error
  int exitStatus;   // the status the process ended with, or -1 if a signal ended it
  int signal = 0;   // the signal that ended it, or 0
};

// Runs ondivar with `args`, standard input read from `input`, and waits for
// it to end. `prepare`, when given, runs in the child just before the
// program starts, its standard streams already in place, to change them,
// its signal dispositions or its environment.
ProgramRun runOndivar(const std::vector<std::string>& args, const std::string& input = "",
                      const std::function<void()>& prepare = {});

// Runs ondivar with `args` on a new pseudo-terminal, as a person at a
// terminal would, and waits for it to end, ten seconds at most. Its `out`
// is what the terminal showed, line breaks as "\n"; nothing can be told
// apart from standard error there.
// `prepare`, when given, runs in the child just before the program starts.
ProgramRun runOndivarOnATerminal(const std::vector<std::string>& args,
                                 const std::function<void()>& prepare = {});

// A fresh folder under the system's temporary folder, removed with its
// contents at the end of its scope.
class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // Writes `content` to a file `name` in the folder; answers its path.
  std::filesystem::path write(const std::string& name, const std::string& content) const;

 private:
  std::filesystem::path path_;
};

// ondivar running with standard input on a pipe that the test holds open,
// and standard output to a file, so that a test can see what it wrote while
// it waits for input.
class RunningProgram {
 public:
  explicit RunningProgram(const std::vector<std::string>& args);
  ~RunningProgram();
  RunningProgram(const RunningProgram&) = delete;
  RunningProgram& operator=(const RunningProgram&) = delete;

  void writeInput(const std::string& text);
  void closeInput();
  std::string outputSoFar() const;
  // Closes standard input if still open and waits for the end; answers the exit status.
  int wait();

 private:
  ScratchDir scratch_;
  std::filesystem::path outPath_;
  int inputFd_ = -1;
  int pid_ = -1;
};

// Starts ondivar with `args` in a child process, which first runs `prepare`
// to set up its standard streams, signals or process group; answers the
// child's pid, for the caller to wait for.
pid_t startOndivar(const std::vector<std::string>& args, const std::function<void()>& prepare);

// Replaces the current process with ondivar and `args`, through the
// emulator in a cross build; the standard streams stay as they are.
[[noreturn]] void execProgram(const std::vector<std::string>& args);

// The full path of a board file of the examples folder.
std::string examplePath(const std::string& name);

// `output` with the figure of its time line replaced by "<time>": the one
// part of a run's output that changes from run to run. A figure that is
// not of the time line's form is left as it is.
std::string maskTime(const std::string& output);

// What the program writes on the example board `name`, standard input at
// its end, the time line masked: a fresh run to compare another run with.
std::string plainRunOutput(const std::string& name);

// The whole content of a file.
std::string readFile(const std::filesystem::path& path);

}  // namespace ondivar::testing
