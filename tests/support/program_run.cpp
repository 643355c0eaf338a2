/*
 * Starts the program under test in a child process and turns its output and its end into values
 * that a test can compare. The words to run come from commandLine, and the functions that fork
 * build them beforehand, so the child has little left to do but set its streams, run `prepare` and
 * exec. Runs that end by themselves collect their output from files in a ScratchDir or from a
 * pseudo-terminal. RunningProgram holds the write end of a pipe instead, so its program sees the
 * end of its input after closeInput or wait, not before.
 */
#include "support/program_run.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "support/pseudo_terminal.h"

namespace ondivar::testing {

ScratchDir::ScratchDir() {
  // mkdtemp puts the chosen letters over the six X's in place, so the pattern must be a writable
  // string and holds the real path afterwards.
  std::string pattern = (std::filesystem::temp_directory_path() / "ondivar-test-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchDir::~ScratchDir() {
  // The overload with an error code doesn't throw when removal fails; an exception leaving a
  // destructor would end the whole test program.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path ScratchDir::write(const std::string& name, const std::string& content) const {
  std::filesystem::path file = path_ / name;
  // The unnamed stream dies at the end of this statement, which flushes and closes the file before
  // its path is handed out.
  std::ofstream(file, std::ios::binary) << content;
  return file;
}

std::string examplePath(const std::string& name) {
  return std::string(ONDIVAR_EXAMPLES) + "/" + name;
}

namespace {

// The time line's form: whole milliseconds over 1000 with at most six
// digits, without trailing zeros, so at most three decimals.
bool isTimeFigure(std::string_view figure) {
  const std::size_t point = figure.find('.');
  const std::string_view whole = figure.substr(0, point);
  const auto digits = [](std::string_view text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
  };
  // "0" and "12" pass as whole parts; "012", "1234567" and the empty one of ".5" don't.
  if (!digits(whole) || whole.size() > 6 || (whole.size() > 1 && whole[0] == '0')) return false;
  if (point == std::string_view::npos) return true;
  const std::string_view decimals = figure.substr(point + 1);
  // "1.5" passes, while "1.", "1.50" and "1.2345" fail. The test for digits comes first because
  // back() needs a non-empty text.
  return digits(decimals) && decimals.size() <= 3 && decimals.back() != '0';
}

}  // namespace

std::string maskTime(const std::string& output) {
  // Only a figure of the time line's form is masked; any other form stays,
  // and the comparison that follows fails on it.
  std::string masked;
  std::size_t start = 0;
  while (start < output.size()) {
    std::size_t end = output.find('\n', start);
    // The line keeps its newline. A last line without one can't end in " s\n", so it is copied as
    // it is.
    end = end == std::string::npos ? output.size() : end + 1;
    std::string_view line(output.data() + start, end - start);
    // The first line of the output is never masked. Of "0.25 s\n", the first four characters go to
    // isTimeFigure.
    const bool timeLine = start > 0 && line.size() > 3 && line.ends_with(" s\n") &&
                          isTimeFigure(line.substr(0, line.size() - 3));
    masked += timeLine ? std::string_view("<time> s\n") : line;
    start = end;
  }
  return masked;
}

// A file that can't be opened reads as empty, so outputSoFar also works before the child has
// created its output file.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

namespace {

// The program's own words, after the emulator's in a cross build.
std::vector<std::string> commandLine(const std::vector<std::string>& args) {
  std::vector<std::string> words;
  // The emulator setting is split at white space; with no word in it, the binary itself comes
  // first.
  std::istringstream emulator(ONDIVAR_EMULATOR);
  for (std::string word; emulator >> word;)
    words.push_back(word);
  words.push_back(ONDIVAR_BINARY);
  words.insert(words.end(), args.begin(), args.end());
  return words;
}

// The argument pointers lead into the strings of this copy, which must live until the exec.
[[noreturn]] void execWords(std::vector<std::string> words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (auto& word : words)
    argv.push_back(word.data());
  argv.push_back(nullptr);
  // execvp returns only when it fails. _exit then skips the exit handlers and the buffered output
  // that the child inherited from the test process.
  execvp(argv[0], argv.data());
  _exit(127);
}

// Replaces the current process with ondivar; `in`, `out` and `err` become its
// standard streams, then `prepare` runs.
[[noreturn]] void execOndivar(std::vector<std::string> words, int in, int out, int err,
                              const std::function<void()>& prepare = {}) {
  if (in < 0 || out < 0 || err < 0) _exit(127);
  dup2(in, STDIN_FILENO);
  dup2(out, STDOUT_FILENO);
  dup2(err, STDERR_FILENO);
  // Comes after the dup2 calls, so that `prepare` can still replace or close a standard stream.
  if (prepare) prepare();
  execWords(std::move(words));
}

int exitStatusOf(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : -1; }

}  // namespace

void execProgram(const std::vector<std::string>& args) { execWords(commandLine(args)); }

pid_t startOndivar(const std::vector<std::string>& args, const std::function<void()>& prepare) {
  const auto words = commandLine(args);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    if (prepare) prepare();
    execWords(words);
  }
  return child;
}

ProgramRun runOndivar(const std::vector<std::string>& args, const std::string& input,
                      const std::function<void()>& prepare) {
  // Files rather than pipes for all three streams: nothing can fill up and
  // block either side, however much the program writes.
  const ScratchDir scratch;
  const auto inputPath = scratch.write("stdin", input);
  const auto outPath = scratch.path() / "stdout";
  const auto errPath = scratch.path() / "stderr";

  const auto words = commandLine(args);
  const pid_t child = fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    // The files are opened in the child, so the parent has no descriptors to close; a failed open
    // arrives as -1 and ends the child with 127.
    execOndivar(words, open(inputPath.c_str(), O_RDONLY),
                open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600),
                open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), prepare);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // Both files are read after the child has ended and before `scratch` removes the folder on
  // return.
  return {readFile(outPath), readFile(errPath), exitStatusOf(status),
          WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

// scratch_ is declared before outPath_, so the folder exists by the time its path is used here.
RunningProgram::RunningProgram(const std::vector<std::string>& args)
    : outPath_(scratch_.path() / "stdout") {
  int input[2];
  if (pipe(input) != 0) throw std::runtime_error("pipe failed");
  const auto words = commandLine(args);
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    // If the child kept its copy of the write end, it would hold its own input open and never see
    // the end of it.
    close(input[1]);
    const int out = open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    execOndivar(words, input[0], out, out);
  }
  close(input[0]);
  inputFd_ = input[1];
}

RunningProgram::~RunningProgram() {
  // wait() sets pid_ to -1, so a program already waited for isn't waited for twice. The folder
  // goes only after this body, once the program has ended.
  if (pid_ > 0) wait();
}

void RunningProgram::writeInput(const std::string& text) {
  // A partial write counts as a failure too, and so does writing after closeInput, when the
  // descriptor is -1.
  if (::write(inputFd_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("write to the program's input failed");
  }
}

void RunningProgram::closeInput() {
  if (inputFd_ >= 0) close(inputFd_);
  inputFd_ = -1;
}

std::string RunningProgram::outputSoFar() const { return readFile(outPath_); }

int RunningProgram::wait() {
  // Must come before waitpid: a program that reads to the end of its input would otherwise never
  // finish, and neither would the wait.
  closeInput();
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  return exitStatusOf(status);
}

ProgramRun runOndivarOnATerminal(const std::vector<std::string>& args,
                                 const std::function<void()>& prepare) {
  const auto words = commandLine(args);
  int master = -1;
  const pid_t child = forkWithTerminal(master);
  if (child < 0) throw std::runtime_error("no pseudo-terminal");
  if (child == 0) {
    if (prepare) prepare();
    execWords(words);
  }
  std::string screen;
  const int status =
      readUntilTheEnd(child, master, [&](std::string_view bytes) { screen.append(bytes); });
  // Closed only now, since closing the master hangs up the terminal for whatever still runs on it.
  close(master);
  // The terminal shows each "\n" as "\r\n"; without the "\r" the text compares with a run into a
  // file.
  std::erase(screen, '\r');
  // -1 means that the time ran out; it is no wait status, so the macros below must not take it
  // apart.
  if (status < 0) return {screen, "", -1, 0};
  return {screen, "", exitStatusOf(status), WIFSIGNALED(status) ? WTERMSIG(status) : 0};
}

std::string plainRunOutput(const std::string& name) {
  return maskTime(runOndivar({"-f", examplePath(name)}).out);
}

}  // namespace ondivar::testing
