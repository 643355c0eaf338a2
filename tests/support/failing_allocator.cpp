// Preloaded into the real program by the memory tests: every allocation
// (a call of the allocator, or a map of anonymous memory) from the Nth on
// fails (N from ONDIVAR_FAIL_ALLOCATION_FROM, counting from
// 0; unset, none fails). At a normal end it writes "<allocations> <live
// blocks>" to the descriptor in ONDIVAR_ALLOCATION_REPORT_FD, if set, so
// that a test can see how many allocations a run makes.
#include <sys/mman.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>

// glibc's own allocator, under the names it exports for such wrappers.
// NOLINTBEGIN(bugprone-reserved-identifier)
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* memory);
}
// NOLINTEND(bugprone-reserved-identifier)

namespace {

long failFrom = -1;
long allocations = 0;
long live = 0;
// Armed by the first call of any entry point, which may come before every
// constructor (the C++ runtime's own start-up allocates): counting starts
// with the process's very first allocation.
bool armed = false;

void arm();

bool refuse() {
  if (!armed) arm();
  if (failFrom >= 0 && allocations++ >= failFrom) {
    errno = ENOMEM;
    return true;
  }
  if (failFrom < 0) ++allocations;
  return false;
}

void* counted(void* memory) {
  if (memory != nullptr) ++live;
  return memory;
}

void report() {
  const char* fd = std::getenv("ONDIVAR_ALLOCATION_REPORT_FD");
  if (fd == nullptr) return;
  char line[64];
  const int size = std::snprintf(line, sizeof line, "%ld %ld\n", allocations, live);
  [[maybe_unused]] const ssize_t ignored =
      write(std::atoi(fd), line, static_cast<std::size_t>(size));
}

void arm() {
  armed = true;
  if (const char* from = std::getenv("ONDIVAR_FAIL_ALLOCATION_FROM")) failFrom = std::atol(from);
  std::atexit(report);
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) { return refuse() ? nullptr : counted(__libc_malloc(size)); }

void* calloc(std::size_t count, std::size_t size) {
  return refuse() ? nullptr : counted(__libc_calloc(count, size));
}

void* realloc(void* memory, std::size_t size) {
  if (refuse()) return nullptr;
  if (memory == nullptr) return counted(__libc_realloc(nullptr, size));
  return __libc_realloc(memory, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) {
  return refuse() ? nullptr : counted(__libc_memalign(alignment, size));
}

void* memalign(std::size_t alignment, std::size_t size) {
  return refuse() ? nullptr : counted(__libc_memalign(alignment, size));
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) {
  if (refuse()) return ENOMEM;
  *memory = counted(__libc_memalign(alignment, size));
  return *memory != nullptr ? 0 : ENOMEM;
}

// Only the program's own maps come here: the C library's allocator and the
// loader map memory through internal entry points.
void* mmap(void* address, std::size_t length, int protection, int flags, int fd, off_t offset) {
  if ((flags & MAP_ANONYMOUS) != 0 && refuse()) return MAP_FAILED;
  // NOLINTNEXTLINE(performance-no-int-to-ptr): the system call answers an address
  return reinterpret_cast<void*>(syscall(SYS_mmap, address, length, protection, flags, fd, offset));
}

void free(void* memory) {
  if (memory == nullptr) return;
  --live;
  __libc_free(memory);
}

}  // extern "C"
