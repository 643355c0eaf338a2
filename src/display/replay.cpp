#include "display/replay.h"

#include "console/output.h"

namespace ondivar {

ReplayScreen::ReplayScreen(KeyInput& keys, Output& out)
    : keys_(keys), out_(out), keyMode_(keys), blanks_(blankStyleFor(out)) {}

void ReplayScreen::show(const Board& board) {
  prompt();
  // After a stop the screen shows the shell's lines, and a stop typed at
  // the keyboard may have discarded output not yet shown: a terminal gets
  // the position shown last again, and what the program waits for. A file
  // keeps exactly one prompt per position.
  while (keys_.takeKey() == KeyWait::Continued) {
    if (!out_.toTerminal()) continue;
    if (drawnAny_) picture_.print(out_, blanks_);
    prompt();
  }
  picture_.draw(board);
  drawnAny_ = true;
  picture_.print(out_, blanks_);
}

void ReplayScreen::prompt() {
  out_.writeLine("Appuyez sur une touche pour continuer...");
  // Everything is out before the program waits; once the input has ended
  // nothing waits, and the pictures are gathered.
  if (!keys_.ended()) out_.flush();
}

}  // namespace ondivar
