// KWIC and positional KWIC searches through mzrw-cli: the stored bytes of
// the concordance lines for the main layouts and keyword tests.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// One row for either fixture below; runCase turns it into files, settings and a command line.
struct SearchCase {
  // Becomes part of the test's name, so it must be unique within its suite.
  const char* name;
  Files files;          // corpus files, UTF-8 text stored as CP932
  const char* ini;      // settings body
  // Put after the fixed arguments that runCase supplies, so a row gives just its keywords and
  // special options.
  std::vector<std::string> args;  // after the command
  // Compared with the whole of standard output, so a line too many fails as well as a wrong one.
  std::string expected;           // stored lines
  // Only KwicOutput compares this. A row that leaves it out expects a silent standard error there.
  std::string expectedErr = {};   // standard error
};

// GoogleTest finds this by the type's namespace and prints the row's name in messages instead of a
// dump of the object's bytes.
void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// Files and settings have to be in place before the run, which reads both. The output is asked for
// in CP932, the form in which the expected lines are compared.
CliRun runCase(const char* command, const SearchCase& c, CliSandbox& box) {
  for (const auto& [name, text] : c.files) box.writeCorpusFile(name, text);
  box.writeIni(c.ini);
  std::vector<std::string> args{command, "--dir", "D:\\", "--encoding", "cp932"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  return box.run(args);
}

// The same text under a short and a long name shows the alignment of tags: A.TXT gets 7 blanks in
// front to reach the 12 characters of LONGNAME.TXT.
const Files kFiveLines = {{"A.TXT", "1\n2\n3\n4\nabc\n"},
                          {"LONGNAME.TXT", "1\n2\n3\n4\nabc\n"}};
// A file without a hit next to one with three tells settings for every file from those for matched
// files only. With MaxLine16=3 the separator and count of A.TXT and the separator of B.TXT already
// fill the cap, so none of the three hits is written.
const Files kCountFiles = {{"A.TXT", "none\n"}, {"B.TXT", "abc\nabc\nabc\n"}};
// Keyword 2 stands before keyword 1 in K1 and after it in K2 and K3, but in K3 a question mark
// ends the sentence between them. A search for "dog" after "abc" thus finds K2 and K3, and within
// the sentence K2 alone.
const Files kKeyword2Files = {{"K1.TXT", "dog then abc\n"},
                              {"K2.TXT", "abc then dog\n"},
                              {"K3.TXT", "abc aaa? dog\n"}};
constexpr const char* kNarrow = "[Options]\nXsize=40\n";
// LineNumber=1 takes the line number away, it does not add it. With the separator gone too, a row
// is nothing but context and keyword, so its columns can be counted from the start of the line.
constexpr const char* kBare = "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\n";

class KwicOutput : public ::testing::TestWithParam<SearchCase> {};

// The status is 0 even where the line cap cuts the result short; the notice on standard error is
// then the sign of it, which is why that stream is compared as well.
TEST_P(KwicOutput, WritesTheStoredLines) {
  CliSandbox box;
  const CliRun run = runCase("kwic", GetParam(), box);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, GetParam().expectedErr);
  EXPECT_EQ(run.out, GetParam().expected);
}

// The blanks before a three-byte keyword that has no context to its left, at Xsize=40 and without
// a prefix. Context takes the place of blanks: "dog then " has 9 characters and leaves 7. A
// keyword of six bytes, such as "of the", starts one column earlier, at 15.
const std::string kBlanks16(16, ' ');

// Each hit gives a row with the keyword in the same column: for "abc and abc" the first has 13
// blanks after the bar, the second 5 and then the 8 characters of "abc and ". Line ends show as /
// and context runs across them. Xsize counts the prefix too, so a wider tag leaves less context:
// 2/3/4/ beside a tag of 12 characters, 1/2/3/4/ beside one of 7.
INSTANTIATE_TEST_SUITE_P(
    Layouts, KwicOutput,
    ::testing::Values(
        SearchCase{"ContextFromThePrecedingLinesFillsTheLeft",
                   {{"A.TXT", "first line\nsecond\nxxxxxxxxxxabc yyy\n"}},
                   "",
                   {"--kw1", "abc"},
                   storedLines({"-----[ D:\\A.TXT ]-----",
                                "      3 |     first line/second/xxxxxxxxxxabc yyy/"})},
        SearchCase{"EachOccurrenceInALineGetsItsOwnLine",
                   {{"A.TXT", "abc and abc\n"}},
                   "[Options]\nXsize=40\nNoSeparator=1\n",
                   {"--kw1", "abc"},
                   storedLines({"      1 |             abc and abc/",
                                "      1 |     abc and abc/"})},
        SearchCase{"FileNameTagsAreRightAlignedBeforeTheLineNumber",
                   kFiveLines,
                   "[Options]\nXsize=40\nTagFName=1\n",
                   {"--kw1", "abc"},
                   storedLines({"       A.TXT:      5 | 2/3/4/abc/",
                                "LONGNAME.TXT:      5 | 2/3/4/abc/"})},
        SearchCase{"AColonInALinuxFileNameStaysInItsTag",
                   {{"x:y.txt", "1\n2\n3\n4\nabc\n"}},
                   "[Options]\nXsize=40\nTagFName=1\n",
                   {"--kw1", "abc"},
                   storedLines({"X:Y.TXT:      5 |  1/2/3/4/abc/"})},
        SearchCase{"CompilerTagFormPutsTheNumberInParentheses",
                   kFiveLines,
                   "[Options]\nXsize=40\nTagFName=1\nTagForm=1\n",
                   {"--kw1", "abc"},
                   storedLines({"       A.TXT(     5) | 2/3/4/abc/",
                                "LONGNAME.TXT(     5) | 2/3/4/abc/"})},
        SearchCase{"PathTagsWithoutLineNumbers",
                   kFiveLines,
                   "[Options]\nXsize=40\nTagAsIs=1\nLineNumber=1\n",
                   {"--kw1", "abc"},
                   storedLines({"       D:\\A.TXT |  1/2/3/4/abc/",
                                "D:\\LONGNAME.TXT |  1/2/3/4/abc/"})},
        SearchCase{"NoPrefixWithoutTagsAndLineNumbers",
                   {{"A.TXT", "abc\n"}},
                   kBare,
                   {"--kw1", "abc"},
                   storedLines({kBlanks16 + "abc/"})},
        SearchCase{"EveryFileGetsASeparatorAndACount",
                   kCountFiles,
                   "[Options]\nXsize=40\nCount=1\n",
                   {"--kw1", "abc"},
                   storedLines({"-----[ D:\\A.TXT ]-----", "D:\\A.TXT : 0",
                                "-----[ D:\\B.TXT ]-----",
                                "      1 |             abc/abc/abc/",
                                "      2 |         abc/abc/abc/",
                                "      3 |     abc/abc/abc/", "D:\\B.TXT : 3",
                                "Total : 3"})},
        SearchCase{"MatchedFilesOnlyGetSeparatorAndCount",
                   kCountFiles,
                   "[Options]\nXsize=40\nCount=1\nCountMatched=1\nSepMatched=1\n"
                   "Separator=0\n",
                   {"--kw1", "abc"},
                   storedLines({"-----[ D:\\B.TXT ]-----",
                                "      1 |             abc/abc/abc/",
                                "      2 |         abc/abc/abc/",
                                "      3 |     abc/abc/abc/", "D:\\B.TXT : 3",
                                "Total : 3"})},
        SearchCase{"TheLineCapEndsTheRunWithANotice",
                   kCountFiles,
                   "[Options]\nXsize=40\nMaxLine16=3\nCount=1\n",
                   {"--kw1", "abc"},
                   storedLines({"-----[ D:\\A.TXT ]-----", "D:\\A.TXT : 0",
                                "-----[ D:\\B.TXT ]-----"}),
                   "mzrw-cli: line cap reached: 3 lines kept; raise "
                   "Options/MaxLine16 or use --max-lines\n"},
        SearchCase{"Keyword2AfterKeyword1",
                   kKeyword2Files,
                   kBare,
                   {"--kw1", "abc", "--kw2", "dog"},
                   storedLines({kBlanks16 + "abc then dog/",
                                kBlanks16 + "abc aaa? dog/"})},
        SearchCase{"Keyword2AfterKeyword1WithinTheSentence",
                   kKeyword2Files,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\nBummatsu=1\n",
                   {"--kw1", "abc", "--kw2", "dog"},
                   storedLines({kBlanks16 + "abc then dog/"})},
        SearchCase{"Keyword2AbsentWithinTheSentence",
                   kKeyword2Files,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\nBummatsu=1\n"
                   "AndSearch=0\nNotSearch=1\n",
                   {"--kw1", "abc", "--kw2", "dog"},
                   storedLines({"       dog then abc/", kBlanks16 + "abc aaa? dog/"})},
        // Dialog 101 opens with AND for both boxes off, so the search runs so.
        SearchCase{"AHandWrittenAndSearchOtherThanOneRunsAsTheDialogOpens",
                   kKeyword2Files,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\nAndSearch=2\n"
                   "NotSearch=0\nMae=2\n",
                   {"--kw1", "abc", "--kw2", "dog"},
                   storedLines({kBlanks16 + "abc then dog/",
                                kBlanks16 + "abc aaa? dog/"})},
        SearchCase{"Keyword2BeforeKeyword1",
                   kKeyword2Files,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\nMae=1\n",
                   {"--kw1", "abc", "--kw2", "dog"},
                   storedLines({"       dog then abc/"})},
        SearchCase{"APhraseRunsAcrossTheLineEnd",
                   {{"A.TXT", "one of\nthe best\n"}},
                   kBare,
                   {"--kw1", "of the"},
                   storedLines({"           one of/the best/"})},
        SearchCase{"IgnoringCaseFoldsFullWidthLettersToo",
                   {{"A.TXT", "ＣＡＴ and CAT\n"}},
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\nIgnoreCase=1\n",
                   {"--kw1", "Ｃａｔ"},
                   storedLines({std::string(15, ' ') + "ＣＡＴ and CAT/"})},
        SearchCase{"AnAsciiKeywordNeverFindsFullWidthLetters",
                   {{"A.TXT", "ＣＡＴ and CAT\n"}},
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\nIgnoreCase=1\n",
                   {"--kw1", "cat"},
                   storedLines({"     ＣＡＴ and CAT/"})}),
    [](const auto& info) { return std::string(info.param.name); });

// Each file answers a different question. "sat" is the next word after "cat" in P1 and P3, but in
// P3 a question mark stands between; P2 has another word there; and "the" comes right before "cat"
// in P3 alone.
const Files kPositionFiles = {{"P1.TXT", "a cat sat on the mat\n"},
                              {"P2.TXT", "a cat ate the dog\n"},
                              {"P3.TXT", "the cat? sat down\n"}};

// A fixture of its own, because its rows run poskwic and not kwic.
class PositionalOutput : public ::testing::TestWithParam<SearchCase> {};

// Standard error is shown on a failure but not compared, so an expectedErr in one of these rows
// would have no effect.
TEST_P(PositionalOutput, WritesTheStoredLines) {
  CliSandbox box;
  const CliRun run = runCase("poskwic", GetParam(), box);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, GetParam().expected);
}

// Two fewer than kBlanks16, since the "a " before "cat" fills the other two columns and the
// keyword again starts at 16.
const std::string kBlanks14(14, ' ');

// pos1=1 looks for keyword 2 in the first word after keyword 1, prev1=1 in the first word before
// it. Without --sentence-end the question mark in P3 is passed over, so P3 counts as having "sat"
// there: the plain search lists it and the NOT search leaves it out.
INSTANTIATE_TEST_SUITE_P(
    Positions, PositionalOutput,
    ::testing::Values(
        SearchCase{"Keyword2IsTheNextWord",
                   kPositionFiles,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\n"
                   "[PositionedKwic]\npos1=1\n",
                   {"--kw1", "cat", "--kw2", "sat"},
                   storedLines({kBlanks14 + "a cat sat on the mat/",
                                "            the cat? sat down/"})},
        SearchCase{"TheSentenceEndFlagStopsAtTheQuestionMark",
                   kPositionFiles,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\n"
                   "[PositionedKwic]\npos1=1\n",
                   {"--kw1", "cat", "--kw2", "sat", "--sentence-end"},
                   storedLines({kBlanks14 + "a cat sat on the mat/"})},
        SearchCase{"NotKeepsHitsWithoutKeyword2ThereAndMae IsIgnored",
                   kPositionFiles,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\nAndSearch=0\n"
                   "NotSearch=1\nMae=1\n[PositionedKwic]\npos1=1\n",
                   {"--kw1", "cat", "--kw2", "sat"},
                   storedLines({kBlanks14 + "a cat ate the dog/"})},
        SearchCase{"AHandWrittenAndSearchOtherThanOneRunsAsTheDialogOpens",
                   kPositionFiles,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\nAndSearch=2\n"
                   "NotSearch=0\n[PositionedKwic]\npos1=1\n",
                   {"--kw1", "cat", "--kw2", "sat"},
                   storedLines({kBlanks14 + "a cat sat on the mat/",
                                "            the cat? sat down/"})},
        SearchCase{"AWordBeforeKeyword1",
                   kPositionFiles,
                   "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\n"
                   "[PositionedKwic]\nprev1=1\n",
                   {"--kw1", "cat", "--kw2", "the"},
                   storedLines({"            the cat? sat down/"})}),
    [](const auto& info) {
      std::string name = info.param.name;
      // GoogleTest accepts only letters, digits and underscores in a test name, and one row's name
      // has a blank in it.
      std::erase(name, ' ');
      return name;
    });

// The settings name no position, so there is no place at which to look for keyword 2. The run must
// stop with status 2 and no lines, and not fall back to a search for keyword 1 alone.
TEST(PositionalSearch, RefusesKeyword2WithoutAnyPosition) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "a cat\n");
  box.writeIni();
  const CliRun run =
      box.run({"poskwic", "--dir", "D:\\", "--kw1", "cat", "--kw2", "dog"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Only the start is compared; more text may follow the message.
  EXPECT_TRUE(run.err.starts_with("第２キーワードの位置が指定されていません！(-_-ﾒ)\n"))
      << run.err;
}

}  // namespace
}  // namespace mzrw::cli::testing

namespace mzrw::cli::testing {
namespace {

TEST(KwicThreads, EveryThreadCountAndTheLineByLineEngineWriteTheSameBytes) {
  CliSandbox box;
  for (int f = 0; f < 6; ++f) {
    std::string text;
    // File f has a hit on each i that leaves remainder f when divided by 7, so the hits sit on
    // different lines in every file and results put together in the wrong order would show. F0 to
    // F4 have 6 hits each and F5 has 5, 35 in all; remainder 6 falls in no file.
    for (int i = 0; i < 40; ++i)
      text += (i % 7 == f ? "abc " : "x ") + std::to_string(i) + "\n";
    box.writeCorpusFile("F" + std::to_string(f) + ".TXT", text);
  }
  // The counts per file and the total have to come out the same however the files are shared among
  // threads.
  box.writeIni("[Options]\nCount=1\n");
  const std::vector<std::string> args{"kwic", "--dir", "D:\\", "--kw1", "abc",
                                      "--encoding", "cp932"};
  // The run without a thread option is the measure for those below.
  const CliRun whole = box.run(args);
  ASSERT_EQ(whole.status, 0) << whole.err;
  // Makes sure that the counts are in the output before other runs are compared with it.
  ASSERT_NE(whole.out.find("Total : "), std::string::npos);
  // Covers one thread, fewer threads than the six files, far more threads than files, and the
  // other engine.
  for (const std::vector<std::string>& extra :
       {std::vector<std::string>{"--threads", "1"}, {"--threads", "3"},
        {"--threads", "64"}, {"--reference-engine"}}) {
    // A fresh copy each time, so that the options of one round do not pile up in the next.
    std::vector<std::string> withExtra = args;
    withExtra.insert(withExtra.end(), extra.begin(), extra.end());
    const CliRun run = box.run(withExtra);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, whole.out) << extra.front();
  }
}

TEST(KwicThreads, NoThreadAtAllIsAnArgumentError) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  const CliRun run =
      box.run({"kwic", "--dir", "D:\\", "--kw1", "abc", "--threads", "0"});
  EXPECT_EQ(run.status, 2);
  // The message has to name the option at fault, but its wording is left open.
  EXPECT_NE(run.err.find("--threads"), std::string::npos) << run.err;
  EXPECT_EQ(run.out, "");
}

}  // namespace
}  // namespace mzrw::cli::testing
