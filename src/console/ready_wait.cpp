/*
 * Waits in poll, without a timeout; an error or hang-up also ends it.
 */
#include "console/ready_wait.h"

#include <poll.h>

#include <cerrno>

namespace ondivar {

bool waitUntilReady(int fd, short events) {
  pollfd ready{fd, events, 0};
  return poll(&ready, 1, -1) >= 0 || errno == EINTR;
}

}  // namespace ondivar
