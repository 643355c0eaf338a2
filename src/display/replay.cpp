#include "display/replay.h"

#include "console/output.h"

namespace ondivar {

ReplayScreen::ReplayScreen(KeyInput& keys, Output& out)
    : keys_(keys), out_(out), keyMode_(keys), blanks_(blankStyleFor(out)) {}

void ReplayScreen::show(const Board& board) {
  out_.writeLine("Appuyez sur une touche pour continuer...");
  // Everything is out before the program waits; once the input has ended
  // nothing waits, and the pictures are gathered.
  if (!keys_.ended()) out_.flush();
  keys_.takeKey();
  picture_.draw(board);
  picture_.print(out_, blanks_);
}

}  // namespace ondivar
