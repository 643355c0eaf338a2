// The wait that a descriptor set non-blocking by someone else needs.
#pragma once

namespace ondivar {

// After a read or a write on `fd` that failed with EAGAIN or EWOULDBLOCK,
// waits until `fd` is ready for `events` (POLLIN or POLLOUT), as long as
// it takes. Answers false when the wait itself failed; an interrupted
// wait answers true, for the caller to try again.
bool waitUntilReady(int fd, short events);

}  // namespace ondivar
