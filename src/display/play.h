// Play: the player slides the pieces of the position shown, by their
// letters, with the coach beside them. A state and what each key does to
// it; the viewer draws it.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "board/board.h"
#include "board/board_reader.h"
#include "console/keys.h"
#include "display/piece_move.h"
#include "solver/coach.h"

namespace ondivar {

// What the last key had to say, beside the counts.
enum class PlayNote {
  None,
  Hint,           // the best move named, its piece selected, not played
  NoSelection,    // an arrow, and no piece selected
  Edge,           // the selected piece would leave the board
  Taken,          // it would enter a cell of another piece
  NothingToUndo,  // back where play began
  Solved,         // a best move asked for at the goal
};

struct PlayState {
  Board board;
  BoardLetters letters;
  // The position before each move played, the first move's first.
  std::vector<std::pair<Board, BoardLetters>> history;
  char selected = 0;           // the letter of the selected piece, 'C' to 'L', or 0
  std::uint32_t shortest = 0;  // the fewest moves from where play began
  PlayNote note = PlayNote::None;
  std::optional<PieceMove> hint;  // for Hint

  std::uint32_t moves() const { return static_cast<std::uint32_t>(history.size()); }
};

// Play from `board`, whose pieces are named by `letters`.
// REQUIRES: `coach` reaches `board` and a goal from it.
PlayState startPlay(const Board& board, const BoardLetters& letters, const Coach& coach);

enum class PlayExit {
  Stay,      // play goes on
  Back,      // q: back to the viewer where play began
  Solution,  // s: the coach's way from the position reached, in the viewer
  Redraw,    // Ctrl-L: play goes on, the whole view drawn again
};

// What the key `press` does in play, by play's key table (key_tables.h):
// select a piece, slide it one cell, the coach's best move played or
// named, undo, or leave (PlayExit). Every other key changes nothing.
PlayExit playKey(PlayState& state, const KeyPress& press, const Coach& coach);

// The anchor of the selected piece, or -1.
int selectedAnchor(const PlayState& state);

}  // namespace ondivar
