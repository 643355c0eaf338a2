#include "board/board_reader.h"

#include <algorithm>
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

char letterName(Letter letter) { return static_cast<char>('A' + letter); }

bool isBlank(unsigned char byte) {
  return byte == ' ' || byte == '\t' || byte == '\r' || byte == '\v' || byte == '\f';
}

}  // namespace

std::uint8_t letterLimit(std::size_t letter) {
  if (letter <= kLastSmall) return kSmallCells;
  return letter <= kLastHalf ? kHalfCells : kBigCells;
}

// The first phase: the twenty letters in file order, each within its
// limit, and where each stands.
std::size_t BoardReader::take(std::string_view bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size() && !done()) {
    const auto byte = static_cast<unsigned char>(bytes[taken++]);
    if (byte == '\n') {
      endLine();
      continue;
    }
    ++at_.column;
    if (byte != '\r') end_ = at_;  // the end of a line ended by CR LF is before the CR
    const auto letter = static_cast<Letter>(byte - 'A');
    if (letter <= kBigLetter) {
      takeLetter(letter);
      continue;
    }
    if (isBlank(byte)) continue;
    line_.otherText = true;
    if (letterLines_ > 0 && places_[read_ - 1].line == at_.line)
      lineHasOtherText_[letterLines_ - 1] = true;
    if (byte >= 'a' && byte <= 'l') {
      line_.lowerCase = true;
    } else if (byte == '.' || byte == '_' || byte == '0') {
      line_.placeholder = true;
    } else {
      line_.foreign = true;
    }
  }
  return taken;
}

void BoardReader::takeLetter(Letter letter) {
  if (++counts_[letter] > letterLimit(letter)) {
    BoardFault fault{BoardFaultKind::TooMany, letterName(letter)};
    for (int at = 0; at < read_; ++at) {
      if (letters_[at] != letter) continue;
      fault.positions[fault.positionCount++] = places_[at];
      fault.inOtherText = fault.inOtherText || lineHasOtherText_[lineOf_[at]];
    }
    fault.positions[fault.positionCount++] = at_;
    fault.inOtherText = fault.inOtherText || line_.otherText;
    fault_ = fault;
    return;
  }
  if (read_ == 0 || places_[read_ - 1].line != at_.line)
    lineHasOtherText_[letterLines_++] = line_.otherText;
  letters_[read_] = letter;
  places_[read_] = at_;
  lineOf_[read_] = static_cast<std::uint8_t>(letterLines_ - 1);
  ++read_;
}

// A line that holds nothing but letters, blanks and what stands for them
// tells how its writer meant the free cells and the letters.
void BoardReader::endLine() {
  if (!line_.foreign) {
    lowerCaseLetters_ = lowerCaseLetters_ || line_.lowerCase;
    placeholders_ = placeholders_ || line_.placeholder;
  }
  line_ = {};
  ++at_.line;
  at_.column = 0;
}

BoardFault BoardReader::incomplete() const {
  BoardFault fault{BoardFaultKind::Incomplete};
  fault.missing = static_cast<std::uint32_t>(kBoardCells - read_);
  fault.counts = counts_;
  fault.positions[0] = {end_.line, end_.column + 1};
  fault.positionCount = 1;
  // The last line, which no line break has ended.
  const bool lastIsBoardLike = !line_.foreign;
  fault.lowerCaseLetters = lowerCaseLetters_ || (lastIsBoardLike && line_.lowerCase);
  fault.placeholders = placeholders_ || (lastIsBoardLike && line_.placeholder);
  return fault;
}

// The second phase: the pieces, from the first cell of each in reading
// order. Twenty letters within their limits hold every letter exactly at
// its limit, so only the shapes remain to check.
BoardReading BoardReader::buildBoard() const {
  const auto shapeFault = [this](BoardFaultKind kind, Letter letter) {
    BoardFault fault{kind, letterName(letter)};
    for (int cell = 0; cell < kBoardCells; ++cell) {
      if (letters_[cell] == letter) fault.positions[fault.positionCount++] = places_[cell];
    }
    return fault;
  };
  bool seen[kLetterKinds] = {};
  Board board{};  // all Empty
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      const int cell = cellIndex(column, row);
      const Letter letter = letters_[cell];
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
        if (hasRight && letters_[right] == letter) {
          board[cell] = CellCode::Wide;
          board[right] = CellCode::Covered;
        } else if (hasBelow && letters_[below] == letter) {
          board[cell] = CellCode::Tall;
          board[below] = CellCode::Covered;
        } else {
          return shapeFault(BoardFaultKind::SplitPair, letter);
        }
      } else {
        const int belowRight = below + kRightOffset;
        if (!hasRight || !hasBelow || letters_[right] != kBigLetter ||
            letters_[below] != kBigLetter || letters_[belowRight] != kBigLetter) {
          return shapeFault(BoardFaultKind::NotASquare, letter);
        }
        board[cell] = CellCode::Big;
        board[right] = board[below] = board[belowRight] = CellCode::Covered;
      }
    }
  }
  // Twenty letters within their limits and in their shapes make a valid
  // board; the check stands between any slip here and the search.
  if (!findInvariantBreach(board).empty())
    return shapeFault(BoardFaultKind::NotASquare, kBigLetter);
  return board;
}

BoardReading BoardReader::result() const {
  if (fault_) return *fault_;
  if (read_ < kBoardCells) return incomplete();
  return buildBoard();
}

BoardLetters BoardReader::letters() const {
  BoardLetters letters{};
  // read_ never passes the board's cells; the bound says so to compilers
  // that cannot see it.
  const int cells = std::min(read_, kBoardCells);
  for (int cell = 0; cell < cells; ++cell)
    letters[static_cast<std::size_t>(cell)] = letterName(letters_[static_cast<std::size_t>(cell)]);
  return letters;
}

BoardReading readBoard(std::string_view text) {
  BoardReader reader;
  reader.take(text);
  return reader.result();
}

}  // namespace ondivar
