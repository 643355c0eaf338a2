#include "display/piece_move.h"

#include "solver/slide.h"

namespace ondivar {

int PieceMove::to() const { return from + cellOffset(direction); }

std::optional<PieceMove> moveBetween(const Board& before, const Board& after) {
  // The piece that slid has its anchor on a cell that was free or its own
  // before, so its code there is new; it came from one cell away.
  for (int cell = 0; cell < kBoardCells; ++cell) {
    if (pieceExtent(after[cell]).width == 0 || after[cell] == before[cell]) continue;
    for (const Direction direction :
         {Direction::Up, Direction::Down, Direction::Left, Direction::Right}) {
      const int from = cell - cellOffset(direction);
      if (from < 0 || from >= kBoardCells || before[from] != after[cell]) continue;
      // A slide across a row's end is refused as one past the edge.
      const Slide slide = slidePiece(before, from, direction);
      if (slide.refusal == SlideRefusal::None && slide.after == after)
        return PieceMove{after[cell], from, direction};
    }
    return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace ondivar
