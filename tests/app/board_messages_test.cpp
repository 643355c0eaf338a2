// A faulty board file through the real program: into a file or a pipe
// the fault's one line; on a terminal, where a person reads it, that line
// and one more that points at the mistake, as compilers do.
#include "app/board_messages.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/program_run.h"
#include "support/text.h"

namespace ondivar {
namespace {

// One row of the table: a board file and the whole answer expected to it. Rows are filled by
// position, so the order of the members is the order inside each row's braces, and a new member in
// the middle would shift every row.
struct MessageCase {
  const char* why;
  // The name also comes back in the expected second line. It need not exist, and it may hold a
  // slash: "plain.txt/board.txt" goes through a regular file.
  std::string name;     // of the file in the scratch folder
  std::string content;  // a folder where null
  bool folder = false;
  std::string line;     // the fault's line, everywhere
  // Joined straight onto the path, so it brings its own colon: ":line:column: ..." for a mistake
  // in the text, ": reason" for a file that cannot be read.
  std::string pointer;  // after "NAME", on a terminal
  // Rows that end early keep 1. The two rows whose letters have the right counts but whose pieces
  // have the wrong shape, a split G and four L in a row, give 255.
  int status = 1;
};

// ASCII `text` in UTF-16 with its byte-order mark, the little end first or
// the big end.
std::string utf16(const std::string& text, bool little) {
  // Neither mark holds a zero byte, so building the string from a plain literal keeps both of its
  // bytes.
  std::string out = little ? "\xff\xfe" : "\xfe\xff";
  // An ASCII character's unit is its own byte and a zero one: G, 0x47, becomes 47 00 with the
  // little end first and 00 47 with the big end. A character beyond ASCII would come out wrong.
  // The 23 characters given below make 48 bytes, mark included.
  for (const char c : text) {
    if (!little) out.push_back('\0');
    out.push_back(c);
    if (little) out.push_back('\0');
  }
  return out;
}

// Each row is run twice on the same path, first on a terminal and then with captured output, so
// the two answers can differ only by where they are written.
TEST(BoardMessages, OnATerminalASecondLinePointsAtTheMistake) {
  // Lines and columns count from 1. Missing letters are reported just past the end of the last
  // line of text: "GLLH GLLH IJJK IC" has 17 characters, hence 1:18, and a final line break does
  // not move the place to a new line. An excess letter is reported at its first occurrence, and
  // the list stops at the one that exceeds the count: small.txt has C at 4:2, 4:3, 5:1 and 5:4,
  // but only the first two are named. Literals are split after some hex escapes because a
  // following A to F would be read as part of the escape.
  const std::vector<MessageCase> cases = {
      {"a capital in a comment", "comment.txt", "# Board 1\nGLLH\nGLLH\nIJJK\nICDK\nEABF\n", false,
       "trop de B",
       ":1:3: B ne peut figurer qu'une fois, B aussi en 6:3 (les capitales A a L comptent "
       "partout, commentaires compris: ecrivez ceux-ci en minuscules)"},
      {"the free cells as dots", "dots.txt", "GLLH\nGLLH\nIJJK\nICDK\nE..F\n", false,
       "fichier incomplet! Il manque 2 lettres",
       ":5:5: il manque A et B (les deux cases libres); les cases libres s'ecrivent A et B"},
      {"the free cells as blanks", "blanks.txt", "GLLH\nGLLH\nIJJK\nICDK\nE  F\n", false,
       "fichier incomplet! Il manque 2 lettres", ":5:5: il manque A et B (les deux cases libres)"},
      {"the board in lower case", "lower.txt", "gllh\ngllh\nijjk\nicdk\neabf\n", false,
       "fichier incomplet! Il manque 20 lettres",
       ":5:5: aucune des capitales A a L; les lettres du plateau s'ecrivent en capitales"},
      {"letters missing on one line", "short.txt", "GLLH GLLH IJJK IC", false,
       "fichier incomplet! Il manque 6 lettres", ":1:18: il manque A, B, D, E, F et K"},
      {"a board indented by tabs, to the stop of 8 columns", "tabs.txt",
       "\tGLLH\n\tGLLH\n\tIJJK\n\tICDK\n\tEAB\n", false, "fichier incomplet! Il manque 1 lettres",
       ":5:12: il manque F"},
      {"a tab after text, to the next stop", "tab-after.txt", "GLLH GLLH IJJK ICDK\nxy\tEAB", false,
       "fichier incomplet! Il manque 1 lettres", ":2:12: il manque F"},
      {"a UTF-8 letter is one column", "utf8.txt", "GLLH GLLH IJJK ICDK\n\xc3\xa9t\xc3\xa9 EAB",
       false, "fichier incomplet! Il manque 1 lettres", ":2:8: il manque F"},
      {"both free cells written A", "free.txt", "GLLH\nGLLH\nIJJK\nICDK\nEAAF\n", false,
       "trop de A",
       ":5:2: A ne peut figurer qu'une fois, A aussi en 5:3 (les deux cases libres s'ecrivent A "
       "et B, une fois chacune)"},
      {"every small square written C", "small.txt", "GLLH\nGLLH\nIJJK\nICCK\nCABC\n", false,
       "trop de C",
       ":4:2: C ne peut figurer qu'une fois, C aussi en 4:3 (les quatre petits carres s'ecrivent "
       "C, D, E et F, une fois chacun)"},
      {"a small square's letter twice", "small-twice.txt", "GLLH\nGLLH\nIJJK\nIFDK\nEABF\n", false,
       "trop de F",
       ":4:2: F ne peut figurer qu'une fois, F aussi en 5:4 (les quatre petits carres s'ecrivent "
       "C, D, E et F, une fois chacun)"},
      {"a fifth L: no kind of piece to name", "fifth-l.txt", "GLLH\nGLLH\nIJJK\nILDK\nEABF\n",
       false, "trop de L",
       ":1:2: L ne peut figurer que quatre fois, L aussi en 1:3, 2:2, 2:3 et 4:2"},
      {"the extra letter in a comment of its own line", "comment-line.txt",
       "GLLH\nGLLH\nIJJK\nICDK\n# D\nEABF\n", false, "trop de D",
       ":4:3: D ne peut figurer qu'une fois, D aussi en 5:3 (les capitales A a L comptent "
       "partout, commentaires compris: ecrivez ceux-ci en minuscules)"},
      {"a rectangle's letter three times", "rectangle.txt", "GLLH\nGLLH\nGJJK\nICDK\nEABF\n", false,
       "trop de G",
       ":1:1: G ne peut figurer que deux fois, G aussi en 2:1 et 3:1 (les cinq rectangles "
       "s'ecrivent G, H, I, J et K, deux fois chacun)"},
      {"a UTF-8 byte-order mark takes no column and is no comment", "bom.txt",
       "\xef\xbb\xbf"
       "AALH\nGLLH\nIJJK\nICDK\nGEBF\n",
       false, "trop de A",
       ":1:1: A ne peut figurer qu'une fois, A aussi en 1:2 (les deux cases libres s'ecrivent A "
       "et B, une fois chacune)"},
      {"UTF-16, little end first: a column a unit", "utf16le.txt",
       utf16("GLLH\nGLLH\nIJJK\nICDK\nEAB", true), false, "fichier incomplet! Il manque 1 lettres",
       ":5:4: il manque F"},
      {"UTF-16, big end first", "utf16be.txt", utf16("GLLH\nGLLH\nIJJK\nICDK\nEAB", false), false,
       "fichier incomplet! Il manque 1 lettres", ":5:4: il manque F"},
      {"an accented E for E", "accent.txt",
       "GLLH\nGLLH\nIJJK\nICDK\n\xc3\x89"
       "ABF\n",
       false, "fichier incomplet! Il manque 1 lettres",
       ":5:5: il manque E; en 5:1, une capitale accentuee ne compte pas: ecrivez E sans accent"},
      {"an E grave for E", "grave.txt",
       "GLLH\nGLLH\nIJJK\nICDK\n\xc3\x88"
       "ABF\n",
       false, "fichier incomplet! Il manque 1 lettres",
       ":5:5: il manque E; en 5:1, une capitale accentuee ne compte pas: ecrivez E sans accent"},
      {"two accented capitals: the first named", "two-accents.txt",
       "GLLH\nGLLH\nIJJK\n\xc3\x8c"
       "CDK\n\xc3\x89"
       "ABF\n",
       false, "fichier incomplet! Il manque 2 lettres",
       ":5:5: il manque E et I; en 4:1, une capitale accentuee ne compte pas: ecrivez I sans "
       "accent"},
      {"an accented capital whose letter is there: no accent hint", "accent-there.txt",
       "GLLH GLLH IJJK ICDK \xc3\x89 EAB", false, "fichier incomplet! Il manque 1 lettres",
       ":1:26: il manque F"},
      {"a tab at column 8 goes to column 9", "tab-8.txt", "GLLH GLLH IJJK ICDK\nxyzxyzx\tEAB",
       false, "fichier incomplet! Il manque 1 lettres", ":2:12: il manque F"},
      {"lines ended by a CR alone", "cr.txt", "GLLH\rGLLH\rIJJK\rICDK\rEAB\r", false,
       "fichier incomplet! Il manque 1 lettres", ":5:4: il manque F"},
      {"only the first byte of a byte-order mark", "mark.txt", "\xef", false,
       "fichier incomplet! Il manque 20 lettres", ":1:2: aucune des capitales A a L"},
      {"a comment line between board lines", "between.txt",
       "GLLH\nGLLH\n# Board of the day\nIJJK\nICDK\nEABF\n", false, "trop de B",
       ":3:3: B ne peut figurer qu'une fois, B aussi en 6:3 (les capitales A a L comptent "
       "partout, commentaires compris: ecrivez ceux-ci en minuscules)"},
      {"the free cells as zeros", "zeros.txt", "GLLH\nGLLH\nIJJK\nICDK\nE00F\n", false,
       "fichier incomplet! Il manque 2 lettres",
       ":5:5: il manque A et B (les deux cases libres); les cases libres s'ecrivent A et B"},
      {"a third G on a one-line board", "line.txt", "GLLH GLLH GJJK ICDK EABF", false, "trop de G",
       ":1:1: G ne peut figurer que deux fois, G aussi en 1:6 et 1:11 (les cinq rectangles "
       "s'ecrivent G, H, I, J et K, deux fois chacun)"},
      {"two G that do not touch", "split.txt", "GLLH\nILLH\nGJJK\nICDK\nEABF\n", false,
       "Rectangle G separe en deux!",
       ":1:1: les deux G, en 1:1 et 3:1, doivent etre cote a cote ou l'un sous l'autre", 255},
      {"four L that are not a square", "square.txt", "LLLL\nGGHH\nIIJJ\nKKCD\nEABF\n", false,
       "L'ondivar est cense etre un carre de 2x2!",
       ":1:1: les quatre L, en 1:1, 1:2, 1:3 et 1:4, doivent former un carre de 2x2", 255},
      {"a missing file", "absent.txt", "", false, "impossible d'ouvrir le fichier",
       ": fichier introuvable"},
      {"a path through a file", "plain.txt/board.txt", "", false, "impossible d'ouvrir le fichier",
       ": un element du chemin n'est pas un dossier"},
      {"a folder", "folder.txt", "", true, "fichier incomplet! Il manque 20 lettres",
       ": lecture impossible, c'est un dossier, pas un fichier"},
  };
  const testing::ScratchDir scratch;
  // A regular file used as a folder by the "plain.txt/board.txt" row, which needs it to exist:
  // otherwise the reason would be a missing file. Its letters play no part there.
  scratch.write("plain.txt", "GLLH");
  // Readable by its owner, so opening it succeeds and only the reading fails. That is why its row
  // expects 20 missing letters and not the line for a file that cannot be opened.
  mkdir((scratch.path() / "folder.txt").c_str(), 0700);
  for (const auto& c : cases) {
    // The checks in this loop do not stop the test, so one run can report several failing rows,
    // each under its own description.
    SCOPED_TRACE(c.why);
    const std::string path = (scratch.path() / c.name).string();
    // Empty content creates nothing, which is what the rows for the missing file, the path through
    // a file and the folder rely on. A board file of zero bytes therefore cannot be described by a
    // row.
    if (!c.content.empty()) scratch.write(c.name, c.content);
    const auto onTerminal = testing::runOndivarOnATerminal({"-f", path});
    // The whole output is compared, so any further line fails too. For short.txt it is the line
    // about 6 letters, then the path followed by ":1:18: il manque A, B, D, E, F et K".
    EXPECT_EQ(onTerminal.out, c.line + "\n" + path + c.pointer + "\n");
    EXPECT_EQ(onTerminal.exitStatus, c.status);
    const auto intoAFile = testing::runOndivar({"-f", path});
    EXPECT_EQ(intoAFile.out, c.line + "\n") << "a file or a pipe gets the one line alone";
    // The fault is reported on standard output, and nothing of it may go to standard error.
    EXPECT_EQ(intoAFile.err, "");
    EXPECT_EQ(intoAFile.exitStatus, c.status);
  }
}

// A file's name that holds bytes of no printable text in the locale's
// encoding would act on the terminal: they are shown escaped, and so is
// the backslash itself. A letter of the locale's encoding is shown as is.
TEST(BoardMessages, BytesOfAFileNameThatAreNoTextAreShownEscaped) {
  const testing::ScratchDir scratch;
  // Static so that the lambda below, which captures nothing, can still read it.
  static std::string locale;
  const struct {
    const char* locale;
    const char* name;
    // Written as a C++ literal, so "\\x1b" stands for the four characters \x1b on the screen, and
    // the single backslash in b\c is expected as two. The pair c2 9b is well-formed UTF-8 but
    // encodes a control character, so it is escaped as well; the é of the last two rows is kept in
    // UTF-8 and escaped in the C locale.
    const char* shown;
  } cases[] = {
      {"C.UTF-8", "a\x1b[2Jb\\c", "a\\x1b[2Jb\\\\c"},
      {"C.UTF-8", "c1\xc2\x9b", "c1\\xc2\\x9b"},
      {"C.UTF-8",
       "8bit\x9b"
       "31m",
       "8bit\\x9b31m"},
      {"C.UTF-8", "ff\xff", "ff\\xff"},
      {"C.UTF-8", "del\x7f", "del\\x7f"},
      {"C.UTF-8", "\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},
      {"C", "\xc3\xa9t\xc3\xa9", "\\xc3\\xa9t\\xc3\\xa9"},
  };
  for (const auto& c : cases) {
    // The trace carries the escaped form, since the raw name would send its control bytes to
    // whoever reads the test's log.
    SCOPED_TRACE(std::string(c.locale) + " " + c.shown);
#ifdef ONDIVAR_LAUNCHED
    // A foreign build's C library finds no locale of this machine's but
    // its own C: there every byte beyond ASCII is escaped, rightly.
    if (std::string_view(c.shown).find("\\x") == std::string_view::npos) continue;
#endif
    // Must be set before the run starts, because the setup step passed to it reads this value.
    locale = c.locale;
    // Expected back unchanged, in both locales: the folder's own path must hold no backslash and
    // no byte that would be escaped.
    const std::string folder = scratch.path().string();
    // No file of that name is ever created: a missing file is enough to make the program print the
    // name.
    const auto run = testing::runOndivarOnATerminal({"-f", folder + "/" + c.name + ".txt"},
                                                    [] { setenv("LC_ALL", locale.c_str(), 1); });
    EXPECT_EQ(run.out, "impossible d'ouvrir le fichier\n" + folder + "/" + c.shown +
                           ".txt: fichier introuvable\n");
  }
}

TEST(BoardMessages, WithoutReadPermissionTheReasonIsSaid) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads a file whatever its permissions say";
  const testing::ScratchDir scratch;
  // A complete board that would be solved, so the permission is the only thing that can stop the
  // program.
  const auto path = scratch.write("locked.txt", "GLLH GLLH IJJK ICDK EABF");
  // Comes after the writing, which needs the permission that this takes away.
  chmod(path.c_str(), 0);
  const auto run = testing::runOndivarOnATerminal({"-f", path.string()});
  // The first line is the same as for a missing file; only the second tells the two apart, hence
  // the run on a terminal.
  EXPECT_EQ(run.out, "impossible d'ouvrir le fichier\n" + path.string() + ": permission refusee\n");
}

}  // namespace
}  // namespace ondivar
