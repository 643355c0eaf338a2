/*
 * Gathers output in a fixed buffer and sends it through a port, while error lines bypass that
 * buffer. append copies bytes in and flushes when it needs room; flush turns the errno answered by
 * flushBeforeExit into an exception. Once send meets a refusal, failed_ stays set and later
 * appends and flushes report EBADF without writing.
 */
#include "console/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace ondivar {

void Output::writeLine(std::string_view text) {
  append(text);
  append("\n");
}

void Output::append(std::string_view bytes) {
  if (failed_) throw OutputFailure{EBADF};
  while (!bytes.empty()) {
    // A full buffer is sent only when another byte needs room. With 4090 bytes used, a text of 10
    // puts in 6, sends 4096 and leaves 4 gathered.
    if (used_ == buffer_.size()) flush();
    const std::size_t size = std::min(bytes.size(), buffer_.size() - used_);
    std::memcpy(buffer_.data() + used_, bytes.data(), size);
    used_ += size;
    bytes.remove_prefix(size);
  }
}

bool Output::toTerminal() const { return isatty(fd_) != 0; }

void Output::flush() {
  if (const int refused = flushBeforeExit(); refused != 0) throw OutputFailure{refused};
}

int Output::flushBeforeExit() noexcept {
  if (failed_) return EBADF;
  const std::size_t size = used_;
  // Emptied before sending, so the bytes of a refused write are dropped.
  used_ = 0;
  return send(buffer_.data(), size);
}

// Answers 0 once everything is written, or the errno of the refusal.
int Output::send(const char* bytes, std::size_t size) noexcept {
  while (size != 0) {
    const ssize_t written = port_->write(fd_, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    // A write of 0 bytes sets no errno, so EIO stands for it and the loop ends.
    const int error = written < 0 ? errno : EIO;
    if (error == EINTR) continue;
    // A non-blocking descriptor whose reader is slow: wait for room.
    short seen = 0;
    if ((error == EAGAIN || error == EWOULDBLOCK) &&
        (port_->poll(fd_, POLLOUT, -1, seen) >= 0 || errno == EINTR))
      continue;
    failed_ = true;
    return error;
  }
  return 0;
}

ErrorLine& ErrorLine::operator<<(std::string_view text) {
  // One byte stays free for the line break, which leaves 255 for text.
  const std::size_t room = sizeof text_ - 1 - used_;
  const std::size_t size = text.size() < room ? text.size() : room;
  std::memcpy(text_ + used_, text.data(), size);
  used_ += size;
  return *this;
}

ErrorLine& ErrorLine::operator<<(int number) {
  char digits[16];
  const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
}

// Nothing is left to tell a failure of standard error to.
void ErrorLine::write() {
  text_[used_++] = '\n';
  [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, text_, used_);
}

}  // namespace ondivar
