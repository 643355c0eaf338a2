/*
 * Both memory files are read back with pread, which leaves the descriptors' offsets alone, so
 * looking at the output or the remaining keys midway through a run disturbs neither the next write
 * nor the next key read.
 */
#include "support/captured_console.h"

#include <sys/mman.h>
#include <unistd.h>

#include <stdexcept>

namespace ondivar::testing {

namespace {

int memoryFile(const char* name) {
  const int fd = memfd_create(name, MFD_CLOEXEC);
  if (fd < 0) throw std::runtime_error("memfd_create failed");
  return fd;
}

// The bytes of a file from `at` to its end; the descriptor's offset stays.
std::string readFrom(int fd, off_t at) {
  std::string text;
  char buffer[4096];
  for (;;) {
    const ssize_t got = pread(fd, buffer, sizeof buffer, at);
    if (got <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(got));
    at += got;
  }
}

}  // namespace

CapturedConsole::CapturedConsole(const std::string& keys)
    : outFd_(memoryFile("output")), keysFd_(memoryFile("keys")) {
  // Writing leaves the offset at the end; without the seek back to 0, the first read of a key
  // would meet the end of the file.
  if (write(keysFd_, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size()) ||
      lseek(keysFd_, 0, SEEK_SET) != 0) {
    throw std::runtime_error("could not prepare the keys");
  }
}

CapturedConsole::~CapturedConsole() {
  close(outFd_);
  close(keysFd_);
}

std::string CapturedConsole::text() {
  out.flush();
  return readFrom(outFd_, 0);
}

std::string CapturedConsole::sent() const { return readFrom(outFd_, 0); }

std::string CapturedConsole::unreadKeys() const {
  // The descriptor's own offset tells how many bytes have been taken.
  return readFrom(keysFd_, lseek(keysFd_, 0, SEEK_CUR));
}

}  // namespace ondivar::testing
