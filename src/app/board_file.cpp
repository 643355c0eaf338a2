#include "app/board_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <variant>

#include "app/board_messages.h"
#include "app/memory_exhaustion.h"
#include "board/board_reader.h"
#include "console/output.h"
#include "console/ready_wait.h"

namespace ondivar {

namespace {

// Closes the descriptor however the reading ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Hands the file's bytes to `reader` until it wants no more or the file
// ends; a read error (a folder, say) ends the input too, and its errno is
// the answer, 0 otherwise. A file that
// others may go on reading (a pipe, a terminal, a socket) is read one byte
// at a time, as a shell's `read` does, so that nothing after the twentieth
// letter is taken from them; a regular file is read in blocks, and its
// offset set back to just after the twentieth letter, for a next reader
// that shares it.
int feedReader(int fd, BoardReader& reader) {
  struct stat status {};
  const bool regular = fstat(fd, &status) == 0 && S_ISREG(status.st_mode);
  char buffer[4096];
  const std::size_t block = regular ? sizeof buffer : 1;
  while (!reader.done()) {
    const ssize_t got = ::read(fd, buffer, block);
    if (got > 0) {
      const std::size_t taken = reader.take({buffer, static_cast<std::size_t>(got)});
      if (const auto left = static_cast<off_t>(got) - static_cast<off_t>(taken); left > 0)
        lseek(fd, -left, SEEK_CUR);
      continue;
    }
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitUntilReady(fd, POLLIN))
      continue;
    return got < 0 ? errno : 0;
  }
  return 0;
}

// True when `fd` was opened on the very file that standard input reads
// (`/dev/stdin`, `/dev/fd/0`, or the file's own name): a new open file,
// whose offset would not move standard input's. Standard input open for
// writing only (`0>>FILE`) cannot be read: the file is read on its own.
bool isStandardInput(int fd) {
  struct stat file {};
  struct stat input {};
  const int inputFlags = fcntl(STDIN_FILENO, F_GETFL);
  return fd != STDIN_FILENO && inputFlags >= 0 && (inputFlags & O_ACCMODE) != O_WRONLY &&
         fstat(fd, &file) == 0 && fstat(STDIN_FILENO, &input) == 0 && file.st_dev == input.st_dev &&
         file.st_ino == input.st_ino;
}

}  // namespace

std::optional<int> readBoardFile(const char* path, Board& board, BoardLetters& letters,
                                 Output& out) {
  const FileDescriptor file(open(path, O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (file.get() < 0) {
    const int error = errno;
    if (error == ENOMEM) endForExhaustedMemory();
    out.writeLine(cannotOpenLine());
    if (out.toTerminal()) out.writeLine(cannotOpenPointer(path, error));
    return 1;
  }
  BoardReader reader;
  // Read through standard input itself, so that the keys of the replay, or
  // whoever reads it next, start right after the board.
  const int readError = feedReader(isStandardInput(file.get()) ? STDIN_FILENO : file.get(), reader);
  BoardReading reading = reader.result();
  if (const auto* fault = std::get_if<BoardFault>(&reading)) {
    out.writeLine(faultLine(*fault));
    // Where a person reads it, a second line points at the mistake.
    if (out.toTerminal()) {
      const bool failedRead = readError != 0 && fault->kind == BoardFaultKind::Incomplete;
      out.writeLine(failedRead ? readFailedPointer(path, readError) : faultPointer(path, *fault));
    }
    return faultStatus(*fault);
  }
  board = std::get<Board>(reading);
  letters = reader.letters();
  return std::nullopt;
}

}  // namespace ondivar
