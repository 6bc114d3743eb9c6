// KWOC searches through mzrw-cli: context lines, separators, AND/OR/NOT and
// the keyword order, as stored bytes.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// One search and the whole standard output it must give. There is no field for standard error,
// which is shown on a failure but not compared.
struct KwocCase {
  const char* name;
  Files files;
  const char* ini;
  std::vector<std::string> args;
  std::string expected;
};

// Keeps messages to the row's name instead of a dump of its bytes.
void PrintTo(const KwocCase& c, std::ostream* os) { *os << c.name; }

// Every line spells its own number, so a context line under a wrong number is seen at once. The
// name is in lower case because the separator must show it in upper case.
const Files kTenLines = {
    {"ten.txt", "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\n"}};
const Files kCatsAndDogs = {{"A.TXT", "cat and dog\ncat only\ndog only\n"}};
const Files kOrder = {{"A.TXT", "cat then dog\ndog then cat\n"}};

class KwocOutput : public ::testing::TestWithParam<KwocCase> {};

// The row's arguments come last, after the fixed ones, and the settings are written before the run
// that reads them.
TEST_P(KwocOutput, WritesTheStoredLines) {
  const KwocCase& c = GetParam();
  CliSandbox box;
  for (const auto& [name, text] : c.files) box.writeCorpusFile(name, text);
  box.writeIni(c.ini);
  std::vector<std::string> args{"kwoc", "--dir", "D:\\", "--encoding", "cp932"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CliRun run = box.run(args);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, KwocOutput,
    ::testing::Values(
        KwocCase{"ContextLinesAroundTheMatchUnderTheUpperCasedPath",
                 kTenLines,
                 "[KWOCOptions]\nContextMae=2\nContextAto=1\n",
                 {"--kw1", "five"},
                 storedLines({"-----[ D:\\TEN.TXT ]-----", "      3 | three ",
                              "      4 | four ", "      5 | five ", "      6 | six "})},
        KwocCase{"IgnoredLineEndsLeaveNoBlank",
                 kTenLines,
                 "[Options]\nNoCRLF=1\n[KWOCOptions]\nContextMae=2\nContextAto=1\n",
                 {"--kw1", "five"},
                 storedLines({"-----[ D:\\TEN.TXT ]-----", "      3 | three",
                              "      4 | four", "      5 | five", "      6 | six"})},
        KwocCase{"ContextPastTheLastLineIsEmpty",
                 kTenLines,
                 "[Options]\nNoSeparator=1\n[KWOCOptions]\nContextMae=5\nContextAto=2\n",
                 {"--kw1", "ten", "--set", "KWOCOptions/ContextMae=0"},
                 storedLines({"     10 | ten ", "     11 | ", "     12 | "})},
        KwocCase{"AndWantsKeyword2InTheLine",
                 kCatsAndDogs,
                 "[Options]\nNoSeparator=1\n",
                 {"--kw1", "cat", "--kw2", "dog"},
                 storedLines({"      1 | cat and dog "})},
        KwocCase{"NotWantsKeyword2Missing",
                 kCatsAndDogs,
                 "[Options]\nNoSeparator=1\n[KWOCOptions]\nAndSearch=0\nNotSearch=1\n",
                 {"--kw1", "cat", "--kw2", "dog"},
                 storedLines({"      2 | cat only "})},
        KwocCase{"OrListsTheLinesOfKeyword1",
                 kCatsAndDogs,
                 "[Options]\nNoSeparator=1\n[KWOCOptions]\nAndSearch=0\nOrSearch=1\n",
                 {"--kw1", "cat", "--kw2", "dog"},
                 storedLines({"      1 | cat and dog ", "      2 | cat only "})},
        KwocCase{"AllThreeChoicesOffMeanAnd",
                 kCatsAndDogs,
                 "[Options]\nNoSeparator=1\n[KWOCOptions]\nAndSearch=0\n",
                 {"--kw1", "cat", "--kw2", "dog"},
                 storedLines({"      1 | cat and dog "})},
        KwocCase{"KeywordOrderWantsKeyword2After",
                 kOrder,
                 "[Options]\nNoSeparator=1\n[KWOCOptions]\nKWOrder=1\n",
                 {"--kw1", "cat", "--kw2", "dog"},
                 storedLines({"      1 | cat then dog "})},
        KwocCase{"WithoutKeywordOrderEitherWayMatches",
                 kOrder,
                 "[Options]\nNoSeparator=1\n",
                 {"--kw1", "cat", "--kw2", "dog"},
                 storedLines({"      1 | cat then dog ", "      2 | dog then cat "})},
        KwocCase{"PerFileSeparatorOnlyBeforeTheFirstMatch",
                 {{"A.TXT", "cat\nnone\ncat\n"}, {"B.TXT", "none\n"}},
                 "[KWOCOptions]\nSepMatched=1\n",
                 {"--kw1", "cat"},
                 storedLines({"-----[ D:\\A.TXT ]-----", "      1 | cat ",
                              "      3 | cat "})},
        KwocCase{"WithoutThePerFileFlagEveryBlockHasASeparator",
                 {{"A.TXT", "cat\nnone\ncat\n"}, {"B.TXT", "none\n"}},
                 "",
                 {"--kw1", "cat"},
                 storedLines({"-----[ D:\\A.TXT ]-----", "      1 | cat ",
                              "-----[ D:\\A.TXT ]-----", "      3 | cat "})}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzrw::cli::testing
