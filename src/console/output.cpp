#include "console/output.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstring>

namespace ondivar {

namespace {

// Why a write failed, in the program's language.
std::string_view describeWriteError(int error) {
  switch (error) {
    case ENOSPC:
      return "plus de place sur le peripherique";
    case EDQUOT:
      return "quota d'espace disque depasse";
    case EBADF:
      return "la sortie standard est fermee";
    case EPIPE:
      return "le tube n'a plus de lecteur";
    case EIO:
      return "erreur d'entree-sortie";
    case EFBIG:
      return "fichier trop gros";
    case EACCES:
    case EPERM:
      return "ecriture refusee";
    case EINVAL:
      return "la sortie standard refuse l'ecriture";
    case ENXIO:
      return "peripherique absent";
    case ECONNRESET:
      return "connexion coupee";
    default:
      return {};
  }
}

// A line assembled in a fixed buffer and written to standard error in one
// call: it must go out when no memory is left at all.
class ErrorLine {
 public:
  ErrorLine& operator<<(std::string_view text) {
    const std::size_t room = sizeof text_ - 1 - used_;
    const std::size_t size = text.size() < room ? text.size() : room;
    std::memcpy(text_ + used_, text.data(), size);
    used_ += size;
    return *this;
  }
  ErrorLine& operator<<(int number) {
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
    return *this << std::string_view(digits, static_cast<std::size_t>(end - digits));
  }
  // Nothing is left to tell a failure of standard error to.
  void write() {
    text_[used_++] = '\n';
    [[maybe_unused]] const ssize_t ignored = ::write(STDERR_FILENO, text_, used_);
  }

 private:
  char text_[256];
  std::size_t used_ = 0;
};

}  // namespace

void Output::writeLine(std::string_view text) {
  append(text);
  append("\n");
}

void Output::append(std::string_view bytes) {
  if (failed_) throw OutputFailure{EBADF};
  while (!bytes.empty()) {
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
  used_ = 0;
  return send(buffer_.data(), size);
}

// Answers 0 once everything is written, or the errno of the refusal.
int Output::send(const char* bytes, std::size_t size) noexcept {
  while (size != 0) {
    const ssize_t written = ::write(fd_, bytes, size);
    if (written > 0) {
      bytes += written;
      size -= static_cast<std::size_t>(written);
      continue;
    }
    const int error = written < 0 ? errno : EIO;
    if (error == EINTR) continue;
    if (error == EAGAIN || error == EWOULDBLOCK) {
      // A non-blocking descriptor whose reader is slow: wait for room.
      pollfd ready{fd_, POLLOUT, 0};
      if (poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
    }
    failed_ = true;
    return error;
  }
  return 0;
}

void reportOutputFailure(const OutputFailure& failure) {
  ErrorLine line;
  line << "ondivar: ecriture impossible sur la sortie standard (";
  if (const std::string_view reason = describeWriteError(failure.error); !reason.empty()) {
    line << reason;
  } else {
    line << "erreur systeme " << failure.error;
  }
  line << ")";
  line.write();
}

void reportMemoryExhausted() {
  ErrorLine line;
  line << "ondivar: memoire insuffisante";
  line.write();
}

}  // namespace ondivar
