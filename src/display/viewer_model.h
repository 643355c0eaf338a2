// The viewer as a value: the path shown and the place on it, help, play
// and its coach; and, as pure functions, what a key or the end of input
// makes of it. The screen (view_screen.h) draws it; the loop of replay.h
// only takes keys.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "board/board.h"
#include "board/board_reader.h"
#include "console/keys.h"
#include "display/play.h"
#include "display/view_words.h"
#include "display/viewer_navigation.h"
#include "solver/coach.h"

namespace ondivar {

// What the last key asks of the screen, beside showing the model.
enum class ViewerAsk {
  Show,    // the model, what changed of it
  Redraw,  // the whole view again
  Leave,   // nothing more: the viewer ends
};

struct ViewerModel {
  // The path shown: the solution, or the coach's way from where play left.
  std::vector<Board> path;
  BoardLetters startLetters{};  // of path's first position
  ViewerPlace place;
  bool helpShown = false;
  std::optional<PlayState> play;
  // Made at the first play and shared by every copy, as it never changes:
  // every position of the paths shown is in the set of the first one's,
  // since the coach's ways start in it.
  std::shared_ptr<const Coach> coach;
  // The path shown is the coach's way from where play stood.
  bool fromPlay = false;
  // The digits of the position numbers of the longest path shown, at
  // least 3, for which the screen keeps rows.
  std::size_t digits = 3;
  ViewerAsk ask = ViewerAsk::Show;

  std::size_t last() const { return path.size() - 1; }
};

// The viewer at the first position of `path`, whose pieces `letters` names.
// REQUIRES: `path` holds at least one position.
ViewerModel startViewer(std::vector<Board> path, const BoardLetters& letters);

// What `press` makes of `model`: in help, help closed; in play, play's key
// (play.h); otherwise the viewer's (viewer_navigation.h), e starting play.
ViewerModel afterKey(ViewerModel model, const KeyPress& press);

// The end of input, Ctrl-D: from the viewer the goal, from play the board
// reached, help closed; shown, it is the last view.
ViewerModel atInputEnd(ViewerModel model);

// Position `at` of `path`, from 0, and the move that led to it.
ReplayStep stepAt(const std::vector<Board>& path, std::size_t at);

// The position that the view shows and the move its picture marks, in the
// viewer (not in play).
ReplayStep stepShown(const ViewerModel& model);

// The line under the board in play; `named` where no highlight shows the
// selected piece.
// REQUIRES: `model.play`.
PlayStatus playStatus(const ViewerModel& model, bool named);

}  // namespace ondivar
