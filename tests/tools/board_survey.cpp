// Walks every valid board with the breadth-first model and reports, for each
// mix of lying and standing pieces, the largest set of positions without a
// goal and the positions farthest from a goal. Used to choose the example
// boards; not a test.
#include <cstdio>
#include <string>
#include <unordered_set>

#include "support/reference_search.h"

namespace {

using ondivar::Board;
using ondivar::CellCode;

// The board as a board file line: letters in reading order.
std::string lettersOf(const Board& board) {
  std::string letters(ondivar::kBoardCells, '?');
  // The ranges leave room for two free cells (A, B), four small pieces (C to F) and five halves (G
  // to K) before one runs into the next.
  char freeLetter = 'A', smallLetter = 'C', halfLetter = 'G';
  for (int cell = 0; cell < ondivar::kBoardCells; ++cell) {
    // A piece's code stands at its top-left cell, and from there its letter is written over all
    // the cells it covers; those other cells then fall to the default case and keep it. The + 4
    // steps reach the row beneath only on a board four columns wide. Big at cell 0 puts L in cells
    // 0, 1, 4 and 5.
    switch (board[cell]) {
      case CellCode::Empty:
        letters[cell] = freeLetter++;
        break;
      case CellCode::Small:
        letters[cell] = smallLetter++;
        break;
      case CellCode::Wide:
        letters[cell] = letters[cell + 1] = halfLetter++;
        break;
      case CellCode::Tall:
        letters[cell] = letters[cell + 4] = halfLetter++;
        break;
      case CellCode::Big:
        letters[cell] = letters[cell + 1] = letters[cell + 4] = letters[cell + 5] = 'L';
        break;
      default:
        break;
    }
  }
  std::string lines;
  for (std::size_t row = 0; row < ondivar::kBoardRows; ++row) {
    lines += letters.substr(row * ondivar::kBoardColumns, ondivar::kBoardColumns) +
             (row + 1 < ondivar::kBoardRows ? " " : "");
  }
  return lines;
}

int lyingPieces(const Board& board) {
  int count = 0;
  for (const CellCode cell : board.cells)
    count += cell == CellCode::Wide;
  return count;
}

struct MixReport {
  std::size_t components = 0;
  std::size_t largestWithoutGoal = 0;
  Board largestWithoutGoalBoard{};
  std::uint32_t farthest = 0;
  Board farthestBoard{};
  // The number of positions in the component of farthestBoard, not an index.
  std::size_t farthestComponent = 0;
};

}  // namespace

int main() {
  // Indexed by the count of lying pieces, which must stay within 0 to 5.
  MixReport reports[6];
  std::unordered_set<Board, ondivar::testing::BoardHash> seen;
  for (const Board& board : ondivar::testing::allBoards()) {
    if (seen.count(board) != 0) continue;
    const ondivar::testing::Component component = ondivar::testing::componentOf(board);
    // A move slides a piece without turning it, so the mix of this one board holds for its whole
    // component.
    MixReport& report = reports[lyingPieces(board)];
    ++report.components;
    // Marking all the members makes the loop skip them later, so a component is explored and
    // counted once.
    seen.insert(component.members.begin(), component.members.end());
    // No distances at all means that no member can reach a goal.
    if (component.goalDistance.empty()) {
      if (component.members.size() > report.largestWithoutGoal) {
        report.largestWithoutGoal = component.members.size();
        report.largestWithoutGoalBoard = board;
      }
      continue;
    }
    for (const auto& [member, distance] : component.goalDistance) {
      // Strictly greater, so the first position met keeps a tie.
      if (distance > report.farthest) {
        report.farthest = distance;
        report.farthestBoard = member;
        report.farthestComponent = component.members.size();
      }
    }
  }
  for (int lying = 0; lying < 6; ++lying) {
    const MixReport& r = reports[lying];
    std::printf("%d lying: %zu components; farthest %u moves (of %zu positions): %s\n", lying,
                r.components, r.farthest, r.farthestComponent, lettersOf(r.farthestBoard).c_str());
    std::printf("          largest without goal %zu positions: %s\n", r.largestWithoutGoal,
                lettersOf(r.largestWithoutGoalBoard).c_str());
  }
  return 0;
}
