// Showing a solution one position at a time.
#pragma once

#include <vector>

#include "board/board.h"
#include "board/board_reader.h"
#include "display/view_screen.h"
#include "display/view_words.h"

namespace ondivar {

class KeyInput;
class Output;

// Shows the positions of `path`, the start first and the goal last, with
// the keys of `keys` and the words of `words`.
//
// Into a file or a pipe: for each position the prompt, one key taken (any
// key; at the end of input nothing waits), then the framed picture.
//
// On a terminal the pictures have spaces for blanks, and show the piece
// that moved in reverse video where the terminal takes attributes. Where
// the keys come from a terminal too, the replay is the viewer (runViewer),
// on every terminal: in place where TERM names one that takes control
// sequences and the window holds the view, else each view printed under
// the last. Where the keys come from elsewhere, each prompt counts the
// positions and tells the move that the key shows.
//
// REQUIRES: `path` holds at least one position.
void replay(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys,
            Output& out, const ReplayWords& words);

// The viewer, with `keys` whole key presses from a terminal in key mode
// (key_mode.h) and `out` on a terminal: the start shown at once with its
// status line under it, then the keys step forward and back, jump, show
// help, or start play at the position shown (play.h), its pieces named by
// `letters`, those of the start; until a key leaves or the input ends.
// The keys typed while a view goes out are taken together.
// REQUIRES: `path` holds at least one position.
void runViewer(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys,
               Output& out, const ScreenSettings& settings);

}  // namespace ondivar
