// Showing a solution one position at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/board_reader.h"
#include "display/piece_move.h"
#include "display/play.h"

namespace ondivar {

class KeyInput;
class Output;

// One position of a replay, as its words tell it.
struct ReplayStep {
  std::size_t position;   // from 1
  std::size_t positions;  // on the whole path, the start and the goal included
  // The move that led here, none at the start; after a step back, the move
  // from here to the next position, just undone.
  std::optional<PieceMove> move;
  bool steppedBack = false;
};

// What the line under the board says in play.
struct PlayStatus {
  std::uint32_t moves;                    // played since play began, less those undone
  std::optional<std::uint32_t> distance;  // the fewest moves from here to a goal
  std::uint32_t shortest;                 // the fewest from where play began
  PlayNote note;
  std::optional<PieceMove> hint;  // for PlayNote::Hint
  char hintLetter = 0;            // its piece's letter
  char named = 0;                 // the selected piece's letter where no highlight shows it, or 0
};

// The words of a replay, in the program's language; the replay places them.
struct ReplayWords {
  // Before each key, as files and pipes get it.
  std::string_view prompt;
  // The prompt on a terminal that scrolls, for the position that the key shows.
  std::string (*countedPrompt)(const ReplayStep& next);
  // The line under a picture in the viewer; a narrow window breaks it
  // after ", " or ". " where it can (phrase_rows.h).
  std::string (*status)(const ReplayStep& shown);
  // What the keys do, at the goal or before it: phrases two blanks apart.
  std::string_view (*keyHint)(bool atGoal);
  // What the keys do with the count typed so far, in place of keyHint.
  std::string (*countHint)(std::uint32_t count);
  // The viewer's keys, a line for each, shown by its help key.
  std::span<const std::string_view> help;
  // The line under the board in play.
  std::string (*playStatus)(const PlayStatus& shown);
  // What the keys do in play.
  std::string_view playKeyHint;
};

// The most rows that a status line and its key hint can take at `width`
// in the viewer, for paths of positions of at most `digits` digits: every
// kind of move either way, forward, back and at the goal, with either key
// hint or the longest count; and every status of play, with counts of up
// to three digits. A view in place keeps this many rows for its status.
std::size_t tallestStatusRows(const ReplayWords& words, std::size_t width, std::size_t digits);

// Shows the positions of `path`, the start first and the goal last, with
// the keys of `keys` and the words of `words`.
//
// Into a file or a pipe: for each position the prompt, one key taken (any
// key; at the end of input nothing waits), then the framed picture.
//
// On a terminal the pictures have spaces for blanks, and show the piece
// that moved in reverse video where the terminal takes attributes.
// Where the keys come from a terminal too and TERM names one that takes
// control sequences, the replay is a viewer: the start is shown at once, with a
// status line under it, and the keys step forward and back, jump to the
// start or the goal, or leave, and e starts play at the position shown
// (play.h), its pieces named by `letters`, those of the start; the view is
// drawn again in the same rows, or scrolls where the window is too small
// for it. Otherwise each prompt counts the positions and tells the move
// that the key shows.
//
// REQUIRES: `path` holds at least one position.
void replay(const std::vector<Board>& path, const BoardLetters& letters, KeyInput& keys,
            Output& out, const ReplayWords& words);

}  // namespace ondivar
