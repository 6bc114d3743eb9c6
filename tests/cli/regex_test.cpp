// mzrw-cli --regex: keyword 1 and keyword 2 as regular expressions on the
// CP932 text, in every search; a pattern that does not compile is refused
// before any file is read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// カ is 0x83 0x4A, ッ 0x83 0x62: the second byte of ッ is a 'b'.
constexpr const char* kCorpus =
    "言語と言葉\n"
    "色 colour color COLOR\n"
    "カット cats\n";

int lineCount(const std::string& out) {
  int lines = 0;
  for (char c : out) lines += c == '\n';
  return lines;
}

CliRun search(CliSandbox& box, std::vector<std::string> args) {
  box.writeCorpusFile("A.TXT", kCorpus);
  box.writeIni("[Options]\nNoSeparator=1\nLineNumber=1\n");
  args.insert(args.end(), {"--width", "40", "--dir", "D:\\", "--file", "A.TXT"});
  return box.run(args);
}

TEST(RegexSearch, TheHitIsTheMatchInTheKeywordColumn) {
  CliSandbox box;
  // The keyword column follows the typed length (8 bytes), as for a word.
  const CliRun run = search(box, {"kwic", "--regex", "--kw1", "言[葉語]"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, utf8Lines({"              言語と言葉/色 colour ",
                                "        言語と言葉/色 colour color "}));
}

TEST(RegexSearch, RowsGiveTheMatchAsTheKeyword) {
  CliSandbox box;
  const CliRun run = search(box, {"kwic", "--regex", "--kw1", "言[葉語]", "--format", "tsv"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string file = box.corpus() + "/A.TXT";
  EXPECT_EQ(run.out, "file\tline\tleft\tkeyword\tright\n" + file + "\t\t\t言語\tと言葉/色 colour\n" +
                         file + "\t\t言語と\t言葉\t/色 colour color\n");
}

struct RegexCase {
  const char* name;
  std::vector<std::string> args;
  int lines;
};

void PrintTo(const RegexCase& c, std::ostream* os) { *os << c.name; }

class RegexSearches : public ::testing::TestWithParam<RegexCase> {};

TEST_P(RegexSearches, FindTheLinesAPatternStandsFor) {
  const RegexCase& c = GetParam();
  CliSandbox box;
  const CliRun run = search(box, c.args);
  EXPECT_EQ(run.status, c.lines > 0 ? 0 : 1) << run.err;
  EXPECT_EQ(lineCount(run.out), c.lines) << run.out;
}

INSTANTIATE_TEST_SUITE_P(
    Searches, RegexSearches,
    ::testing::Values(
        RegexCase{"OptionalLetter", {"kwic", "-E", "colou?r"}, 2},
        RegexCase{"IgnoringCase", {"kwic", "-E", "-i", "colou?r"}, 3},
        // "colour" fails the word test; so does the "color" inside "colors".
        RegexCase{"WholeWord", {"kwic", "-E", "-w", "colou|color\\b"}, 1},
        RegexCase{"OneCharacterIsTwoBytes", {"kwic", "-E", "カ..$"}, 0},
        RegexCase{"OneCharacterAfterAKatakana", {"kwic", "-E", "カ.ト"}, 1},
        // 'b' is the second byte of ッ: never a hit of its own.
        RegexCase{"NoHitInsideACharacter", {"kwic", "-E", "b"}, 0},
        RegexCase{"Keyword2After", {"kwic", "-E", "^色", "--kw2", "C[A-Z]+"}, 1},
        RegexCase{"Keyword2AfterIsMissing", {"kwic", "-E", "^色", "--kw2", "x+"}, 0},
        RegexCase{"Keyword2Before",
                  {"kwic", "-E", "C[A-Z]+", "--kw2", "colou?r", "--set", "Options/Mae=1"}, 1},
        RegexCase{"Keyword2BeforeWithNot",
                  {"kwic", "-E", "colou?r", "--kw2", "色", "--set", "Options/Mae=1", "--set",
                   "Options/AndSearch=0", "--set", "Options/NotSearch=1"},
                  0},
        RegexCase{"Keyword2AtAWordPosition",
                  {"poskwic", "-E", "c.lou?r", "--kw2", "^co", "--set",
                   "PositionedKwic/pos1=1"},
                  1},
        RegexCase{"KwocLine", {"kwoc", "-E", "c\\w+s"}, 1},
        RegexCase{"KwocKeyword2InOrder",
                  {"kwoc", "-E", "col", "--kw2", "^色", "--set", "KWOCOptions/KWOrder=1"}, 0}));

TEST(RegexSearch, APatternThatDoesNotCompileIsRefusedWithItsPlace) {
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"kwic", "-E", "言葉(の"},
       "keyword 1: end pattern with unmatched parenthesis at character 3 of the regular "
       "expression"},
      {{"kwoc", "-E", "col", "--kw2", "[a-"},
       "keyword 2: premature end of char-class at character 1 of the regular expression"},
  };
  for (const auto& [args, message] : cases) {
    SCOPED_TRACE(message);
    CliSandbox box;
    std::vector<std::string> withMissing = args;
    // A target that is not there: the pattern is refused before it is looked for.
    withMissing.insert(withMissing.end(), {"--resfile", "D:\\NONE.LST"});
    const CliRun run = search(box, withMissing);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("mzrw-cli: " + message + "\n"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("NONE"), std::string::npos) << run.err;
  }
  // Without --regex the same text is a word.
  CliSandbox box;
  EXPECT_EQ(search(box, {"kwic", "言葉(の"}).status, 1);
}

TEST(RegexSearch, BothEnginesGiveTheSameBytes) {
  for (const char* pattern : {"言[葉語]", "[cC][oO]l", "(?i)col"}) {
    SCOPED_TRACE(pattern);
    CliSandbox box;
    const CliRun fast = search(box, {"kwic", "-E", pattern, "--threads", "2"});
    const CliRun reference = search(box, {"kwic", "-E", pattern, "--reference-engine"});
    EXPECT_EQ(fast.status, 0);
    EXPECT_EQ(fast.out, reference.out);
  }
}

}  // namespace
}  // namespace mzrw::cli::testing
