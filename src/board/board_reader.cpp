#include "board/board_reader.h"

#include <cassert>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <istream>
#include <optional>
#include <streambuf>

#include "app/console.h"

namespace ondivar {

namespace {

constexpr std::uint32_t kLetterCount = 20;
constexpr std::uint8_t kLastLetter = 11;  // L, counting from A = 0
constexpr std::uint8_t kLetterL = 11;

char letterName(std::uint8_t letter) { return static_cast<char>('A' + letter); }

BoardFault letterFault(std::string message) { return {std::move(message), 1}; }
BoardFault shapeFault(std::string message) { return {std::move(message), -1}; }

bool overLimit(std::uint8_t letter, std::uint8_t count) {
  return (letter <= 5 && count > 1) || (letter <= 10 && count > 2) || count > 4;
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

}  // namespace

BoardReading readBoard(std::istream& in) {
  std::uint8_t counters[kLastLetter + 1] = {};
  std::uint8_t letters[kLetterCount];

  std::streambuf* source = in.rdbuf();
  std::uint32_t remaining = kLetterCount;
  while (remaining != 0) {
    const int byte = nextByte(source);
    if (byte == std::char_traits<char>::eof()) {
      return letterFault("fichier incomplet! Il manque " + std::to_string(remaining) + " lettres");
    }
    const auto letter = static_cast<std::uint8_t>(byte - 'A');
    if (letter > kLastLetter) continue;
    --remaining;
    if (overLimit(letter, ++counters[letter])) {
      return letterFault(std::string("trop de ") + letterName(letter));
    }
    letters[kLetterCount - 1 - remaining] = letter;
  }

  // The counters stand at their full values now; lowering them cell by cell
  // tells the first cell of each piece, its anchor.
  Board board{};  // all Empty
  for (int row = 0; row < kBoardRows; ++row) {
    for (int column = 0; column < kBoardColumns; ++column) {
      const int i = cellIndex(column, row);
      const std::uint8_t letter = letters[i];
      if (letter <= 1) continue;  // a free cell stays Empty
      if (letter <= 5) {
        board[i] = CellCode::Small;
      } else if (letter < kLetterL) {
        if (--counters[letter] != 1) continue;
        if (column <= 2 && letters[i + 1] == letter) {
          board[i] = CellCode::Wide;
          board[i + 1] = CellCode::Covered;
        } else if (row <= 3 && letters[i + 4] == letter) {
          board[i] = CellCode::Tall;
          board[i + 4] = CellCode::Covered;
        } else {
          return shapeFault(std::string("Rectangle ") + letterName(letter) + " separe en deux!");
        }
      } else {
        if (--counters[kLetterL] != 3) continue;
        if (column <= 2 && row <= 3 && letters[i + 1] == kLetterL && letters[i + 4] == kLetterL &&
            letters[i + 5] == kLetterL) {
          board[i] = CellCode::Big;
          board[i + 1] = board[i + 4] = board[i + 5] = CellCode::Covered;
        } else {
          return shapeFault("L'ondivar est cense etre un carre de 2x2!");
        }
      }
    }
  }
  assert(findInvariantBreach(board).empty());
  return board;
}

void readBoardFile(const char* path, Board& board) {
  std::optional<int> faultStatus;
  {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
      writeLine("impossible d'ouvrir le fichier");
      faultStatus = 1;
    } else if (BoardReading reading = readBoard(file); std::holds_alternative<Board>(reading)) {
      board = std::get<Board>(reading);
    } else {
      const BoardFault& fault = std::get<BoardFault>(reading);
      writeLine(fault.message);
      faultStatus = fault.exitStatus;
    }
  }
  // The file and the fault are released first: `exit` destroys no local.
  if (faultStatus) std::exit(*faultStatus);
}

}  // namespace ondivar
