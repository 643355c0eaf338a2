#include "support/board_rules.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace ondivar::testing {

namespace {

// How often each letter may stand: A-B free cells, C-F squares, G-K
// rectangles, L the big square.
int allowed(char letter) {
  if (letter <= 'F') return 1;
  return letter <= 'K' ? 2 : 4;
}

int rowOf(int cell) { return cell / kBoardColumns; }

// The cells of a rectangle lie side by side in one row or one above the
// other; those of the big square make a 2x2 block.
bool inShape(char letter, const std::vector<int>& cells) {
  const int first = cells[0];
  if (letter <= 'K') {
    const int second = cells[1];
    return (second == first + 1 && rowOf(second) == rowOf(first)) ||
           second == first + kBoardColumns;
  }
  const std::vector<int> square = {first, first + 1, first + kBoardColumns,
                                   first + kBoardColumns + 1};
  return rowOf(first + 1) == rowOf(first) && cells == square;
}

}  // namespace

BoardReading expectedReading(std::string_view text) {
  // The letters in file order, up to the twentieth or the first one too many.
  std::string letters;
  std::map<char, int> seen;
  for (const char c : text) {
    if (letters.size() == static_cast<std::size_t>(kBoardCells)) break;
    if (c < 'A' || c > 'L') continue;
    if (++seen[c] > allowed(c)) return BoardFault{BoardFaultKind::TooMany, c};
    letters += c;
  }
  if (letters.size() < static_cast<std::size_t>(kBoardCells)) {
    BoardFault fault{BoardFaultKind::Incomplete};
    fault.missing = static_cast<std::uint32_t>(kBoardCells - letters.size());
    return fault;
  }

  // Every letter now stands as often as allowed. The pieces, by their
  // first cell in reading order: the first one out of shape is the fault.
  std::map<char, std::vector<int>> cellsOf;
  for (int cell = 0; cell < kBoardCells; ++cell)
    cellsOf[letters[static_cast<std::size_t>(cell)]].push_back(cell);
  std::vector<std::pair<int, char>> pieces;
  for (const auto& [letter, cells] : cellsOf) {
    if (letter >= 'G') pieces.emplace_back(cells[0], letter);
  }
  std::sort(pieces.begin(), pieces.end());
  for (const auto& [first, letter] : pieces) {
    if (inShape(letter, cellsOf[letter])) continue;
    if (letter == 'L') return BoardFault{BoardFaultKind::NotASquare, letter};
    return BoardFault{BoardFaultKind::SplitPair, letter};
  }

  Board board{};
  for (const auto& [letter, cells] : cellsOf) {
    if (letter <= 'B') continue;
    if (letter <= 'F') {
      board[cells[0]] = CellCode::Small;
      continue;
    }
    for (const int cell : cells)
      board[cell] = CellCode::Covered;
    if (letter == 'L') {
      board[cells[0]] = CellCode::Big;
    } else {
      board[cells[0]] = cells[1] == cells[0] + 1 ? CellCode::Wide : CellCode::Tall;
    }
  }
  return board;
}

bool sameReading(const BoardReading& a, const BoardReading& b) {
  if (a.index() != b.index()) return false;
  if (const auto* board = std::get_if<Board>(&a)) return *board == std::get<Board>(b);
  const auto& first = std::get<BoardFault>(a);
  const auto& second = std::get<BoardFault>(b);
  return first.kind == second.kind && first.letter == second.letter &&
         first.missing == second.missing;
}

}  // namespace ondivar::testing
