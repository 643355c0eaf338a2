// Preloaded into the real program by a viewer test: each call of tcdrain
// is told, as the byte 'd', to the descriptor in ONDIVAR_DRAIN_REPORT_FD,
// then made. A pseudo-terminal sends at once, so only the calls show
// that the viewer waits for a slow line.
#include <dlfcn.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>

extern "C" int tcdrain(int fd) {
  using Drain = int (*)(int);
  static const Drain next = reinterpret_cast<Drain>(dlsym(RTLD_NEXT, "tcdrain"));
  if (const char* report = std::getenv("ONDIVAR_DRAIN_REPORT_FD")) {
    const char told = 'd';
    if (write(std::atoi(report), &told, 1) != 1) std::abort();
  }
  return next != nullptr ? next(fd) : 0;
}
