#include "board/board_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/board_rules.h"
#include "support/program_run.h"
#include "support/reference_search.h"

namespace ondivar {
namespace {

using testing::boardFromCodes;

const std::string kExampleFile = "GLLH\nGLLH\nIJJK\nICDK\nEABF\n";
const Board kExample = boardFromCodes({4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 2, 1, 2, 0, 0, 2});

BoardReading readText(const std::string& text) { return readBoard(text); }

TEST(BoardReader, ExampleFileGivesTheExampleBoard) {
  const BoardReading reading = readText(kExampleFile);
  ASSERT_TRUE(std::holds_alternative<Board>(reading));
  EXPECT_EQ(std::get<Board>(reading), kExample);
}

TEST(BoardReader, EveryOtherByteIsPassedOver) {
  const std::vector<std::string> layouts = {
      "GLLHGLLHIJJKICDKEABF",
      "G L L H\tG L L H\r\nI J J K I C D K E A B F",
      "G,L,L,H;1GLLH2IJJK3ICDK4EABF",
      "gGlLlLhH xGLLH mIJJK zICDK EABF",
      std::string("\x80GLLH\xff\xc3\xa9GLLH\x01IJJK\x7f"
                  "ICDK\0EABF",
                  27),                              // bytes above 127, control bytes and the byte 0
      "GLLH GLLH IJJK ICDK EABF A",                 // a further A after the twentieth letter
      "GLLH GLLH IJJK ICDK EABFLLLLGGGG",           // any letters after it
      "GLLH GLLH IJJK ICDK EABF and free text \n",  // anything after it
  };
  for (const auto& layout : layouts) {
    SCOPED_TRACE(layout);
    const BoardReading reading = readText(layout);
    ASSERT_TRUE(std::holds_alternative<Board>(reading)) << std::get<BoardFault>(reading).message;
    EXPECT_EQ(std::get<Board>(reading), kExample);
  }
}

TEST(BoardReader, TakesNothingAfterTheTwentiethLetter) {
  BoardReader reader;
  EXPECT_EQ(reader.take("GLLH GLLH IJJK ICDK EABF rest"), 24u);
  EXPECT_TRUE(reader.done());
  EXPECT_EQ(reader.take("more"), 0u);
  EXPECT_EQ(std::get<Board>(reader.result()), kExample);
}

// The same file handed over a byte at a time, as from a pipe, or in pieces.
TEST(BoardReader, BytesInPiecesGiveTheSameAnswer) {
  for (const std::string& text : {kExampleFile, std::string("GLLH GLLH GJJK"), std::string("AA")}) {
    SCOPED_TRACE(text);
    BoardReader reader;
    for (std::size_t at = 0; at < text.size() && !reader.done(); ++at)
      EXPECT_EQ(reader.take(text.substr(at, 1)), 1u);
    const BoardReading whole = readBoard(text), pieces = reader.result();
    ASSERT_EQ(whole.index(), pieces.index());
    if (std::holds_alternative<Board>(whole)) {
      EXPECT_EQ(std::get<Board>(whole), std::get<Board>(pieces));
    } else {
      EXPECT_EQ(std::get<BoardFault>(whole).message, std::get<BoardFault>(pieces).message);
    }
  }
}

struct FaultCase {
  const char* why;
  std::string content;
  std::string line;
  int status;
};

// Each fault with its line and its status; the program's own run of one
// fault of each kind is below.
TEST(BoardReader, EveryFaultGivesItsLineAndStatus) {
  const std::vector<FaultCase> cases = {
      {"an empty file", "", "fichier incomplet! Il manque 20 lettres", 1},
      {"the example in lower case", "gllh\ngllh\nijjk\nicdk\neabf\n",
       "fichier incomplet! Il manque 20 lettres", 1},
      {"nineteen letters", "GLLH GLLH IJJK ICDK EAB", "fichier incomplet! Il manque 1 lettres", 1},
      {"two A's first, the file ending right after", "AA", "trop de A", 1},
      // The last letter of each group at its limit is a board; one more is a fault.
      {"a second B", "GLLH GLLH IJJK ICDK EBBF", "trop de B", 1},
      {"a second F", "GLLH GLLH IJJK ICFK EABF", "trop de F", 1},
      {"a third K", "GLLH GLLH IJJK ICKK EABF", "trop de K", 1},
      {"a third G", "GLLH GLLH GJJK ICDK EABF", "trop de G", 1},
      {"a fifth L", "GLLH GLLH LJJK ICDK EABF", "trop de L", 1},
      {"a fifth L at the very end", "GLLH GLLH IJJK ICDK EABL", "trop de L", 1},
      {"a letter over its limit wins over a bad shape", "LLLL GGHH IIJJ KKCD ELBF", "trop de L", 1},
      {"four L's in one row", "LLLL GGHH IIJJ KKCD EABF",
       "L'ondivar est cense etre un carre de 2x2!", -1},
      {"four L's in an L shape", "GLLH GLIH JLIK JCDK EABF",
       "L'ondivar est cense etre un carre de 2x2!", -1},
      {"an L block wrapping from column 3", "GGHL LIHL LIJJ KKCD EABF",
       "L'ondivar est cense etre un carre de 2x2!", -1},
      {"a G at the end of a row and the start of the next", "CHHG GLLD ILLJ IKKJ EABF",
       "Rectangle G separe en deux!", -1},
      {"two G's two rows apart", "GLLH ILLH GJJK ICDK EABF", "Rectangle G separe en deux!", -1},
      {"two G's in one row with a gap", "HLLI HLLI JKKC JGDG EABF", "Rectangle G separe en deux!",
       -1},
      {"a bad G before a bad L block", "GCGD HHII LLLL JJKK EABF", "Rectangle G separe en deux!",
       -1},
      {"a bad L block before a bad G", "LLLL GCGD HHII JJKK EABF",
       "L'ondivar est cense etre un carre de 2x2!", -1},
      // Nothing lies below the last row: the reader must not look there.
      {"a G first met in the last row, not lying", "LLHC LLHD IJJK IEFK GABG",
       "Rectangle G separe en deux!", -1},
      {"an L block first met in the last row", "GGHC IIHD JJKK EABF LLLL",
       "L'ondivar est cense etre un carre de 2x2!", -1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const BoardReading reading = readText(c.content);
    ASSERT_TRUE(std::holds_alternative<BoardFault>(reading));
    EXPECT_EQ(std::get<BoardFault>(reading).message, c.line);
    EXPECT_EQ(std::get<BoardFault>(reading).exitStatus, c.status);
    EXPECT_TRUE(testing::sameReading(reading, testing::expectedReading(c.content)))
        << "the plain rules disagree";
  }
}

// The program writes the fault's line and ends with its status: 1 for the
// letters, -1 (255 to a shell) for a shape.
TEST(BoardReader, TheProgramWritesTheFaultAndEndsWithItsStatus) {
  const struct {
    std::string content;
    std::string line;
    int status;
  } cases[] = {
      {"GLLH GLLH IJJK ICDK EAB", "fichier incomplet! Il manque 1 lettres", 1},
      {"GLLH ILLH GJJK ICDK EABF", "Rectangle G separe en deux!", 255},
  };
  const testing::ScratchDir scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    const auto run = testing::runOndivar({"-f", scratch.write("board.txt", c.content).string()});
    EXPECT_EQ(run.out, c.line + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, c.status);
  }
}

// The twenty letters of a random valid board: each piece laid where it
// fits, the big square first.
std::string randomBoardLetters(std::mt19937& random) {
  for (;;) {
    std::string cells(kBoardCells, ' ');
    const auto place = [&](char letter, int width, int height) {
      for (int tries = 0; tries < 50; ++tries) {
        const int column = std::uniform_int_distribution<int>(0, kBoardColumns - width)(random);
        const int row = std::uniform_int_distribution<int>(0, kBoardRows - height)(random);
        bool free = true;
        for (int r = row; r < row + height; ++r)
          for (int c = column; c < column + width; ++c)
            free = free && cells[static_cast<std::size_t>(cellIndex(c, r))] == ' ';
        if (!free) continue;
        for (int r = row; r < row + height; ++r)
          for (int c = column; c < column + width; ++c)
            cells[static_cast<std::size_t>(cellIndex(c, r))] = letter;
        return true;
      }
      return false;
    };
    bool placed = place('L', 2, 2);
    for (char letter = 'G'; placed && letter <= 'K'; ++letter) {
      const bool lying = std::uniform_int_distribution<int>(0, 1)(random) == 1;
      placed = place(letter, lying ? 2 : 1, lying ? 1 : 2);
    }
    for (char letter = 'A'; placed && letter <= 'F'; ++letter)
      placed = place(letter, 1, 1);
    if (placed) return cells;
  }
}

// The reader against the rules written plainly, on seeded files: random
// boards and the same letters in any order (mostly faults of shape), with
// a letter now and then dropped, doubled or replaced, and noise between
// them.
TEST(BoardReader, AgreesWithThePlainRulesOnRandomFiles) {
  std::mt19937 random(2026);
  std::size_t boards = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text = randomBoardLetters(random);
    if (round % 2 == 1) std::shuffle(text.begin(), text.end(), random);
    const int change = std::uniform_int_distribution<int>(0, 9)(random);
    const auto at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
    const char other = static_cast<char>('A' + std::uniform_int_distribution<int>(0, 11)(random));
    if (change == 0) text.erase(at, 1);
    if (change == 1) text.insert(at, 1, other);
    if (change == 2) text[at] = other;
    if (change == 3) text.insert(at, "x \n\xc3\xa9M");
    const BoardReading reading = readText(text);
    boards += std::holds_alternative<Board>(reading) ? 1 : 0;
    ASSERT_TRUE(testing::sameReading(reading, testing::expectedReading(text))) << text;
  }
  EXPECT_GT(boards, 5000u) << "the random boards are boards";
}

TEST(BoardReader, MissingFileCannotBeOpened) {
  const testing::ScratchDir scratch;
  const auto run = testing::runOndivar({"-f", (scratch.path() / "absent.txt").string()});
  EXPECT_EQ(run.out, "impossible d'ouvrir le fichier\n");
  EXPECT_EQ(run.exitStatus, 1);
}

TEST(BoardReader, ReadBoardGivesTheSameFaultAsTheProgram) {
  const BoardReading reading = readText("GLLH ILLH GJJK ICDK EABF");
  ASSERT_TRUE(std::holds_alternative<BoardFault>(reading));
  EXPECT_EQ(std::get<BoardFault>(reading).message, "Rectangle G separe en deux!");
  EXPECT_EQ(std::get<BoardFault>(reading).exitStatus, -1);
}

}  // namespace
}  // namespace ondivar
