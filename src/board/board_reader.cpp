#include "board/board_reader.h"

#include <array>
#include <cassert>
#include <cstdint>
#include <istream>
#include <optional>
#include <streambuf>

namespace ondivar {

namespace {

constexpr std::uint32_t kLetterCount = kBoardCells;  // one letter per cell

// Letters by their distance from A, and the last letter of each group.
using Letter = std::uint8_t;
constexpr Letter kLastFreeCell = 1;  // B
constexpr Letter kLastSmall = 5;     // F
constexpr Letter kLastHalf = 10;     // K
constexpr Letter kBigLetter = 11;    // L
constexpr int kLetterKinds = kBigLetter + 1;

// How many cells the piece of one letter takes, so how often it may occur.
constexpr std::uint8_t kSmallCells = 1;
constexpr std::uint8_t kHalfCells = 2;
constexpr std::uint8_t kBigCells = 4;

constexpr int kRightOffset = 1;
constexpr int kBelowOffset = kBoardColumns;

using Letters = std::array<Letter, kLetterCount>;

char letterName(Letter letter) { return static_cast<char>('A' + letter); }

BoardFault letterFault(std::string message) { return {std::move(message), 1}; }
BoardFault shapeFault(std::string message) { return {std::move(message), -1}; }

std::uint8_t letterLimit(Letter letter) {
  if (letter <= kLastSmall) return kSmallCells;
  return letter <= kLastHalf ? kHalfCells : kBigCells;
}

// The next byte of `source`, or end of file. Read byte by byte from the
// buffer: a file of noise before the letters must not cost a formatted
// extraction per byte, and white space, which that would skip, is never a
// letter anyway. A read error (a folder, say) ends the input as a failed
// extraction would; the buffer reports it by throwing.
int nextByte(std::streambuf* source) {
  constexpr int kEnd = std::char_traits<char>::eof();
  if (source == nullptr) return kEnd;
  try {
    return source->sbumpc();
  } catch (const std::ios_base::failure&) {
    return kEnd;
  }
}

// The first phase: the twenty letters in file order, each within its limit.
std::optional<BoardFault> readLetters(std::istream& in, Letters& letters) {
  std::uint8_t counts[kLetterKinds] = {};
  std::streambuf* source = in.rdbuf();
  for (std::uint32_t read = 0; read < kLetterCount;) {
    const int byte = nextByte(source);
    if (byte == std::char_traits<char>::eof()) {
      return letterFault("fichier incomplet! Il manque " + std::to_string(kLetterCount - read) +
                         " lettres");
    }
    const auto letter = static_cast<Letter>(byte - 'A');
    if (letter > kBigLetter) continue;
    if (++counts[letter] > letterLimit(letter)) {
      return letterFault(std::string("trop de ") + letterName(letter));
    }
    letters[read++] = letter;
  }
  return std::nullopt;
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
  assert(findInvariantBreach(board).empty());
  return board;
}

}  // namespace

BoardReading readBoard(std::istream& in) {
  Letters letters;
  if (std::optional<BoardFault> fault = readLetters(in, letters)) return std::move(*fault);
  return buildBoard(letters);
}

}  // namespace ondivar
