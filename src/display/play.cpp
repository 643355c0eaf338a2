/*
 * Applies one key at a time to a PlayState. playKey looks the key up in play's table and either
 * changes the state or returns an exit for the caller to act on. Slides and the coach's moves both
 * go through play(), which keeps board, letters and history in step; undo takes back what it
 * recorded.
 */
#include "display/play.h"

#include "display/key_tables.h"
#include "display/piece_letters.h"
#include "solver/slide.h"

namespace ondivar {

namespace {

void play(PlayState& state, const Board& after) {
  const std::optional<PieceMove> move = moveBetween(state.board, after);
  if (!move) return;
  // Saved before either changes, so that undo restores the pair as it was; the history's size is
  // also the move count.
  state.history.emplace_back(state.board, state.letters);
  state.letters = lettersAfter(state.letters, *move);
  state.board = after;
}

void slide(PlayState& state, Direction way) {
  const int anchor = selectedAnchor(state);
  if (anchor < 0) {
    state.note = PlayNote::NoSelection;
    return;
  }
  const Slide slide = slidePiece(state.board, anchor, way);
  if (slide.refusal == SlideRefusal::None) {
    play(state, slide.after);
  } else {
    state.note = slide.refusal == SlideRefusal::Edge ? PlayNote::Edge : PlayNote::Taken;
  }
}

void undo(PlayState& state) {
  if (state.history.empty()) {
    state.note = PlayNote::NothingToUndo;
    return;
  }
  // The selection is a letter, not a cell, so it still names the same piece after the board goes
  // back.
  state.board = state.history.back().first;
  state.letters = state.history.back().second;
  state.history.pop_back();
}

// The coach's best move: played, or for a hint only named.
void coachMove(PlayState& state, const Coach& coach, bool played) {
  const std::optional<Board> best = coach.bestMove(state.board);
  if (!best) {
    state.note = PlayNote::Solved;
    return;
  }
  const std::optional<PieceMove> move = moveBetween(state.board, *best);
  if (!move) return;
  // Selected for a played move as well as a hint, so that the next arrow slides this piece.
  state.selected = state.letters[static_cast<std::size_t>(move->from)];
  if (played) {
    play(state, *best);
  } else {
    state.note = PlayNote::Hint;
    state.hint = move;
  }
}

}  // namespace

PlayState startPlay(const Board& board, const BoardLetters& letters, const Coach& coach) {
  PlayState state;
  state.board = board;
  state.letters = letters;
  state.shortest = coach.distance(board).value_or(0);
  return state;
}

int selectedAnchor(const PlayState& state) {
  if (state.selected == 0) return -1;
  // Cells are scanned row by row from the top, so the first with the letter is the piece's
  // top-left cell, its anchor.
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (state.letters[static_cast<std::size_t>(cell)] == state.selected) return cell;
  }
  return -1;
}

PlayExit playKey(PlayState& state, const KeyPress& press, const Coach& coach) {
  // Cleared before the lookup, so a note or hint lasts until the next key, even one that has no
  // row.
  state.note = PlayNote::None;
  state.hint.reset();
  const KeyRow<PlayKey>* row = rowOf(playKeys(), press.key);
  const PlayKey key = row != nullptr ? row->action : kPlayDefault;
  switch (key.action) {
    case PlayAction::Select:
      state.selected = pieceLetterOf(press.key);
      break;
    case PlayAction::Slide:
      slide(state, key.way);
      break;
    case PlayAction::Coach:
    case PlayAction::Hint:
      coachMove(state, coach, key.action == PlayAction::Coach);
      break;
    case PlayAction::Undo:
      undo(state);
      break;
    case PlayAction::Solution:
      return PlayExit::Solution;
    case PlayAction::Back:
      return PlayExit::Back;
    case PlayAction::Redraw:
      return PlayExit::Redraw;
    case PlayAction::None:
      break;
  }
  return PlayExit::Stay;
}

}  // namespace ondivar
