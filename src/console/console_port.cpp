/*
 * Binds each console operation to the real system call or terminal helper, passing results and
 * errno through unchanged.
 */
#include "console/console_port.h"

#include <poll.h>
#include <unistd.h>

namespace ondivar {

// Built on the first call and shared afterwards, so the reference stays valid until static
// destruction.
const ConsolePort& systemConsole() {
  static const ConsolePort port{
      .read = [](int fd, unsigned char& byte) { return ::read(fd, &byte, 1); },
      .poll =
          [](int fd, short events, int timeout, short& seen) {
            pollfd wanted{fd, events, 0};
            const int ready = ::poll(&wanted, 1, timeout);
            // A timeout stores 0 here; a plain assignment leaves errno intact for the caller.
            seen = wanted.revents;
            return ready;
          },
      .pollWithMask =
          [](int fd, const sigset_t& mask, short& seen) {
            pollfd wanted{fd, POLLIN, 0};
            // The mask is swapped in atomically with the wait, so a signal blocked until now still
            // interrupts it.
            const int ready = ::ppoll(&wanted, 1, nullptr, &mask);
            seen = wanted.revents;
            return ready;
          },
      .write = [](int fd, const char* bytes, std::size_t size) { return ::write(fd, bytes, size); },
      .drain = waitUntilSent,
      .windowSize = windowSize,
  };
  return port;
}

}  // namespace ondivar
