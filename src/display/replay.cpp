#include "display/replay.h"

#include <istream>

#include "app/console.h"
#include "display/board_picture.h"

namespace ondivar {

void replayPath(const RecordNode* path, std::istream& keys, std::ostream& out) {
  const BlankStyle blanks = blankStyleFor(out);
  BoardPicture picture;
  for (const RecordNode* node = path; node != nullptr; node = node->next) {
    writeLine(out, "Appuyez sur une touche pour continuer...");
    keys.get();
    picture.draw(node->record->board);
    picture.print(out, blanks);
  }
}

}  // namespace ondivar
