#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/build_info.h"
#include "app/entry.h"
#include "app/readme_address.h"
#include "support/program_run.h"
#include "support/signatures.h"

namespace ondivar {
namespace {

using testing::runOndivar;

// The messages are spelled out here, final line break included, so that any change of wording in
// the program fails the table.
const std::string kNoArguments =
    "Aucun parametres fournis! donnez -h en parametre au programme pour avoir de l'aide\n";
const std::string kUnknownOption =
    "Vous devez passer -v, -h, ou -f en parametre (-h pour avoir de l'aide)\n";
const std::string kMissingFile =
    "Vous devez aussi passer un fichier en parametre quand vous utilisez -f\n";

struct CommandLineCase {
  const char* why;
  std::vector<std::string> args;
  std::string expected;
};

// Misuse of the options also ends with 0 and is reported on standard output, unlike a faulty board
// file, which gives a nonzero status.
TEST(CommandLine, EveryActionPrintsItsTextAndEndsWithZero) {
  // The first argument alone picks the action and must match exactly: "-h" followed by "-v" is
  // help, while "-hx" is unknown.
  const std::vector<CommandLineCase> cases = {
      {"no argument", {}, kNoArguments},
      {"help", {"-h"}, helpText() + "\n"},
      {"help ignores further arguments", {"-h", "-v", "extra"}, helpText() + "\n"},
      {"copyright", {"-v"}, copyrightNotice() + "\n"},
      {"-f without a file", {"-f"}, kMissingFile},
      {"upper case", {"-H"}, kUnknownOption},
      {"an option with a suffix", {"-hx"}, kUnknownOption},
      {"a long option", {"--h"}, kUnknownOption},
      {"an empty argument", {""}, kUnknownOption},
      {"a file name alone", {"plateau.txt"}, kUnknownOption},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    const auto run = runOndivar(c.args);
    EXPECT_EQ(run.out, c.expected);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.exitStatus, 0);
  }
}

// A search without a solution is a run that completes too: the summary,
// the banner and the closing line, byte for byte, and status 0.
TEST(CommandLine, RunWithoutASolutionEndsWithTheBannerAndTheClosingLine) {
  const auto run = runOndivar({"-f", testing::examplePath("no-solution.txt")});
  EXPECT_EQ(testing::maskTime(run.out),
            testing::summaryLines(testing::kNoSolutionSignature) +
                "*-*-*-*-*-*-\nPas de solutions!!\n*-*-*-*-*-*-\nQuelle fin!\n");
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.exitStatus, 0);
}

TEST(CommandLine, HelpTextIsExactToTheByte) {
  std::string expected = testing::readFile(std::string(ONDIVAR_TESTS) + "/app/golden/help.txt");
  const std::string placeholder = "@README_ADDRESS@";
  // Run from the build folder, with no guide installed beside it: the one
  // under the configured prefix where it is installed, else the manual.
  const std::string address = std::filesystem::is_regular_file(kInstalledReadme)
                                  ? fileAddress(kInstalledReadme)
                                  : std::string("man:ondivar(1)");
  // The golden file must contain the placeholder: without it find gives npos and replace throws
  // std::out_of_range.
  expected.replace(expected.find(placeholder), placeholder.size(), address);
  // The 47 lines, each with its line break, then the end of the message.
  EXPECT_EQ(runOndivar({"-h"}).out, expected + "\n");
}

// Encoding goes byte by byte, so the two UTF-8 bytes of an accented e become %C3%A9. A literal %
// becomes %25, or it would read as the start of an escape; # and ? would otherwise begin a
// fragment or a query.
TEST(CommandLine, ReadmeAddressIsPercentEncoded) {
  const struct {
    std::string_view path;
    std::string_view address;
  } cases[] = {
      {"/usr/share/doc/ondivar/README.md", "file:///usr/share/doc/ondivar/README.md"},
      {"/tmp/mon dossier/README.md", "file:///tmp/mon%20dossier/README.md"},
      {"/tmp/\xc3\xa9t\xc3\xa9/a~b_c-d", "file:///tmp/%C3%A9t%C3%A9/a~b_c-d"},
      {"/a%b#c?d", "file:///a%25b%23c%3Fd"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fileAddress(c.path), c.address);
}

TEST(CommandLine, CopyrightNoticeNamesProgramVersionAndLicence) {
  const std::string notice = copyrightNotice();
  // The notice holds no line break of its own: the program's output adds the one at its end.
  EXPECT_EQ(notice.find('\n'), std::string::npos);
  EXPECT_NE(notice.find(std::string("Ondivar ") + kProgramVersion), std::string::npos);
  EXPECT_NE(notice.find("Copyright (c) 2026 les auteurs d'Ondivar"), std::string::npos);
  EXPECT_NE(notice.find("MIT"), std::string::npos);
  // Where char is signed, a byte from 0x80 up is negative and would pass the comparison without
  // the cast.
  for (const char c : notice)
    EXPECT_LT(static_cast<unsigned char>(c), 128) << "no accents";
}

TEST(CommandLine, FurtherArgumentsAfterTheFileAreIgnored) {
  const auto plain = runOndivar({"-f", testing::examplePath("plateau.txt")});
  // Had the arguments after the file counted, this "-h" would bring up the help instead of the
  // search.
  const auto extra = runOndivar({"-f", testing::examplePath("plateau.txt"), "-h", "more"});
  EXPECT_EQ(plain.exitStatus, 0);
  EXPECT_EQ(extra.exitStatus, 0);
  // rfind from position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(plain.out.rfind("solution trouvee!! ", 0), 0u);
  EXPECT_EQ(plain.out.find("Lancez"), std::string::npos);
  EXPECT_EQ(testing::maskTime(extra.out), testing::maskTime(plain.out));
}

}  // namespace
}  // namespace ondivar
