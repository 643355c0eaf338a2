// Reading a board file: twenty letters A to L in reading order.
//
//   A, B        the two free cells           once each
//   C, D, E, F  the 1x1 pieces               once each
//   G ... K     the halves of the 2x1 pieces twice each, side by side or stacked
//   L           the quarters of the 2x2 piece four times, as a 2x2 square
//
// Every other byte is passed over, and nothing after the twentieth letter is
// read. Opening the file, the words of a fault and how the program ends on
// it are the caller's part.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <variant>

#include "board/board.h"

namespace ondivar {

// The letters A to L.
inline constexpr std::size_t kLetterKinds = 12;

// A place in a board file: its line and its column, both counted from 1,
// as compilers count them: a line ends at LF, CR LF or a CR alone, a tab
// goes to the next stop of 8 columns, and a UTF-8 character is one column.
// A byte-order mark takes none, and in a file that begins with the mark of
// UTF-16 a column is one two-byte unit.
struct FilePosition {
  std::uint64_t line = 0;
  std::uint64_t column = 0;
  friend bool operator==(const FilePosition&, const FilePosition&) = default;
};

enum class BoardFaultKind {
  Incomplete,  // the input ended, or a read failed, before the twentieth letter
  TooMany,     // a letter beyond its limit
  SplitPair,   // the two cells of a letter G to K neither side by side nor stacked
  NotASquare,  // the four L not a 2x2 square
};

// A fault of a board file, as data: what it is and where it stands.
struct BoardFault {
  BoardFaultKind kind;
  char letter = 0;            // TooMany and SplitPair: the letter
  std::uint32_t missing = 0;  // Incomplete: the letters still missing, 1 to 20
  // Incomplete: how often each letter, by its distance from A, was read.
  std::array<std::uint8_t, kLetterKinds> counts{};
  // TooMany: every occurrence of the letter in file order, the one beyond
  // its limit last; SplitPair: its two cells; NotASquare: the four L;
  // Incomplete: the file's end, just after its last byte that is no line
  // break.
  std::array<FilePosition, 5> positions{};
  std::uint8_t positionCount = 0;
  // TooMany: one of them stands in a line that holds other text than
  // board letters and blanks, as a comment does.
  bool inOtherText = false;
  // Incomplete: in lines that hold only such bytes and blanks, lower-case
  // a to l, or '.', '_' and '0', where letters would stand.
  bool lowerCaseLetters = false;
  bool placeholders = false;
  // Incomplete: the first capital with an accent that stands for a board
  // letter (an E for É), in UTF-8, and where; 0 if none.
  char accentedLetter = 0;
  FilePosition accentedAt{};
};

// The letters of a board file, cell by cell in index order, 'A' to 'L':
// which piece a player has named how, which the Board itself forgets.
using BoardLetters = std::array<char, kBoardCells>;

// Either the start position or the first fault: faults of the letters in file
// order, then faults of shape in index order of the piece's first cell.
using BoardReading = std::variant<Board, BoardFault>;

// What a letter, by its distance from A, names: A and B the free cells, C
// to F the small squares, G to K the rectangles' halves, L the big square's
// quarters.
enum class LetterGroup { FreeCell, Small, Half, Big };
LetterGroup letterGroup(std::size_t letter);

// How often a letter, by its distance from A, stands on every board.
std::uint8_t letterLimit(std::size_t letter);

// Reads a board from bytes handed over in pieces of any size, as they come
// from a file or a stream, and takes none after the twentieth letter.
class BoardReader {
 public:
  // Takes bytes from the front of `bytes` up to the twentieth letter A to L,
  // or up to the first letter beyond its limit; answers how many it took.
  std::size_t take(std::string_view bytes);

  // True once no further byte is wanted: twenty letters, or a fault.
  bool done() const { return read_ == kBoardCells || fault_.has_value(); }

  // The board or the first fault; before done(), the input ended early. A
  // returned Board satisfies every rule of `findInvariantBreach`, in every
  // build: a board that would break one is a fault of shape.
  BoardReading result() const;

  // The letters read, for a result that is a Board.
  BoardLetters letters() const;

 private:
  // What the reader knows of the line it stands in.
  struct Line {
    bool otherText = false;  // a byte that is neither a board letter nor a blank
    bool foreign = false;    // one that is not even a to l, '.', '_' or '0'
    bool lowerCase = false;
    bool placeholder = false;
  };

  enum class Encoding { Start, Utf8, Utf16Little, Utf16Big };

  void takeByte(unsigned char byte, bool startsCharacter);
  bool takeFirstBytes(unsigned char byte);
  void takeOpeningAsText();
  void takeLetter(std::uint8_t letter);
  void passOver(unsigned char byte);
  void endLine();
  BoardReading buildBoard() const;
  BoardFault incomplete() const;

  std::array<std::uint8_t, kBoardCells> letters_{};  // by distance from A, in file order
  std::array<FilePosition, kBoardCells> places_{};   // where each of them stands
  // For each of them, the entry of lineHasOtherText_ of its line.
  std::array<std::uint8_t, kBoardCells> lineOf_{};
  std::array<bool, kBoardCells> lineHasOtherText_{};  // for the lines that hold letters
  std::uint8_t letterLines_ = 0;
  std::array<std::uint8_t, kLetterKinds> counts_{};
  int read_ = 0;
  FilePosition at_{1, 0};         // the character of the byte taken last
  std::uint64_t nextColumn_ = 1;  // where the next character of the line stands
  FilePosition end_{1, 1};        // just after the last character that is no line break
  Encoding encoding_ = Encoding::Start;
  // The bytes of a byte-order mark seen so far at the file's start, and of
  // UTF-16 the first byte of a unit.
  std::array<unsigned char, 3> opening_{};
  std::uint8_t openingSize_ = 0;
  int unitFirst_ = -1;
  bool afterCr_ = false;  // the byte taken last was a CR, which ended its line
  // The lead byte of a UTF-8 character, C3, whose next byte may make it a
  // capital with an accent.
  bool afterC3_ = false;
  char accentedLetter_ = 0;
  FilePosition accentedAt_{};
  Line line_;
  bool lowerCaseLetters_ = false;
  bool placeholders_ = false;
  std::optional<BoardFault> fault_;
};

// The whole of `text` as a board file.
BoardReading readBoard(std::string_view text);

}  // namespace ondivar
