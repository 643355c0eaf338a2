#include "board/board_reader.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <utility>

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
  return byte == ' ' || byte == '\t' || byte == '\v' || byte == '\f';
}

}  // namespace

LetterGroup letterGroup(std::size_t letter) {
  if (letter <= kLastFreeCell) return LetterGroup::FreeCell;
  if (letter <= kLastSmall) return LetterGroup::Small;
  return letter <= kLastHalf ? LetterGroup::Half : LetterGroup::Big;
}

std::uint8_t letterLimit(std::size_t letter) {
  switch (letterGroup(letter)) {
    case LetterGroup::FreeCell:
    case LetterGroup::Small:
      return kSmallCells;
    case LetterGroup::Half:
      return kHalfCells;
    case LetterGroup::Big:
      break;
  }
  return kBigCells;
}

constexpr std::uint64_t kTabStop = 8;
constexpr std::array<unsigned char, 3> kUtf8Mark = {0xEF, 0xBB, 0xBF};
constexpr std::array<unsigned char, 2> kUtf16LittleMark = {0xFF, 0xFE};
constexpr std::array<unsigned char, 2> kUtf16BigMark = {0xFE, 0xFF};

// The board letter that a capital with an accent stands for, from the
// second byte of its UTF-8 form after C3 (A grave to I diaeresis); 0 for
// none.
char accentedBase(unsigned char second) {
  if (second >= 0x80 && second <= 0x85) return 'A';
  if (second == 0x87) return 'C';
  if (second >= 0x88 && second <= 0x8B) return 'E';
  if (second >= 0x8C && second <= 0x8F) return 'I';
  return 0;
}

// The first phase: the twenty letters in file order, each within its
// limit, and where each stands. Every byte counts for the letters, as the
// file's bytes are the board; the encoding only tells the columns.
std::size_t BoardReader::take(std::string_view bytes) {
  std::size_t taken = 0;
  while (taken < bytes.size() && !done()) {
    const auto byte = static_cast<unsigned char>(bytes[taken++]);
    if (encoding_ == Encoding::Start && takeFirstBytes(byte)) continue;
    if (encoding_ == Encoding::Utf8) {
      // A UTF-8 continuation byte stands in the column of its character.
      const bool continuation = (byte & 0xC0) == 0x80;
      if (continuation && afterC3_ && accentedLetter_ == 0) {
        accentedLetter_ = accentedBase(byte);
        accentedAt_ = at_;
      }
      afterC3_ = byte == 0xC3;
      takeByte(byte, !continuation);
      continue;
    }
    // UTF-16: a unit of two bytes is one character. Its low byte is the
    // character where ASCII has it, its high byte then 0, which is no text.
    const bool first = unitFirst_ < 0;
    const int high = encoding_ == Encoding::Utf16Little ? (first ? -1 : byte) : unitFirst_;
    if (first) {
      unitFirst_ = byte;
      // The low byte, or the high byte of a character beyond ASCII.
      if (encoding_ == Encoding::Utf16Little || byte != 0) takeByte(byte, true);
      continue;
    }
    unitFirst_ = -1;
    if (encoding_ == Encoding::Utf16Big && high == 0) {
      takeByte(byte, true);
    } else if (byte != 0) {
      takeByte(byte, false);
    }
  }
  return taken;
}

// At the file's start: the bytes of a byte-order mark, which take no
// column; answers whether `byte` was taken. Bytes that begin no mark are
// taken as text once that is known.
bool BoardReader::takeFirstBytes(unsigned char byte) {
  opening_[openingSize_++] = byte;
  const auto isMark = [&](const auto& mark) {
    return openingSize_ == mark.size() && std::equal(mark.begin(), mark.end(), opening_.begin());
  };
  const auto begins = [&](const auto& mark) {
    return openingSize_ < mark.size() &&
           std::equal(opening_.begin(), opening_.begin() + openingSize_, mark.begin());
  };
  if (isMark(kUtf8Mark)) {
    encoding_ = Encoding::Utf8;
  } else if (isMark(kUtf16LittleMark)) {
    encoding_ = Encoding::Utf16Little;
  } else if (isMark(kUtf16BigMark)) {
    encoding_ = Encoding::Utf16Big;
  } else if (!begins(kUtf8Mark) && !begins(kUtf16LittleMark) && !begins(kUtf16BigMark)) {
    takeOpeningAsText();
    return true;
  } else {
    return true;  // a mark may still come
  }
  openingSize_ = 0;
  return true;
}

// The bytes held at the file's start that turned out to begin no mark:
// UTF-8 text.
void BoardReader::takeOpeningAsText() {
  encoding_ = Encoding::Utf8;
  const std::uint8_t opened = std::exchange(openingSize_, 0);
  for (std::uint8_t at = 0; at < opened && !done(); ++at) {
    const unsigned char text = opening_[at];
    afterC3_ = text == 0xC3;
    takeByte(text, (text & 0xC0) != 0x80);
  }
}

// One byte of text: a line break, a letter, a blank or other text;
// `startsCharacter` when it is a character's first, which takes a column.
// Lines end as compilers count them: at LF, at CR LF, and at a CR alone.
void BoardReader::takeByte(unsigned char byte, bool startsCharacter) {
  const bool afterCr = std::exchange(afterCr_, false);
  if (byte == '\n') {
    if (!afterCr) endLine();
    return;
  }
  if (byte == '\r') {
    endLine();  // a CR LF line ends before the CR
    afterCr_ = true;
    return;
  }
  if (byte == 0 && startsCharacter) {
    at_.column = nextColumn_++;  // the low byte, 0, of a UTF-16 character
    return;
  }
  if (startsCharacter) {
    at_.column = nextColumn_;
    nextColumn_ =
        byte == '\t' ? (nextColumn_ - 1) / kTabStop * kTabStop + kTabStop + 1 : nextColumn_ + 1;
  }
  end_ = {at_.line, nextColumn_};
  const auto letter = static_cast<Letter>(byte - 'A');
  if (letter <= kBigLetter) {
    takeLetter(letter);
    return;
  }
  if (!isBlank(byte)) passOver(byte);
}

// A byte that is neither a board letter nor a blank.
void BoardReader::passOver(unsigned char byte) {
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
  nextColumn_ = 1;
}

BoardFault BoardReader::incomplete() const {
  BoardFault fault{BoardFaultKind::Incomplete};
  fault.missing = static_cast<std::uint32_t>(kBoardCells - read_);
  fault.counts = counts_;
  fault.positions[0] = end_;
  fault.positionCount = 1;
  fault.accentedLetter = accentedLetter_;
  fault.accentedAt = accentedAt_;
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
  // A file that ends within what may still have been a byte-order mark:
  // those bytes were text.
  if (encoding_ == Encoding::Start && openingSize_ > 0) {
    BoardReader ended = *this;
    ended.takeOpeningAsText();
    return ended.result();
  }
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
