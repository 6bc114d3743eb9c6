// The --then pipeline, saving, and the work file through mzrw-cli.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// Keyword 1 'abc' at column 13 of a 29-byte text part; the words after it
// are zeta, alpha and mid.
class StepsTest : public ::testing::Test {
 protected:
  // gtest builds a new fixture for each test, so every test and every parameter starts with its
  // own sandbox holding just this corpus file and this ini.
  void SetUp() override {
    // The word after abc differs on each line, and the file order zeta, alpha, mid is not
    // alphabetical, so a sort must visibly move lines.
    box.writeCorpusFile("A.TXT", "x abc zeta\nx abc alpha\nx abc mid\n");
    // These stored settings are the defaults the steps fall back on: ExtractionWord is what both
    // refines look for and pos1 is the position refine-pos needs. A case overrides one of them
    // with --set instead of writing another ini.
    box.writeIni(
        "[Setting]\nDirectory=D:\\\nExtractionWord=zeta\n[Options]\nXsize=40\n"
        "[PositionedZuviv]\npos1=1\n");
  }

  // Runs the common kwic search with the given flags appended. CP932 is fixed here because the
  // expected texts are compared byte for byte; tests that need another encoding or format call
  // box.run themselves.
  CliRun search(std::vector<std::string> more) const {
    std::vector<std::string> args{"kwic", "--kw1", "abc", "--encoding", "cp932"};
    args.insert(args.end(), more.begin(), more.end());
    return box.run(args);
  }

  CliSandbox box;
};

// A "/" stands where the context crosses a line end, so neighbouring corpus lines show up in each
// row. Row 2 therefore holds zeta as well, but to the left of keyword 1, which is what lets the
// range refine tell rows 1 and 2 apart.
const std::string kSearchResult =
    storedLines({"-----[ D:\\A.TXT ]-----", "      1 |           x abc zeta/x abc ",
                 "      2 |  abc zeta/x abc alpha/x abc",
                 "      3 | abc alpha/x abc mid/"});
// Ordered by the word after keyword 1: alpha (2), mid (3), zeta (1). The rows keep their original
// numbers, and the file separator line is gone from the sorted set.
const std::string kSorted =
    storedLines({"      2 |  abc zeta/x abc alpha/x abc", "      3 | abc alpha/x abc mid/",
                 "      1 |           x abc zeta/x abc "});
// Each following word occurs once, so the total word count and the count of different words below
// the rule are both 3.
const std::string kColloq =
    storedLines({"         1 : alpha", "         1 : mid", "         1 : zeta",
                 "=========================", "         3 : のべ語数",
                 "         3 : 異なり語数"});

// One pipeline run: the steps in order, the exact bytes expected on standard output, and flags
// that adjust the settings for that case.
struct StepsCase {
  // Also becomes the gtest parameter name, so it must be unique within the suite and hold only
  // characters gtest accepts in a test name.
  const char* name;
  std::vector<std::string> steps;
  std::string expected;
  // The default lets a case without extra flags stop after the expected text.
  std::vector<std::string> more = {};  // further flags
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of the type.
// Without it a failure would print the raw bytes of the struct.
void PrintTo(const StepsCase& c, std::ostream* os) { *os << c.name; }

class Pipeline : public StepsTest,
                 public ::testing::WithParamInterface<StepsCase> {};

TEST_P(Pipeline, ShowsTheResultOfTheLastStep) {
  std::vector<std::string> args;
  // Each step gets its own --then, and the order of the flags is the order of the pipeline. An
  // empty list leaves the plain search.
  for (const std::string& step : GetParam().steps) {
    args.push_back("--then");
    args.push_back(step);
  }
  // The --set flags land after the --then flags they affect. The cases thus also rely on settings
  // being applied before any step runs, wherever they stand on the command line.
  args.insert(args.end(), GetParam().more.begin(), GetParam().more.end());
  const CliRun run = search(args);
  EXPECT_EQ(run.status, 0) << run.err;
  // A warning on standard error fails the case even when the status is 0.
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(run.out, GetParam().expected);
}

// With the stored word zeta, refine-range keeps row 1 alone, since row 2 has zeta only before
// keyword 1. With NotSearch on and AndSearch off the same refine keeps rows 2 and 3 instead, in
// the order the preceding sort gave them and without a separator, as the sorted set has none.
INSTANTIATE_TEST_SUITE_P(
    Steps, Pipeline,
    ::testing::Values(
        StepsCase{"NoStepShowsTheSearchResult", {}, kSearchResult},
        StepsCase{"SortOrdersByTheWordAfterKeyword1", {"sort"}, kSorted},
        // Both orders off opens dialog 122 ascending, so the sort runs so.
        StepsCase{"SortWithBothOrdersOffRunsAscendingAsTheDialogOpens",
                  {"sort"},
                  kSorted,
                  {"--set", "Sort/Alphabetical=0", "--set", "Sort/Reverse=0"}},
        StepsCase{"CollocationCountsTheShownSet", {"sort", "colloc"}, kColloq},
        StepsCase{"BackShowsTheSetBefore", {"sort", "colloc", "back"}, kSorted},
        StepsCase{"TwoBacksReachTheSearchResult",
                  {"sort", "colloc", "back", "back"},
                  kSearchResult},
        StepsCase{"ConversionWritesTabRows",
                  {"tsv"},
                  storedLines({"\"\t\"\t\"\t\"\t\"x\t\"abc\t\"zeta\t\"x\t\"abc\t\"\t\"",
                               "\"\t\"\t\"abc\t\"zeta\t\"x\t\"abc\t\"alpha\t\"x\t\"abc\t\"\t\"",
                               "\"\t\"\t\"abc\t\"alpha\t\"x\t\"abc\t\"mid\t\"\t\"\t\"\t\""})},
        StepsCase{"RangeRefineKeepsLinesWithTheKeywordAfterKeyword1",
                  {"refine-range"},
                  storedLines({"-----[ D:\\A.TXT ]-----", "      1 |           x abc zeta/x abc "})},
        StepsCase{"PositionRefineLooksAtTheChosenWord",
                  {"refine-pos"},
                  storedLines({"-----[ D:\\A.TXT ]-----", "      3 | abc alpha/x abc mid/"}),
                  {"--set", "Setting/ExtractionWord=mid"}},
        // The refine dialogs open with one separator choice: with neither
        // stored, every separator is kept; a stored SepMatched alone keeps
        // only separators before kept lines.
        StepsCase{"RefineWithMatchedSeparatorsOnly",
                  {"refine-pos"},
                  storedLines({"-----[ D:\\A.TXT ]-----", "      3 | abc alpha/x abc mid/"}),
                  {"--set", "Setting/ExtractionWord=mid", "--set",
                   "ExtractionOptions/SepMatched=1"}},
        StepsCase{"RefineWithBothSeparatorChoicesKeepsEverySeparator",
                  {"refine-pos"},
                  storedLines({"-----[ D:\\A.TXT ]-----"}),
                  {"--set", "Setting/ExtractionWord=nothing", "--set",
                   "ExtractionOptions/SepMatched=1", "--set", "ExtractionOptions/Sep=1"}},
        StepsCase{"RefiningTheSortedSet",
                  {"sort", "refine-range"},
                  storedLines({"      2 |  abc zeta/x abc alpha/x abc",
                               "      3 | abc alpha/x abc mid/"}),
                  {"--set", "ExtractionOptions/NotSearch=1", "--set",
                   "ExtractionOptions/AndSearch=0"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A last conversion that nothing saves writes each row as it makes it; with
// --save the rows are kept as a set first. Both write the same bytes, to
// standard output and to a file alike.
struct WrittenRowsCase {
  const char* name;
  std::vector<std::string> args;  // after "kwic --kw1 abc"
};

void PrintTo(const WrittenRowsCase& c, std::ostream* os) { *os << c.name; }

class WrittenRows : public StepsTest,
                    public ::testing::WithParamInterface<WrittenRowsCase> {};

TEST_P(WrittenRows, AreTheRowsTheConversionKeeps) {
  // Built without search(), because each case chooses its own encoding or output format.
  std::vector<std::string> args{"kwic", "--kw1", "abc"};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  std::vector<std::string> kept = args;
  // The --save flag is what makes this run keep the rows as a set, so KEPT.TXT is the reference
  // for the two runs below, which must not have that flag.
  kept.insert(kept.end(), {"--output", "KEPT.TXT", "--save", "SAVED.TXT"});
  ASSERT_EQ(box.run(kept).status, 0);
  const std::string rows = box.readFile("KEPT.TXT");
  // Guards the comparisons below: if the conversion wrote nothing, three empty outputs would agree
  // and prove nothing. The word zeta is expected in the rows of every format used here.
  ASSERT_NE(rows.find("zeta"), std::string::npos) << rows;

  std::vector<std::string> toFile = args;
  toFile.insert(toFile.end(), {"--output", "OUT.TXT"});
  const CliRun written = box.run(toFile);
  EXPECT_EQ(written.status, 0) << written.err;
  EXPECT_EQ(written.err, "");
  EXPECT_EQ(box.readFile("OUT.TXT"), rows);
  // The same arguments without --output, so only the destination differs from the run before.
  const CliRun toStandardOutput = box.run(args);
  EXPECT_EQ(toStandardOutput.status, 0) << toStandardOutput.err;
  EXPECT_EQ(toStandardOutput.out, rows);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, WrittenRows,
    ::testing::Values(
        WrittenRowsCase{"StoredBytes", {"--encoding", "cp932", "--then", "tsv"}},
        WrittenRowsCase{"Utf8Lines", {"--encoding", "utf-8", "--then", "tsv"}},
        WrittenRowsCase{"FileColumnAndEnclosedWords",
                        {"--encoding", "cp932", "--set", "SpreadSheet/TagInfo=1", "--set",
                         "SpreadSheet/Mode=4", "--then", "tsv"}},
        WrittenRowsCase{"OfTheSortedSet",
                        {"--encoding", "cp932", "--set", "SpreadSheet/TagInfo=1", "--then",
                         "sort", "--then", "tsv"}},
        WrittenRowsCase{"OfARefinedSet",
                        {"--encoding", "cp932", "--set", "SpreadSheet/TagInfo=1", "--then",
                         "refine-range", "--then", "tsv"}},
        WrittenRowsCase{"AfterBackAndAgain",
                        {"--encoding", "cp932", "--then", "tsv", "--then", "back", "--then",
                         "sort", "--then", "tsv"}},
        WrittenRowsCase{"AsJsonRows", {"--then", "tsv", "--format", "jsonl", "--summary"}},
        WrittenRowsCase{"AsCsvRows",
                        {"--set", "SpreadSheet/TagInfo=1", "--then", "tsv", "--format", "csv"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Rows made on several threads, in batches that cross the files, come out as
// on one thread, with the same count in the summary.
TEST_F(StepsTest, RowsOnSeveralThreadsAreTheRowsOfOne) {
  for (const char* name : {"B.TXT", "C.TXT"}) {
    std::string text;
    // 10000 hits per file, 20000 in both, on top of the three in A.TXT. The changing number makes
    // neighbouring rows differ, so rows swapped between threads change the bytes.
    for (int i = 0; i < 10000; ++i) text += "w" + std::to_string(i % 97) + " abc z\n";
    box.writeCorpusFile(name, text);
  }
  for (const std::vector<std::string>& format :
       {std::vector<std::string>{"--encoding", "cp932"},
        std::vector<std::string>{"--format", "jsonl", "--summary"},
        std::vector<std::string>{"--format", "csv"}}) {
    // Reset for each format, so that the one-thread run of that format becomes its reference.
    std::string rows;
    for (const char* threads : {"1", "3"}) {
      // The line limit must leave room for more than 20000 rows; a capped search would fail the
      // count check below.
      std::vector<std::string> args{"kwic", "--kw1", "abc", "--max-lines", "-1",
                                    "--set", "SpreadSheet/TagInfo=1", "--then", "tsv",
                                    "--threads", threads};
      args.insert(args.end(), format.begin(), format.end());
      const CliRun run = box.run(args);
      ASSERT_EQ(run.status, 0) << run.err;
      // Empty only on the first pass, the one with a single thread. The count check there stops
      // the test if the output is too short, so the second pass is sure to reach the comparison.
      if (rows.empty()) {
        rows = run.out;
        const auto lines = std::count(rows.begin(), rows.end(), '\n');
        // format[1] is the value behind the first flag (cp932, jsonl or csv) and serves as the
        // label of a failure.
        ASSERT_GT(lines, 20000) << format[1];
        // The summary object is itself one line of the output, so the rows it reports are one
        // fewer than the newlines: 20004 lines would mean 20003 rows.
        if (format[1] == "jsonl") {
          EXPECT_NE(rows.find("{\"summary\":{\"rows\":" + std::to_string(lines - 1)),
                    std::string::npos);
        }
      } else {
        EXPECT_EQ(run.out, rows) << format[1];
      }
    }
  }
}

// A command line that must be refused. Only the start of the message is compared, so the text
// after it may change freely.
struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::string errStart;
};

void PrintTo(const RefusedCase& c, std::ostream* os) { *os << c.name; }

class Refused : public StepsTest,
                public ::testing::WithParamInterface<RefusedCase> {};

// Standard output must stay empty even where the search and the earlier steps succeed, as with
// colloc before sort: no intermediate result may leak out before the refusal.
TEST_P(Refused, EndsWithTwoAndAMessage) {
  const CliRun run = box.run(GetParam().args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_TRUE(run.err.starts_with(GetParam().errStart)) << run.err;
}

// Two kinds of refusal: a step that does not fit the set before it, and a step whose settings are
// unusable. For the second kind --set overrides the ini, emptying the stored zeta or turning pos1
// from 1 to 0.
INSTANTIATE_TEST_SUITE_P(
    Steps, Refused,
    ::testing::Values(
        RefusedCase{"SortAfterKwoc",
                    {"kwoc", "--kw1", "abc", "--then", "sort"},
                    "mzrw-cli: --then sort"},
        RefusedCase{"BackAfterKwoc",
                    {"kwoc", "--kw1", "abc", "--then", "back"},
                    "mzrw-cli: --then back"},
        RefusedCase{"SortOfTheCollocationReport",
                    {"kwic", "--kw1", "abc", "--then", "colloc", "--then", "sort"},
                    "mzrw-cli: --then sort"},
        RefusedCase{"RangeRefineWithoutKeyword",
                    {"kwic", "--kw1", "abc", "--set", "Setting/ExtractionWord=",
                     "--then", "refine-range"},
                    "絞込みキーワードが指定されていません。\n"},
        // Read by its leading digit, "1e3" would sort one line.
        RefusedCase{"SortLimitInExponentForm",
                    {"kwic", "--kw1", "abc", "--set", "Sort/MaxLine16=1e3", "--then", "sort"},
                    "mzrw-cli: --then sort: Sort/MaxLine16=1e3: 値が不正です。整数を指定して下さい\n"},
        RefusedCase{"PositionRefineWithoutPosition",
                    {"kwic", "--kw1", "abc", "--set", "PositionedZuviv/pos1=0",
                     "--then", "refine-pos"},
                    "探す位置が指定されていません！！(;_;)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(StepsTest, AWorkFileOpensAgainWithItsSetsAndState) {
  const CliRun first =
      search({"--then", "sort", "--then", "colloc", "--save-work", "W.MZW",
              "--save", "FIRST.TXT", "--set", "SaveOptions/SaveAll=1", "--set",
              "SaveOptions/DispOnly=0"});
  ASSERT_EQ(first.status, 0) << first.err;
  EXPECT_EQ(first.out, kColloq);
  const std::string saved = box.readFile("FIRST.TXT");
  // With SaveAll on and DispOnly off, the shown result comes first and every kept set follows in
  // the order it was made. The collocation report is the shown one here, so it appears twice.
  EXPECT_EQ(saved, sj("===[ 表示結果 ]===\r\n") + kColloq +
                       sj("===[ 検索結果 ]===\r\n") + kSearchResult +
                       sj("===[ 並べ替え済結果 ]===\r\n") + kSorted +
                       sj("===[ コロケーション統計 ]===\r\n") + kColloq);

  // No keyword and no search is given, so all sets must come from W.MZW. The save options are
  // repeated so that SECOND.TXT can be compared with FIRST.TXT byte for byte.
  const CliRun reopened = box.run({"open", "W.MZW", "--encoding", "cp932", "--save",
                                   "SECOND.TXT", "--set", "SaveOptions/SaveAll=1",
                                   "--set", "SaveOptions/DispOnly=0"});
  ASSERT_EQ(reopened.status, 0) << reopened.err;
  EXPECT_EQ(reopened.out, kColloq);
  EXPECT_EQ(box.readFile("SECOND.TXT"), saved);

  // The kind history came back: Back leads through the sorted set.
  const CliRun back =
      box.run({"open", "W.MZW", "--encoding", "cp932", "--then", "back"});
  EXPECT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(back.out, kSorted);
  // So did the keyword-1 column: sorting the search result again agrees.
  const CliRun resorted = box.run({"open", "W.MZW", "--encoding", "cp932", "--then",
                                   "back", "--then", "back", "--then", "sort"});
  EXPECT_EQ(resorted.status, 0) << resorted.err;
  // No --kw1 is passed to this run, yet the sort has to find the word after keyword 1. Two backs
  // are needed because the file was saved with the collocation shown: colloc to sorted, sorted to
  // search result.
  EXPECT_EQ(resorted.out, kSorted);
}

TEST_F(StepsTest, AWorkFileOfAnotherVersionIsRefused) {
  // The explicit length keeps the zero byte; a plain C string would end before it. Low byte first,
  // 02 00 is the version 2 that the message names.
  box.writeBytes("OLD.MZW", std::string("\x02\x00", 2));
  const CliRun run = box.run({"open", "OLD.MZW"});
  EXPECT_EQ(run.status, 2);
  EXPECT_TRUE(run.err.starts_with(
      "このバージョンのKotonami for Win16が対応している形式とは異なる形式で保存"))
      << run.err;
  // Checking the start and the end separately leaves the wording between them open, while the file
  // name and both version numbers stay fixed.
  EXPECT_TRUE(run.err.ends_with(
      "\nmzrw-cli: OLD.MZW: saved as work file version 2; this program reads "
      "version 5\n"))
      << run.err;
}

TEST_F(StepsTest, AFileThatIsNoWorkFileIsNamed) {
  // Taken as a low-byte-first number, the leading "# " would be 8227. The expected message says
  // instead that this is no work file, so such a text must not be reported as a foreign version.
  box.writeBytes("README.md", "# mzrw\n\nA concordancer.\n");
  const CliRun run = box.run({"open", "README.md"});
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "mzrw-cli: README.md: not a work file\n");
}

// The add-on is looked up beside the program only.
TEST_F(StepsTest, WithoutTheAddOnOnlyTheRangeRefineFails) {
  namespace fs = std::filesystem;
  // Program and add-on are copied into the sandbox so that the add-on can be deleted there without
  // touching the build directory other tests run from.
  fs::create_directory(box.path("bin"));
  const std::string binary = box.path("bin/mzrw-cli");
  fs::copy_file(cliBinary(), binary);
  fs::copy_file(MZRW_BIN_DIR "/libdorozira.so", box.path("bin/libdorozira.so"));
  const std::vector<std::string> range{"kwic", "--kw1", "abc", "--encoding",
                                       "cp932", "--then", "refine-range"};
  const std::vector<std::string> position{
      "kwic", "--kw1", "abc", "--encoding", "cp932", "--then", "refine-pos",
      "--set", "Setting/ExtractionWord=mid"};

  // The control run: it shows that the copied program works with its add-on, so the later failure
  // can only come from the removal.
  const CliRun withAddon = box.run(range, {}, binary);
  EXPECT_EQ(withAddon.status, 0) << withAddon.err;
  EXPECT_EQ(withAddon.out, storedLines({"-----[ D:\\A.TXT ]-----",
                                        "      1 |           x abc zeta/x abc "}));

  fs::remove(box.path("bin/libdorozira.so"));
  const CliRun withoutAddon = box.run(range, {}, binary);
  EXPECT_EQ(withoutAddon.status, 2);
  EXPECT_EQ(withoutAddon.out, "");
  EXPECT_TRUE(withoutAddon.err.starts_with("DOROZIRA.DLLのロードに失敗しました。"))
      << withoutAddon.err;

  // The position refine must still succeed with the add-on gone, which also shows that a missing
  // add-on does not stop the program from starting or searching.
  const CliRun positional = box.run(position, {}, binary);
  EXPECT_EQ(positional.status, 0) << positional.err;
  EXPECT_EQ(positional.out, storedLines({"-----[ D:\\A.TXT ]-----",
                                         "      3 | abc alpha/x abc mid/"}));
}

}  // namespace
}  // namespace mzrw::cli::testing

namespace mzrw::cli::testing {
namespace {

// The refine after a positional search starts from that search's AND/NOT
// choice: a NOT search turns the stored "both on" (read as AND) into NOT.
TEST_F(StepsTest, APositionalSearchHandsItsNotChoiceToTheRefine) {
  // ExtractionOptions holds the refine's own stored choice and Options that of the search. Only
  // the search is set to a clear NOT, so the result tells which of the two the refine followed.
  const std::vector<std::string> args{
      "poskwic", "--kw1", "abc", "--encoding", "cp932", "--then", "refine-pos",
      "--set", "Setting/ExtractionWord=mid",
      "--set", "ExtractionOptions/AndSearch=1", "--set", "ExtractionOptions/NotSearch=1",
      "--set", "Options/AndSearch=0", "--set", "Options/NotSearch=1"};
  const CliRun run = box.run(args);
  EXPECT_EQ(run.status, 0) << run.err;
  // NOT mid drops row 3 and keeps rows 1 and 2; had the stored choice been read as AND, row 3
  // alone would be left.
  EXPECT_EQ(run.out, storedLines({"-----[ D:\\A.TXT ]-----",
                                  "      1 |           x abc zeta/x abc ",
                                  "      2 |  abc zeta/x abc alpha/x abc"}));
}

}  // namespace
}  // namespace mzrw::cli::testing

namespace mzrw::cli::testing {
namespace {

// The same keyword text given by two different flags; an empty expected text means the refine
// drops the only line.
struct Keyword1LengthCase {
  const char* name;
  const char* keyword1Flag;
  std::string expected;
};

void PrintTo(const Keyword1LengthCase& c, std::ostream* os) { *os << c.name; }

class RangeRefineKeyword1 : public ::testing::TestWithParam<Keyword1LengthCase> {};

// The range after keyword 1 starts behind the group word a line holds only
// when keyword 1 was given as a group; a word is its own length, even when
// a group of the same name (ignoring case) exists.
TEST_P(RangeRefineKeyword1, StartsTheRangeBehindKeyword1AsItWasGiven) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "been there\n");
  // The group BE matches the keyword be when case is ignored, so both flags meet the same name.
  // The word to find, en, lies inside been and nowhere else in the line.
  box.writeIni("[Setting]\nDirectory=D:\\\nExtractionWord=en\n"
               "[Options]\nXsize=40\nLineNumber=1\nNoSeparator=1\n"
               "[WordGroup]\nBE=be|been|\n");
  // As a word, be is 2 bytes long, the range starts at "en there" and the line is kept. As a
  // group, the line holds been, 4 bytes, the range is " there" and the line is dropped.
  const CliRun run = box.run({"kwic", GetParam().keyword1Flag, "be", "--encoding", "cp932",
                              "--then", "refine-range"});
  // Status 0 is expected in both cases: a refine that leaves nothing is a result, not an error.
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RangeRefineKeyword1,
    ::testing::Values(
        Keyword1LengthCase{"AWordKeepsItsOwnLength", "--kw1",
                           storedLines({std::string(17, ' ') + "been there/"})},
        Keyword1LengthCase{"AGroupTakesTheWordOfEachLine", "--kw1-group", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace mzrw::cli::testing
