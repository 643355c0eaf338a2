#include "board/board_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/board_rules.h"
#include "support/program_run.h"
#include "support/reference_search.h"
#include "support/text.h"

namespace ondivar {
namespace {

using testing::boardFromCodes;

const std::string kExampleFile = "GLLH\nGLLH\nIJJK\nICDK\nEABF\n";
// The codes match kExampleFile cell by cell: A and B are free cells, coded 0, and each other piece
// has its own code on its top left cell and 1 on the rest. The J pair on cells 9 and 10 thus reads
// 3, 1.
const Board kExample = boardFromCodes({4, 5, 1, 4, 1, 1, 1, 1, 4, 3, 1, 4, 1, 2, 2, 1, 2, 0, 0, 2});

BoardReading readText(const std::string& text) { return readBoard(text); }

TEST(BoardReader, ExampleFileGivesTheExampleBoard) {
  const BoardReading reading = readText(kExampleFile);
  ASSERT_TRUE(std::holds_alternative<Board>(reading));
  EXPECT_EQ(std::get<Board>(reading), kExample);
}

TEST(BoardReader, EveryOtherByteIsPassedOver) {
  // The layout with a byte 0 needs its explicit length of 27, since a string built from the bare
  // literal would stop at that byte and lose EABF.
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
    ASSERT_TRUE(std::holds_alternative<Board>(reading));
    EXPECT_EQ(std::get<Board>(reading), kExample);
  }
}

TEST(BoardReader, TakesNothingAfterTheTwentiethLetter) {
  BoardReader reader;
  // Five groups of four letters and four spaces make 24 bytes. The count returned stops there, so
  // a caller can tell how much of its buffer was used.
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
    // The example ends with a newline after its twentieth letter. Without the check of done(),
    // that byte would be offered too and take would answer 0 instead of 1.
    for (std::size_t at = 0; at < text.size() && !reader.done(); ++at)
      EXPECT_EQ(reader.take(text.substr(at, 1)), 1u);
    const BoardReading whole = readBoard(text), pieces = reader.result();
    // The alternatives must agree before either is taken out, because the branch below looks only
    // at the whole reading.
    ASSERT_EQ(whole.index(), pieces.index());
    if (std::holds_alternative<Board>(whole)) {
      EXPECT_EQ(std::get<Board>(whole), std::get<Board>(pieces));
    } else {
      EXPECT_TRUE(testing::sameReading(whole, pieces));
      EXPECT_EQ(std::get<BoardFault>(whole).positions, std::get<BoardFault>(pieces).positions);
    }
  }
}

struct FaultCase {
  const char* why;
  std::string content;
  BoardFaultKind kind;
  // 0 for an incomplete file, where no single letter is to blame.
  char letter;
  // Letters short of twenty when the file ends; 0 for the other kinds, even if the file is short
  // as well, as with "AA".
  std::uint32_t missing;
};

constexpr auto kIncomplete = BoardFaultKind::Incomplete;
constexpr auto kTooMany = BoardFaultKind::TooMany;
constexpr auto kSplitPair = BoardFaultKind::SplitPair;
constexpr auto kNotASquare = BoardFaultKind::NotASquare;

// Each fault with its kind, its letter and the letters missing; its words
// and its status are the program's, tested with it.
TEST(BoardReader, EveryFaultIsFoundAsItsKind) {
  // Several rows guard against plain index arithmetic. L's on cells 3, 4, 7 and 8 have the offsets
  // of a square (+1, +4, +5) but wrap round the right edge, and G's on 3 and 4 are neighbours by
  // number only. A G on cell 16 has no cell below, as 16 + 4 = 20 is past the board. The rows also
  // fix precedence: a letter over its limit comes before any shape fault, and between two bad
  // shapes the one whose letter is met first is reported.
  const std::vector<FaultCase> cases = {
      {"an empty file", "", kIncomplete, 0, 20},
      {"the example in lower case", "gllh\ngllh\nijjk\nicdk\neabf\n", kIncomplete, 0, 20},
      {"nineteen letters", "GLLH GLLH IJJK ICDK EAB", kIncomplete, 0, 1},
      {"two A's first, the file ending right after", "AA", kTooMany, 'A', 0},
      // The last letter of each group at its limit is a board; one more is a fault.
      {"a second B", "GLLH GLLH IJJK ICDK EBBF", kTooMany, 'B', 0},
      {"a second F", "GLLH GLLH IJJK ICFK EABF", kTooMany, 'F', 0},
      {"a third K", "GLLH GLLH IJJK ICKK EABF", kTooMany, 'K', 0},
      {"a third G", "GLLH GLLH GJJK ICDK EABF", kTooMany, 'G', 0},
      {"a fifth L", "GLLH GLLH LJJK ICDK EABF", kTooMany, 'L', 0},
      {"a fifth L at the very end", "GLLH GLLH IJJK ICDK EABL", kTooMany, 'L', 0},
      {"a letter over its limit wins over a bad shape", "LLLL GGHH IIJJ KKCD ELBF", kTooMany, 'L',
       0},
      {"four L's in one row", "LLLL GGHH IIJJ KKCD EABF", kNotASquare, 'L', 0},
      {"four L's in an L shape", "GLLH GLIH JLIK JCDK EABF", kNotASquare, 'L', 0},
      {"an L block wrapping from column 3", "GGHL LIHL LIJJ KKCD EABF", kNotASquare, 'L', 0},
      {"a G at the end of a row and the start of the next", "CHHG GLLD ILLJ IKKJ EABF", kSplitPair,
       'G', 0},
      {"two G's two rows apart", "GLLH ILLH GJJK ICDK EABF", kSplitPair, 'G', 0},
      {"two G's in one row with a gap", "HLLI HLLI JKKC JGDG EABF", kSplitPair, 'G', 0},
      {"a bad G before a bad L block", "GCGD HHII LLLL JJKK EABF", kSplitPair, 'G', 0},
      {"a bad L block before a bad G", "LLLL GCGD HHII JJKK EABF", kNotASquare, 'L', 0},
      // Nothing lies below the last row: the reader must not look there.
      {"a G first met in the last row, not lying", "LLHC LLHD IJJK IEFK GABG", kSplitPair, 'G', 0},
      {"an L block first met in the last row", "GGHC IIHD JJKK EABF LLLL", kNotASquare, 'L', 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const BoardReading reading = readText(c.content);
    ASSERT_TRUE(std::holds_alternative<BoardFault>(reading));
    const BoardFault& fault = std::get<BoardFault>(reading);
    EXPECT_EQ(fault.kind, c.kind);
    EXPECT_EQ(fault.letter, c.letter);
    EXPECT_EQ(fault.missing, c.missing);
    // Holds the table and the plain rules to each other, so a wrong expectation in either shows up
    // here.
    EXPECT_TRUE(testing::sameReading(reading, testing::expectedReading(c.content)))
        << "the plain rules disagree";
  }
}

// Where the letters of a fault stand, line and column from 1, a tab one
// column; and what the file tells of its writer's intent.
TEST(BoardReader, FaultsTellWhereTheirLettersStand) {
  using Places = std::vector<FilePosition>;
  const auto placesOf = [](const BoardFault& fault) {
    return Places(fault.positions.begin(), fault.positions.begin() + fault.positionCount);
  };
  // A letter too often: every place of it, and whether one stands in a
  // line with other text.
  const struct {
    const char* why;
    const char* text;
    Places places;
    bool inOtherText;
  } tooMany[] = {
      {"a capital in a comment",
       "# Board 1\nGLLH\nGLLH\nIJJK\nICDK\nEABF\n",
       {{1, 3}, {6, 3}},
       true},
      {"a third G, all in board lines, one after a tab, at the stop of 8 columns",
       "GLLH\nGLLH\n\tGJJK\n",
       {{1, 1}, {2, 1}, {3, 9}},
       false},
      {"lines ended by a CR alone, as old Mac files have them",
       "GLLH\rGLLH\rGJJK\r",
       {{1, 1}, {2, 1}, {3, 1}},
       false},
      {"a CR LF, then a CR alone", "GLLH\r\nGLLH\r\rGJJK", {{1, 1}, {2, 1}, {4, 1}}, false},
      {"a comment after the letters of its line",
       "GLLH GLLH IJJK ICDK E # B\nEABF",
       {{1, 21}, {2, 1}},
       true},
  };
  for (const auto& c : tooMany) {
    SCOPED_TRACE(c.why);
    const auto fault = std::get<BoardFault>(readText(c.text));
    EXPECT_EQ(placesOf(fault), c.places);
    EXPECT_EQ(fault.inOtherText, c.inOtherText);
  }
  {
    SCOPED_TRACE("dots for the free cells, on one line");
    const auto fault = std::get<BoardFault>(readText("GLLH GLLH IJJK ICDK E..F"));
    EXPECT_EQ(placesOf(fault), (Places{{1, 25}})) << "just after the last byte";
    EXPECT_EQ(fault.counts[0], 0);
    EXPECT_EQ(fault.counts[1], 0);
    EXPECT_EQ(fault.counts[2], 1);
    EXPECT_TRUE(fault.placeholders);
    EXPECT_FALSE(fault.lowerCaseLetters);
  }
  {
    SCOPED_TRACE("lower case, lines ended by CR LF");
    const auto fault = std::get<BoardFault>(readText("gllh\r\neabf\r\n"));
    EXPECT_EQ(placesOf(fault), (Places{{2, 5}}));
    EXPECT_TRUE(fault.lowerCaseLetters);
    EXPECT_FALSE(fault.placeholders);
  }
  // A file that is only the first bytes of a byte-order mark: its end just
  // after the last, as for any other text.
  for (const char* partial : {"\xef", "\xef\xbb", "\xfe", "\xff"}) {
    SCOPED_TRACE(testing::visible(partial));
    const auto fault = std::get<BoardFault>(readText(partial));
    EXPECT_EQ(fault.kind, BoardFaultKind::Incomplete);
    EXPECT_EQ(placesOf(fault), (Places{{1, 2}}));
  }
  {
    SCOPED_TRACE("lower case in a comment only");
    const auto fault = std::get<BoardFault>(readText("# mon plateau: 0 erreur\nGLLH\n"));
    EXPECT_FALSE(fault.lowerCaseLetters);
    EXPECT_FALSE(fault.placeholders);
  }
  {
    SCOPED_TRACE("a split pair and a bad square");
    EXPECT_EQ(placesOf(std::get<BoardFault>(readText("GLLH\nILLH\nGJJK\nICDK\nEABF"))),
              (Places{{1, 1}, {3, 1}}));
    EXPECT_EQ(placesOf(std::get<BoardFault>(readText("LLLL\nGGHH\nIIJJ\nKKCD\nEABF"))),
              (Places{{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
  }
}

// The twenty letters of a random valid board: each piece laid where it
// fits, the big square first.
std::string randomBoardLetters(std::mt19937& random) {
  // Each attempt starts from an empty board, since pieces already laid may leave no room for the
  // next one.
  for (;;) {
    std::string cells(kBoardCells, ' ');
    const auto place = [&](char letter, int width, int height) {
      // The limit keeps a piece that fits nowhere from looping forever. It can also give up on one
      // that fits: with a single free cell left, 50 draws out of 20 cells miss it about 8 times in
      // 100, and the board is begun again.
      for (int tries = 0; tries < 50; ++tries) {
        // Both bounds are inclusive, so a piece 2 wide on 4 columns starts at 0 to 2 and the loops
        // below stay on the board.
        const int column = std::uniform_int_distribution<int>(0, kBoardColumns - width)(random);
        const int row = std::uniform_int_distribution<int>(0, kBoardRows - height)(random);
        bool free = true;
        for (int r = row; r < row + height; ++r)
          for (int c = column; c < column + width; ++c)
            free = free && cells[static_cast<std::size_t>(cellIndex(c, r))] == ' ';
        if (!free) continue;
        // Nothing is written until the whole rectangle is known to be free, so a failed try leaves
        // no trace.
        for (int r = row; r < row + height; ++r)
          for (int c = column; c < column + width; ++c)
            cells[static_cast<std::size_t>(cellIndex(c, r))] = letter;
        return true;
      }
      return false;
    };
    bool placed = place('L', 2, 2);
    for (char letter = 'G'; placed && letter <= 'K'; ++letter) {
      // The direction is drawn once per letter, and all the tries for that piece keep it.
      const bool lying = std::uniform_int_distribution<int>(0, 1)(random) == 1;
      placed = place(letter, lying ? 2 : 1, lying ? 1 : 2);
    }
    for (char letter = 'A'; placed && letter <= 'F'; ++letter)
      placed = place(letter, 1, 1);
    // 4 cells for L, 5 pairs and 6 single cells add up to 20, so no blank remains in the text
    // returned.
    if (placed) return cells;
  }
}

// The reader against the rules written plainly, on seeded files: random
// boards and the same letters in any order (mostly faults of shape), with
// a letter now and then dropped, doubled or replaced, and noise between
// them.
TEST(BoardReader, AgreesWithThePlainRulesOnRandomFiles) {
  // The fixed seed repeats the same files on the same standard library; adding or reordering draws
  // changes every file after that point.
  std::mt19937 random(2026);
  std::size_t boards = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text = randomBoardLetters(random);
    if (round % 2 == 1) std::shuffle(text.begin(), text.end(), random);
    // Values 4 to 9 change nothing, so about six files in ten keep their letters as drawn.
    const int change = std::uniform_int_distribution<int>(0, 9)(random);
    // Drawn while the text still has its 20 letters, so it is a valid index for whichever change
    // follows.
    const auto at = std::uniform_int_distribution<std::size_t>(0, text.size() - 1)(random);
    const char other = static_cast<char>('A' + std::uniform_int_distribution<int>(0, 11)(random));
    if (change == 0) text.erase(at, 1);
    if (change == 1) text.insert(at, 1, other);
    if (change == 2) text[at] = other;
    // Noise only: M lies just past L, the last letter that counts, so a board stays a board.
    if (change == 3) text.insert(at, "x \n\xc3\xa9M");
    const BoardReading reading = readText(text);
    boards += std::holds_alternative<Board>(reading) ? 1 : 0;
    ASSERT_TRUE(testing::sameReading(reading, testing::expectedReading(text))) << text;
  }
  // Guards against agreement on faults alone. Of the 10000 unshuffled rounds about 7 in 10 keep
  // their letters intact, near 7000 boards, which leaves a margin above 5000.
  EXPECT_GT(boards, 5000u) << "the random boards are boards";
}

}  // namespace
}  // namespace ondivar
