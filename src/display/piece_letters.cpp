/*
 * Moves a piece's letter with it by rewriting a copy of the letter grid, one move at a time or
 * along a path.
 */
#include "display/piece_letters.h"

namespace ondivar {

namespace {

// Sets the cells of a piece of `extent` anchored at `anchor` to `letter`.
void cover(BoardLetters& letters, int anchor, PieceExtent extent, char letter) {
  for (int down = 0; down < extent.height; ++down) {
    for (int across = 0; across < extent.width; ++across) {
      const int cell = anchor + down * kBoardColumns + across;
      letters[static_cast<std::size_t>(cell)] = letter;
    }
  }
}

}  // namespace

BoardLetters lettersAfter(const BoardLetters& letters, const PieceMove& move) {
  BoardLetters after = letters;
  const PieceExtent extent = pieceExtent(move.kind);
  const char letter = letters[static_cast<std::size_t>(move.from)];
  // The old cells are cleared first because the two areas can overlap: a piece two wide going
  // right from cell 5 leaves 5 and 6 for 6 and 7, and clearing last would wipe 6.
  cover(after, move.from, extent, '\0');
  cover(after, move.to(), extent, letter);
  return after;
}

BoardLetters lettersAt(const std::vector<Board>& path, const BoardLetters& first, std::size_t at) {
  BoardLetters letters = first;
  for (std::size_t k = 1; k <= at; ++k) {
    if (const std::optional<PieceMove> move = moveBetween(path[k - 1], path[k]))
      letters = lettersAfter(letters, *move);
  }
  return letters;
}

}  // namespace ondivar
