// Running ondivar as a job of an interactive shell, on the terminal that
// the calling process leads.
#pragma once

namespace ondivar::testing {

// Starts ondivar on `board` of the examples folder in place of this process.
[[noreturn]] void execBoard(const char* board);

// A process stopped by Ctrl-Z in a session without a shell would not stop
// (its process group is orphaned), so the terminal's session leader can act
// as a shell: it runs ondivar in a process group of its own in the
// foreground, takes the terminal back and writes "[stopped]" when ondivar
// stops, and on SIGUSR1 gives the terminal back and continues it, as `fg`
// does. It ends with ondivar's exit status. `prepareJob` runs in the job
// just before ondivar starts. A job started in the background, as with `&`,
// is brought to the foreground on the first SIGUSR1.
enum class Start { Foreground, Background };
[[noreturn]] void actAsShellFor(
    const char* board, void (*prepareJob)() = [] {}, Start start = Start::Foreground);

}  // namespace ondivar::testing
