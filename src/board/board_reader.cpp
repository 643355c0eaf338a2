#include "board/board_reader.h"

#include <array>
#include <cstdint>
#include <optional>

namespace ondivar {

namespace {

// Letters by their distance from A, and the last letter of each group.
using Letter = std::uint8_t;
constexpr Letter kLastFreeCell = 1;              // B
constexpr Letter kLastSmall = 5;                 // F
constexpr Letter kLastHalf = 10;                 // K
constexpr Letter kBigLetter = kLetterKinds - 1;  // L

// How many cells the piece of one letter takes, so how often it may occur.
constexpr std::uint8_t kSmallCells = 1;
constexpr std::uint8_t kHalfCells = 2;
constexpr std::uint8_t kBigCells = 4;

constexpr int kRightOffset = 1;
constexpr int kBelowOffset = kBoardColumns;

using Letters = std::array<Letter, kBoardCells>;

char letterName(Letter letter) { return static_cast<char>('A' + letter); }

BoardFault letterFault(std::string message) { return {std::move(message), 1}; }
BoardFault shapeFault(std::string message) { return {std::move(message), -1}; }

std::uint8_t letterLimit(Letter letter) {
  if (letter <= kLastSmall) return kSmallCells;
  return letter <= kLastHalf ? kHalfCells : kBigCells;
}

// The second phase: the pieces, from the first cell of each in reading
// order. Twenty letters within their limits hold every letter exactly at
// its limit, so only the shapes remain to check.
BoardReading buildBoard(const Letters& letters) {
  bool seen[kLetterKinds] = {};
  Board board{};  // all Empty
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      const int cell = cellIndex(column, row);
      const Letter letter = letters[cell];
      if (letter <= kLastFreeCell) continue;  // a free cell stays Empty
      if (letter <= kLastSmall) {
        board[cell] = CellCode::Small;
        continue;
      }
      if (seen[letter]) continue;  // drawn from its first cell already
      seen[letter] = true;
      const int right = cell + kRightOffset;
      const int below = cell + kBelowOffset;
      const bool hasRight = column + 1 < kBoardColumns;
      const bool hasBelow = row + 1 < kBoardRows;
      if (letter <= kLastHalf) {
        if (hasRight && letters[right] == letter) {
          board[cell] = CellCode::Wide;
          board[right] = CellCode::Covered;
        } else if (hasBelow && letters[below] == letter) {
          board[cell] = CellCode::Tall;
          board[below] = CellCode::Covered;
        } else {
          return shapeFault(std::string("Rectangle ") + letterName(letter) + " separe en deux!");
        }
      } else {
        const int belowRight = below + kRightOffset;
        if (!hasRight || !hasBelow || letters[right] != kBigLetter ||
            letters[below] != kBigLetter || letters[belowRight] != kBigLetter) {
          return shapeFault("L'ondivar est cense etre un carre de 2x2!");
        }
        board[cell] = CellCode::Big;
        board[right] = board[below] = board[belowRight] = CellCode::Covered;
      }
    }
  }
  // Twenty letters within their limits and in their shapes make a valid
  // board; the check stands between any slip here and the search.
  if (!findInvariantBreach(board).empty()) {
    return shapeFault("L'ondivar est cense etre un carre de 2x2!");
  }
  return board;
}

}  // namespace

// The first phase: the twenty letters in file order, each within its limit.
std::size_t BoardReader::take(std::string_view bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size() && !done()) {
    const auto letter = static_cast<Letter>(static_cast<unsigned char>(bytes[taken++]) - 'A');
    if (letter > kBigLetter) continue;
    if (++counts_[letter] > letterLimit(letter)) {
      fault_ = letterFault(std::string("trop de ") + letterName(letter));
    } else {
      letters_[read_++] = letter;
    }
  }
  return taken;
}

BoardReading BoardReader::result() const {
  if (fault_) return *fault_;
  if (read_ < kBoardCells) {
    return letterFault("fichier incomplet! Il manque " + std::to_string(kBoardCells - read_) +
                       " lettres");
  }
  return buildBoard(letters_);
}

BoardReading readBoard(std::string_view text) {
  BoardReader reader;
  reader.take(text);
  return reader.result();
}

}  // namespace ondivar
