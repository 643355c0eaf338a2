// A position of the puzzle: 20 one-byte cell codes, row by row.
//
//        column 0  1  2  3
//   row 0  [ 0][ 1][ 2][ 3]      index = row * 4 + column
//   row 1  [ 4][ 5][ 6][ 7]
//   row 2  [ 8][ 9][10][11]      Each piece is marked by its anchor, its first
//   row 3  [12][13][14][15]      cell in index order; its other cells hold
//   row 4  [16][17][18][19]      Covered. So every arrangement has one encoding
//                                and equal positions have equal bytes.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ondivar {

inline constexpr int kBoardRows = 5;
inline constexpr int kBoardColumns = 4;
inline constexpr int kBoardCells = kBoardRows * kBoardColumns;

// The 2x2 piece's anchor stands here exactly when the puzzle is solved.
inline constexpr int kGoalCell = 13;

enum class CellCode : std::int8_t {
  Empty = 0,
  Covered = 1,  // a cell of a larger piece other than its anchor
  Small = 2,    // 1x1 piece
  Wide = 3,     // 2x1 piece lying; anchor = left cell
  Tall = 4,     // 2x1 piece standing; anchor = top cell
  Big = 5,      // 2x2 piece; anchor = top-left cell
};

struct Board {
  std::array<CellCode, kBoardCells> cells;

  constexpr CellCode& operator[](int index) { return cells[index]; }
  constexpr CellCode operator[](int index) const { return cells[index]; }

  // All 20 bytes at once: the table compares boards on every lookup.
  friend bool operator==(const Board& a, const Board& b) {
    return std::memcmp(a.cells.data(), b.cells.data(), kBoardCells) == 0;
  }
};

static_assert(sizeof(Board) == 20, "a board is exactly its 20 cell bytes");

constexpr int cellIndex(int column, int row) { return row * kBoardColumns + column; }

inline constexpr int kCellCodeCount = 6;

// The size in cells of the piece that an anchor code stands for; 0 by 0 for
// Empty and Covered.
struct PieceExtent {
  int width;
  int height;
};

constexpr PieceExtent pieceExtent(CellCode code) {
  switch (code) {
    case CellCode::Small:
      return {1, 1};
    case CellCode::Wide:
      return {2, 1};
    case CellCode::Tall:
      return {1, 2};
    case CellCode::Big:
      return {2, 2};
    default:
      return {0, 0};
  }
}

// True when a piece of `code` anchored at (column, row) lies wholly on the
// board; false for a code that is not an anchor.
constexpr bool fitsOnBoard(CellCode code, int column, int row) {
  const PieceExtent extent = pieceExtent(code);
  return extent.width > 0 && column + extent.width <= kBoardColumns &&
         row + extent.height <= kBoardRows;
}

// The four ways a piece slides, one cell at a time.
enum class Direction { Up, Down, Left, Right };

// One cell `direction`: the columns and rows it goes across.
struct Step {
  int columns;
  int rows;
};

constexpr Step stepOf(Direction direction) {
  switch (direction) {
    case Direction::Up:
      return {0, -1};
    case Direction::Down:
      return {0, 1};
    case Direction::Left:
      return {-1, 0};
    case Direction::Right:
      return {1, 0};
  }
  return {0, 0};
}

// The same step as a distance in cell index; valid only where the step
// stays on the board, which the caller knows.
constexpr int cellOffset(Direction direction) {
  const Step step = stepOf(direction);
  return step.rows * kBoardColumns + step.columns;
}

// True exactly when the 2x2 piece stands at the bottom in the middle.
inline bool isGoal(const Board& board) { return board[kGoalCell] == CellCode::Big; }

// Checks every rule of a valid board: two Empty cells, four Small, five Wide
// or Tall, one Big, and eight Covered cells each inside exactly one anchor's
// footprint, with no footprint crossing the right edge or the bottom row.
// Answers an empty text for a valid board, otherwise what is wrong with it.
std::string_view findInvariantBreach(const Board& board);

}  // namespace ondivar
