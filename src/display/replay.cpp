#include "display/replay.h"

#include <string>
#include <string_view>

#include "console/output.h"

namespace ondivar {

namespace {

// The anchor of the piece of `after` that is not where it was in
// `before`, or -1. A piece that slid has its anchor on a cell that was
// free or its own non-anchor cell before, so its code there is new; every
// piece that stayed has its anchor's code where it was.
int movedAnchor(const Board& before, const Board& after) {
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (pieceExtent(after[cell]).width > 0 && after[cell] != before[cell]) return cell;
  }
  return -1;
}

}  // namespace

ReplayScreen::ReplayScreen(KeyInput& keys, Output& out, std::size_t positions)
    : keys_(keys),
      out_(out),
      keyMode_(keys),
      onTerminal_(out.toTerminal()),
      style_(pictureStyleFor(out)),
      positions_(positions) {}

void ReplayScreen::show(const Board& board) {
  prompt();
  // After a stop the screen shows the shell's lines, and a stop typed at
  // the keyboard may have discarded output not yet shown: a terminal gets
  // the position shown last again, and what the program waits for. A file
  // keeps exactly one prompt per position.
  while (keys_.takeKey() == KeyWait::Continued) {
    if (!onTerminal_) continue;
    if (shown_ > 0) printPicture();
    prompt();
  }
  moved_ = {};
  if (shown_ > 0 && style_.highlights) {
    if (const int anchor = movedAnchor(last_, board); anchor >= 0)
      moved_ = pieceArea(board[anchor], anchor);
  }
  picture_.draw(board);
  last_ = board;
  ++shown_;
  printPicture();
}

void ReplayScreen::prompt() {
  constexpr std::string_view kWords = "Appuyez sur une touche pour continuer...";
  if (onTerminal_) {
    std::string line(kWords);
    line.append(" (").append(std::to_string(shown_ + 1));
    line.append("/").append(std::to_string(positions_)).append(")");
    out_.writeLine(line);
  } else {
    out_.writeLine(kWords);
  }
  // Everything is out before the program waits; once the input has ended
  // nothing waits, and the pictures are gathered.
  if (!keys_.ended()) out_.flush();
}

void ReplayScreen::printPicture() { picture_.print(out_, style_.blanks, moved_); }

}  // namespace ondivar
