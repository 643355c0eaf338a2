// A plain model of the puzzle to check the program against: boards are
// decoded into a list of pieces, moved on an occupancy grid and encoded
// again, and the search is a breadth-first walk with a queue and a set.
// Nothing here uses the program's move generators or position table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "board/board.h"

namespace ondivar::testing {

// A board from its 20 codes in index order.
Board boardFromCodes(const std::vector<int>& codes);

// A board from the letters of a board file; the file must be valid.
Board boardFromLetters(const std::string& letters);

// A board's 20 codes, row by row: "4514 1111 4314 1221 2002" for the
// example, to name a board in a failure.
std::string codesOf(const Board& board);

enum class Direction { Left, Right, Up, Down };

// For each anchor cell and each direction, the board after that piece slides
// one cell that way, if every cell it enters is free.
using NaiveMoveTable = std::array<std::array<std::optional<Board>, 4>, kBoardCells>;
NaiveMoveTable naiveMoveTable(const Board& board);

// Every one-cell move of every piece, in no particular order.
std::vector<Board> naiveMoves(const Board& board);

struct BoardHash {
  std::size_t operator()(const Board& board) const {
    return std::hash<std::string_view>()(
        std::string_view(reinterpret_cast<const char*>(board.cells.data()), board.cells.size()));
  }
};

// The positions reachable from one another: moves can always be undone, so
// reachability splits the boards into such components.
struct Component {
  std::vector<Board> members;  // in breadth-first order from the board asked about
  // Fewest moves to a goal position from each position of the component;
  // empty when the component holds no goal position.
  std::unordered_map<Board, std::uint32_t, BoardHash> goalDistance;
};

// The component of `member`, walked breadth first from its goal positions.
Component componentOf(const Board& member);

struct BreadthFirstResult {
  std::optional<std::uint32_t> goalDistance;  // fewest moves to a goal, if one is reachable
  std::size_t reachableCount;                 // positions reachable from the start, itself included
};

// Walks every position reachable from `start`.
BreadthFirstResult breadthFirst(const Board& start);

// `steps` moves chosen at random from `start`.
Board randomWalk(Board board, int steps, std::mt19937& random);

// A valid board with pieces laid at random: the cells are filled in index
// order with any piece that fits and is still to be placed.
Board randomBoard(std::mt19937& random);

// Every valid board: 363480 of them, with every mix of pieces.
std::vector<Board> allBoards();

// Starts with every mix of lying and standing 2x1 pieces, as board files.
const std::vector<std::string>& startsOfEveryMix();

}  // namespace ondivar::testing
