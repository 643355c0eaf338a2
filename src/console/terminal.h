// What a terminal can do, by the conventions of terminal programs.
#pragma once

namespace ondivar {

// A terminal window's size in character cells; 0 by 0 where it is not
// known.
struct WindowSize {
  int rows = 0;
  int columns = 0;
};

// The size of the window of the terminal at `fd`.
WindowSize windowSize(int fd);

// Whether the terminal that TERM names takes control sequences at all
// (cursor movement and the like): not when TERM is unset, empty or
// "dumb". Null stands for unset.
bool takesControlSequences(const char* term);

// Whether it takes attribute sequences too: not where it takes no control
// sequence, nor when NO_COLOR is set to anything but the empty text.
bool takesAttributes(const char* noColor, const char* term);

// Waits until the terminal at `fd` has sent everything written to it, as
// a slow line takes its time to; only where the process is in the
// terminal's foreground, since a background job that asked would be
// stopped. Nothing for what is not a terminal.
void waitUntilSent(int fd);

}  // namespace ondivar
