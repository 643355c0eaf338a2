/*
 * Ends the process from inside the failing allocation, through a new-handler that finds the output
 * in a file-level pointer because such handlers take no arguments.
 */
#include "app/memory_exhaustion.h"

#include <unistd.h>

#include <new>

#include "app/failure_report.h"
#include "console/key_mode.h"
#include "console/output.h"

namespace ondivar {

namespace {

Output* runOutput = nullptr;

}  // namespace

void endRunOnExhaustedMemory(Output& out) {
  runOutput = &out;
  std::set_new_handler(endForExhaustedMemory);
}

void endForExhaustedMemory() {
  putTerminalBack();
  // With no output registered, 0 selects the memory line.
  const int refused = runOutput != nullptr ? runOutput->flushBeforeExit() : 0;
  if (refused != 0) {
    reportOutputFailure(OutputFailure{refused});
  } else {
    reportMemoryExhausted();
  }
  // Skips destructors and atexit handlers, so the flush must come first.
  _exit(kFailureStatus);
}

}  // namespace ondivar
