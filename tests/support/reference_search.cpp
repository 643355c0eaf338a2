/*
 * Works out moves, distances and whole sets of boards with plain lists of pieces. piecesOf decodes
 * a board, moveOf shifts one piece if its new cells are free, and boardOf encodes the result, so
 * each move yields a complete new board. componentOf repeats naiveMoves until no new board turns
 * up, then spreads distances out from the goal positions, and breadthFirst looks its answer up
 * there. randomBoard and allBoards lay the same stock of pieces in index order, one by chance and
 * the other by trying each choice in turn.
 */
#include "support/reference_search.h"

#include <deque>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <unordered_set>
#include <variant>

#include "board/board_reader.h"

namespace ondivar::testing {

namespace {

// Column and row are those of the top left cell, the anchor. In randomBoard a width of 0 stands
// for a free cell; such an entry never gets into a list of pieces.
struct Piece {
  int column;
  int row;
  int width;
  int height;
};

// Any size not named here comes out as Big, so callers must pass one of the four real shapes.
CellCode anchorCode(int width, int height) {
  if (width == 1 && height == 1) return CellCode::Small;
  if (width == 2 && height == 1) return CellCode::Wide;
  if (width == 1 && height == 2) return CellCode::Tall;
  return CellCode::Big;
}

// Only anchor codes yield a piece, so a piece of several cells is listed once. The list follows
// index order: with four columns, an anchor at index 6 gives column 2, row 1.
std::vector<Piece> piecesOf(const Board& board) {
  std::vector<Piece> pieces;
  for (int index = 0; index < kBoardCells; ++index) {
    const int column = index % kBoardColumns;
    const int row = index / kBoardColumns;
    switch (board[index]) {
      case CellCode::Small:
        pieces.push_back({column, row, 1, 1});
        break;
      case CellCode::Wide:
        pieces.push_back({column, row, 2, 1});
        break;
      case CellCode::Tall:
        pieces.push_back({column, row, 1, 2});
        break;
      case CellCode::Big:
        pieces.push_back({column, row, 2, 2});
        break;
      default:
        break;
    }
  }
  return pieces;
}

// Cells that no piece covers keep the zero value of an empty board.
Board boardOf(const std::vector<Piece>& pieces) {
  Board board{};
  for (const Piece& piece : pieces) {
    for (int dy = 0; dy < piece.height; ++dy) {
      for (int dx = 0; dx < piece.width; ++dx) {
        board[(piece.row + dy) * kBoardColumns + piece.column + dx] = CellCode::Covered;
      }
    }
    // Written after the loops, which have just marked the anchor as Covered along with the rest of
    // the piece.
    board[piece.row * kBoardColumns + piece.column] = anchorCode(piece.width, piece.height);
  }
  return board;
}

// `except` leaves out the moving piece, which may enter cells that it is itself about to leave.
bool occupied(const std::vector<Piece>& pieces, std::size_t except, int column, int row) {
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const Piece& p = pieces[k];
    if (k != except && column >= p.column && column < p.column + p.width && row >= p.row &&
        row < p.row + p.height) {
      return true;
    }
  }
  return false;
}

// The piece's move onto free cells, whatever the number of free cells.
std::optional<Board> moveOf(const std::vector<Piece>& pieces, std::size_t which,
                            Direction direction) {
  // The rows follow the order of Direction's values, which index them: Left, Right, Up, Down. Row
  // numbers grow downwards, so Up is -1.
  static constexpr int kSteps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  const auto& step = kSteps[static_cast<int>(direction)];
  Piece moved = pieces[which];
  moved.column += step[0];
  moved.row += step[1];
  if (moved.column < 0 || moved.row < 0 || moved.column + moved.width > kBoardColumns ||
      moved.row + moved.height > kBoardRows) {
    return std::nullopt;
  }
  // A 2x1 piece lying at column 0 that moves right covers columns 1 and 2. Column 1 is its own and
  // doesn't count, so only column 2 must be free.
  for (int dy = 0; dy < moved.height; ++dy) {
    for (int dx = 0; dx < moved.width; ++dx) {
      if (occupied(pieces, which, moved.column + dx, moved.row + dy)) return std::nullopt;
    }
  }
  std::vector<Piece> after = pieces;
  after[which] = moved;
  return boardOf(after);
}

constexpr Direction kDirections[] = {Direction::Left, Direction::Right, Direction::Up,
                                     Direction::Down};

}  // namespace

Board boardFromCodes(const std::vector<int>& codes) {
  // Only the number of codes is checked; the codes themselves are cast as given, so a test can
  // also build boards that no file could describe.
  if (codes.size() != kBoardCells) throw std::invalid_argument("a board has 20 cells");
  Board board{};
  for (int index = 0; index < kBoardCells; ++index)
    board[index] = static_cast<CellCode>(codes[index]);
  return board;
}

std::string codesOf(const Board& board) {
  std::string codes;
  for (int cell = 0; cell < kBoardCells; ++cell) {
    // The space falls before cells 4, 8, 12 and 16, which gives five groups of four.
    if (cell > 0 && cell % kBoardColumns == 0) codes += ' ';
    codes += static_cast<char>('0' + static_cast<int>(board[cell]));
  }
  return codes;
}

Board boardFromLetters(const std::string& letters) {
  BoardReading reading = readBoard(letters);
  if (std::holds_alternative<BoardFault>(reading))
    throw std::invalid_argument("not a valid board: " + letters);
  return std::get<Board>(reading);
}

NaiveMoveTable naiveMoveTable(const Board& board) {
  const std::vector<Piece> pieces = piecesOf(board);
  NaiveMoveTable table;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    const int anchor = pieces[k].row * kBoardColumns + pieces[k].column;
    for (const Direction direction : kDirections) {
      // Cells that anchor no piece keep four empty entries, so the table can be compared cell by
      // cell.
      table[anchor][static_cast<int>(direction)] = moveOf(pieces, k, direction);
    }
  }
  return table;
}

std::vector<Board> naiveMoves(const Board& board) {
  const std::vector<Piece> pieces = piecesOf(board);
  std::vector<Board> moves;
  for (std::size_t k = 0; k < pieces.size(); ++k) {
    for (const Direction direction : kDirections) {
      // The order depends on the board alone, by anchor and then by direction, so randomWalk can
      // repeat a walk from the same generator state.
      if (auto moved = moveOf(pieces, k, direction)) moves.push_back(*moved);
    }
  }
  return moves;
}

Component componentOf(const Board& member) {
  std::unordered_set<Board, BoardHash> seen{member};
  std::vector<Board> queue{member};
  // The queue is the list of members as well: nothing is removed, `next` just moves on. It is read
  // by index because push_back may move the boards in memory.
  for (std::size_t next = 0; next < queue.size(); ++next) {
    for (const Board& neighbour : naiveMoves(queue[next])) {
      if (seen.insert(neighbour).second) queue.push_back(neighbour);
    }
  }
  Component component{queue, {}};
  std::deque<Board> frontier;
  // All goal positions start together at distance 0, so each board gets the distance to the goal
  // nearest to it. Without any goal, the map stays empty.
  for (const Board& board : queue) {
    if (board[kGoalCell] == CellCode::Big) {
      component.goalDistance.emplace(board, 0);
      frontier.push_back(board);
    }
  }
  while (!frontier.empty()) {
    // A copy, since pop_front destroys the element.
    const Board board = frontier.front();
    frontier.pop_front();
    const std::uint32_t distance = component.goalDistance.at(board) + 1;
    for (const Board& neighbour : naiveMoves(board)) {
      // emplace keeps an entry that is already there, and boards come up in order of distance, so
      // the first one is the smallest. Moves can be undone, so the distance from a goal is also
      // the distance to it.
      if (component.goalDistance.emplace(neighbour, distance).second) frontier.push_back(neighbour);
    }
  }
  return component;
}

BreadthFirstResult breadthFirst(const Board& start) {
  const Component component = componentOf(start);
  const auto found = component.goalDistance.find(start);
  // A start that reaches no goal has no entry and gets no distance; the count of reachable
  // positions holds either way.
  return {found == component.goalDistance.end() ? std::nullopt
                                                : std::optional<std::uint32_t>(found->second),
          component.members.size()};
}

Board randomWalk(Board board, int steps, std::mt19937& random) {
  for (int step = 0; step < steps; ++step) {
    const std::vector<Board> moves = naiveMoves(board);
    // A board without any move ends the walk early; a distribution from 0 to size - 1 would have
    // no valid range.
    if (moves.empty()) break;
    board = moves[std::uniform_int_distribution<std::size_t>(0, moves.size() - 1)(random)];
  }
  return board;
}

Board randomBoard(std::mt19937& random) {
  // Each round starts with the full stock and an empty board; a layout that gets stuck is dropped
  // whole instead of being taken back step by step.
  for (;;) {
    // Still to place: free cells, 1x1, 2x1 (either way) and 2x2.
    int freeCells = 2, smalls = 4, halves = 5, bigs = 1;
    // The stock fills 2 + 4 * 1 + 5 * 2 + 1 * 4 = 20 cells, just the size of the board, so a
    // layout that reaches the last cell has used all of it.
    std::vector<Piece> pieces;
    bool taken[kBoardRows][kBoardColumns] = {};
    bool stuck = false;
    for (int index = 0; index < kBoardCells && !stuck; ++index) {
      const int column = index % kBoardColumns;
      const int row = index / kBoardColumns;
      if (taken[row][column]) continue;
      // The cell to the right may already belong to a piece that reaches down from the row above,
      // so the border check alone isn't enough.
      const auto fits = [&](int width, int height) {
        if (column + width > kBoardColumns || row + height > kBoardRows) return false;
        for (int dy = 0; dy < height; ++dy) {
          for (int dx = 0; dx < width; ++dx) {
            if (taken[row + dy][column + dx]) return false;
          }
        }
        return true;
      };
      std::vector<Piece> options;
      // A free cell and a 1x1 piece need no fits(), because the current cell is known to be
      // untaken.
      if (freeCells > 0) options.push_back({column, row, 0, 0});
      if (smalls > 0) options.push_back({column, row, 1, 1});
      if (halves > 0 && fits(2, 1)) options.push_back({column, row, 2, 1});
      if (halves > 0 && fits(1, 2)) options.push_back({column, row, 1, 2});
      if (bigs > 0 && fits(2, 2)) options.push_back({column, row, 2, 2});
      if (options.empty()) {
        stuck = true;
        break;
      }
      const Piece choice =
          options[std::uniform_int_distribution<std::size_t>(0, options.size() - 1)(random)];
      if (choice.width == 0) {
        --freeCells;
        taken[row][column] = true;
        continue;
      }
      // The area tells which count to lower: 1 for a small, 2 for a 2x1 either way, 4 for the big
      // one.
      if (choice.width * choice.height == 1)
        --smalls;
      else if (choice.width * choice.height == 2)
        --halves;
      else
        --bigs;
      for (int dy = 0; dy < choice.height; ++dy) {
        for (int dx = 0; dx < choice.width; ++dx)
          taken[row + dy][column + dx] = true;
      }
      pieces.push_back(choice);
    }
    if (!stuck) return boardOf(pieces);
  }
}

namespace {

// Fills the first cell not yet taken with every piece that fits and is still
// to be placed, in turn.
void fillFrom(int cell, int freeCells, int smalls, int halves, bool bigLeft,
              bool (&taken)[kBoardCells], std::vector<Piece>& pieces, std::vector<Board>& out) {
  // The first open cell is the anchor of whatever is laid next, so each layout is reached by one
  // sequence of choices and gets into `out` once.
  while (cell < kBoardCells && taken[cell])
    ++cell;
  if (cell == kBoardCells) {
    out.push_back(boardOf(pieces));
    return;
  }
  const int column = cell % kBoardColumns;
  const int row = cell / kBoardColumns;
  // The counts are passed by value and need no undoing; `taken` and `pieces` are shared by all
  // levels, so each call must leave them as it found them.
  const auto place = [&](int width, int height, int freeLeft, int smallsLeft, int halvesLeft,
                         bool bigStillLeft) {
    for (int dy = 0; dy < height; ++dy) {
      for (int dx = 0; dx < width; ++dx) {
        // These checks run before anything is marked, so a piece that doesn't fit returns with
        // nothing to undo. For a free cell the width of 0 skips them.
        if (column + dx >= kBoardColumns || row + dy >= kBoardRows) return;
        if (taken[cell + dy * kBoardColumns + dx]) return;
      }
    }
    const int size = width == 0 ? 1 : 0;  // a free cell takes its cell without a piece
    if (size == 1) {
      taken[cell] = true;
    } else {
      for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx)
          taken[cell + dy * kBoardColumns + dx] = true;
      }
      pieces.push_back({column, row, width, height});
    }
    fillFrom(cell + 1, freeLeft, smallsLeft, halvesLeft, bigStillLeft, taken, pieces, out);
    if (size == 1) {
      taken[cell] = false;
    } else {
      // The calls below have removed their own pieces by now, so the last one in the list is the
      // one added here.
      pieces.pop_back();
      for (int dy = 0; dy < height; ++dy) {
        for (int dx = 0; dx < width; ++dx)
          taken[cell + dy * kBoardColumns + dx] = false;
      }
    }
  };
  // Width 0 tells place() to leave the cell free; the height has no effect then.
  if (freeCells > 0) place(0, 1, freeCells - 1, smalls, halves, bigLeft);
  if (smalls > 0) place(1, 1, freeCells, smalls - 1, halves, bigLeft);
  if (halves > 0) place(2, 1, freeCells, smalls, halves - 1, bigLeft);
  if (halves > 0) place(1, 2, freeCells, smalls, halves - 1, bigLeft);
  if (bigLeft) place(2, 2, freeCells, smalls, halves, false);
}

}  // namespace

std::vector<Board> allBoards() {
  bool taken[kBoardCells] = {};
  std::vector<Piece> pieces;
  std::vector<Board> boards;
  // The same stock as in randomBoard. It covers exactly 20 cells, so a full board has no piece
  // left over.
  fillFrom(0, 2, 4, 5, true, taken, pieces, boards);
  return boards;
}

const std::vector<std::string>& startsOfEveryMix() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid. Each string gives the rows from top to bottom, separated by spaces.
  static const std::vector<std::string> starts = {
      "GLLH GLLH IJKC IJKD EABF",  // five standing
      "GLLH GLLH IJJK ICDK EABF",  // one lying, four standing: the example
      "GLLH GLLH IJJC IKKD EABF",  // two lying
      "GLLH GLLH IIJJ KKCD EABF",  // three lying
      "GLLC GLLD HHII JJKK EABF",  // four lying
      "LLGG LLHH IIJJ KKCD EABF",  // five lying
  };
  return starts;
}

}  // namespace ondivar::testing
