// The words that the viewer and play show, and what they tell: filled in
// by the run sequence, which owns every word the program prints.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "display/piece_move.h"
#include "display/play.h"

namespace ondivar {

// One position of a replay, as its words tell it.
struct ReplayStep {
  std::size_t position;   // from 1
  std::size_t positions;  // on the whole path, the start and the goal included
  // The move that led here, none at the start; after a step back, the move
  // from here to the next position, just undone.
  std::optional<PieceMove> move;
  bool steppedBack = false;
  // The path is the coach's way from where play stood, which its first
  // position is, rather than the start.
  bool fromPlay = false;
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
  // The viewer's keys, a line for each, shown by its help key; worked out
  // the first time they are asked for, which a file or a pipe never does.
  std::span<const std::string> (*help)();
  // The line under the board in play.
  std::string (*playStatus)(const PlayStatus& shown);
  // What the keys do in play.
  std::string_view (*playKeyHint)();
};

}  // namespace ondivar
