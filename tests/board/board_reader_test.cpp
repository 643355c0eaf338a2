#include "board/board_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// Through the real program, which writes the line and ends with the status.
TEST(BoardReader, EveryFaultWritesItsLineAndEndsWithItsStatus) {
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
       "L'ondivar est cense etre un carre de 2x2!", 255},
      {"four L's in an L shape", "GLLH GLIH JLIK JCDK EABF",
       "L'ondivar est cense etre un carre de 2x2!", 255},
      {"an L block wrapping from column 3", "GGHL LIHL LIJJ KKCD EABF",
       "L'ondivar est cense etre un carre de 2x2!", 255},
      {"a G at the end of a row and the start of the next", "CHHG GLLD ILLJ IKKJ EABF",
       "Rectangle G separe en deux!", 255},
      {"two G's two rows apart", "GLLH ILLH GJJK ICDK EABF", "Rectangle G separe en deux!", 255},
      {"two G's in one row with a gap", "HLLI HLLI JKKC JGDG EABF", "Rectangle G separe en deux!",
       255},
      {"a bad G before a bad L block", "GCGD HHII LLLL JJKK EABF", "Rectangle G separe en deux!",
       255},
      {"a bad L block before a bad G", "LLLL GCGD HHII JJKK EABF",
       "L'ondivar est cense etre un carre de 2x2!", 255},
      // Nothing lies below the last row: the reader must not look there.
      {"a G first met in the last row, not lying", "LLHC LLHD IJJK IEFK GABG",
       "Rectangle G separe en deux!", 255},
      {"an L block first met in the last row", "GGHC IIHD JJKK EABF LLLL",
       "L'ondivar est cense etre un carre de 2x2!", 255},
  };
  const testing::ScratchDir scratch;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto run = testing::runOndivar({"-f", scratch.write("board.txt", c.content).string()});
    EXPECT_EQ(run.out, c.line + "\n");
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, c.status);
  }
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
