// Exit statuses and messages of mzrw-cli: results, no hit, no file opened,
// refused inputs and arguments, and Ctrl-C.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

// Just the start of the usage line, so the test can tell whether one was printed without depending
// on its full text.
constexpr const char* kUsageStart = "Usage: mzrw-cli";

// One command line and the way it must end. The args are passed to the program as they stand, and
// PrintTo and the name generator both take the test's label from name.
struct OutcomeCase {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string errStart;  // standard error begins with this
  bool usage;            // and a usage line follows
};

void PrintTo(const OutcomeCase& c, std::ostream* os) { *os << c.name; }

class Outcome : public ::testing::TestWithParam<OutcomeCase> {};

// Each row runs against the same small corpus, one file with the single line "abc", so "abc" is a
// certain hit and "zzz" a certain miss.
TEST_P(Outcome, EndsWithItsStatusAndMessage) {
  const OutcomeCase& c = GetParam();
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "abc\n");
  box.writeIni("[Setting]\nDirectory=D:\\\n");
  const CliRun run = box.run(c.args);
  EXPECT_EQ(run.status, c.status) << run.err;
  // An empty errStart matches whatever was written. For such rows the status and the usage flag
  // carry the check.
  EXPECT_TRUE(run.err.starts_with(c.errStart)) << run.err;
  // Compares in both directions: a missing usage line fails the row, and so does one printed where
  // usage is false.
  EXPECT_EQ(run.err.find(kUsageStart) != std::string::npos, c.usage) << run.err;
  // Without a hit the set still holds the separators of the files read.
  if (c.status == 2) {
    // An error must leave standard output empty, so that a script reading it never takes part of a
    // failed run for a result.
    EXPECT_EQ(run.out, "");
  }
}

// Status 0 means hits, 1 means a search without a hit, and 2 an error. A usage line follows
// mistakes in the command line but not files that cannot be opened. The empty --file clears the
// target, which leaves the response file, or nothing, to search. The emoji keyword has no cp932
// form. The generator at the end makes name part of the test name, so names must be unique and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Statuses, Outcome,
    ::testing::Values(
        OutcomeCase{"ResultsGiveZero", {"kwic", "--kw1", "abc"}, 0, "", false},
        OutcomeCase{"NoHitGivesOne", {"kwic", "--kw1", "zzz"}, 1,
                    "見つからなかった模様です(ｰｰ;)\n", false},
        OutcomeCase{"NoHitOfKwocGivesOne", {"kwoc", "--kw1", "zzz"}, 1,
                    "見つからなかった模様です(ｰｰ;)\n", false},
        OutcomeCase{"AMissingTargetGivesTwo",
                    {"kwic", "--kw1", "abc", "--file", "NOSUCH.TXT"}, 2,
                    "ファイルオープンに失敗しました。(;_;)\n", false},
        OutcomeCase{"AMissingResponseFileGivesTwo",
                    {"kwic", "--kw1", "abc", "--file", "", "--resfile", "D:\\NOLIST.LST"},
                    2, "レスポンスファイルオープンに失敗しました。(;_;)\n", false},
        OutcomeCase{"AMissingDirectoryGivesTwo",
                    {"kwic", "--kw1", "abc", "--dir", "D:\\NODIR"}, 2, "", false},
        OutcomeCase{"NoKeywordIsRefused", {"kwic"}, 2,
                    "キーワードが指定されてません！\n", true},
        OutcomeCase{"NoTargetIsRefused", {"kwic", "--kw1", "abc", "--file", ""}, 2,
                    "検索対象ファイルが指定されてません！\n", true},
        OutcomeCase{"NoKwocTargetIsRefused", {"kwoc", "--kw1", "abc", "--file", ""},
                    2, "検索対象ファイルまたはレスポンスファイルが指定されてません！\n",
                    true},
        OutcomeCase{"AnUnknownFlagIsAnError", {"kwic", "--kw1", "abc", "--bogus"}, 2,
                    "mzrw-cli: ", true},
        OutcomeCase{"NoCommandIsAnError", {"--kw1", "abc"}, 2, "mzrw-cli: ", true},
        OutcomeCase{"AKeywordWithoutCp932FormIsAnError",
                    {"kwic", "--kw1", "\xF0\x9F\x98\x80"}, 2, "mzrw-cli: --kw1", true},
        OutcomeCase{"AWordAndAGroupForOneKeywordIsAnError",
                    {"kwic", "--kw1", "abc", "--kw1-group", "g"}, 2, "mzrw-cli: ", true},
        OutcomeCase{"SearchFlagsDoNotBelongToOpen",
                    {"open", "W.MZW", "--kw1", "abc"}, 2, "mzrw-cli: --kw1", true},
        OutcomeCase{"TheSentenceFlagBelongsToThePositionalSearch",
                    {"kwic", "--kw1", "abc", "--sentence-end"}, 2,
                    "mzrw-cli: --sentence-end", true},
        OutcomeCase{"AnUnknownStepIsAnError",
                    {"kwic", "--kw1", "abc", "--then", "shuffle"}, 2,
                    "mzrw-cli: --then shuffle", true},
        OutcomeCase{"AMalformedSetIsAnError", {"kwic", "--kw1", "abc", "--set", "Options"},
                    2, "mzrw-cli: --set", true},
        OutcomeCase{"AMissingWorkFileGivesTwo", {"open", "NOSUCH.MZW"}, 2,
                    "mzrw-cli: NOSUCH.MZW", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Help, ListsTheCommandsStepsAndFlags) {
  CliSandbox box;
  const CliRun run = box.run({"--help"});
  EXPECT_EQ(run.status, 0);
  // The entry with a line break inside also fixes where the help text wraps, so rewrapping that
  // sentence in the help needs a change here.
  for (const char* word : {"kwic", "poskwic", "kwoc", "open", "--ini", "--kw1",
                           "--kw2-group", "--dir", "--file", "--resfile", "--set",
                           "--then", "--output", "--encoding", "--save",
                           "--save-work", "--sentence-end", "--max-lines", "line cap",
                           "Options/MaxLine16", "Sort/MaxLine16", "not written",
                           "--input-encoding", "UTF-16", "EUC-JP",
                           "could not be\nread (even with results)", "refine-range",
                           "refine-pos", "sort", "colloc", "tsv", "back"}) {
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  }
}

// The run interrupts itself with SIGINT at a chosen pump, as Ctrl-C would.
TEST(Interrupt, KeepsTheLinesSoFarAndEndsWith130) {
  CliSandbox box;
  std::string text;
  // 200 lines with one hit each give the interrupt room to fall in the middle, and give the total
  // checked below.
  for (int i = 0; i < 200; ++i) text += "abc\n";
  box.writeCorpusFile("BIG.TXT", text);
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nCount=1\nXsize=30\n");
  // With cp932 the output keeps CR LF line ends, which the checks for a whole last line rely on.
  const std::vector<std::string> args{"kwic", "--kw1", "abc", "--encoding", "cp932"};

  const CliRun whole = box.run(args);
  // The full run is the yardstick for the stopped one, so the test ends here if it is not sound.
  ASSERT_EQ(whole.status, 0) << whole.err;
  ASSERT_NE(whole.out.find("Total : 200\r\n"), std::string::npos);

  // Same arguments, with the variable added to the environment of this run alone.
  const CliRun stopped = box.run(args, {"MZRW_CLI_TEST_INTERRUPT_AT_PUMP=100"});
  // 130 is the shell convention for a process ended by SIGINT: 128 plus signal number 2.
  EXPECT_EQ(stopped.status, 130) << stopped.err;
  EXPECT_EQ(stopped.err, "");
  EXPECT_FALSE(stopped.out.empty());
  EXPECT_LT(stopped.out.size(), whole.out.size());
  // Together with the two size checks, this makes the stopped output a true prefix: some lines,
  // fewer than the full run, and none changed or out of order.
  EXPECT_TRUE(whole.out.starts_with(stopped.out));
  EXPECT_TRUE(stopped.out.ends_with("\r\n"));
  // Counts of an unfinished search would be wrong, so neither the total nor the count of the file
  // may appear.
  EXPECT_EQ(stopped.out.find("Total :"), std::string::npos);
  EXPECT_EQ(stopped.out.find("BIG.TXT :"), std::string::npos);
}

// The file holds a hit the stopped run never reached: "no hit" would be
// wrong.
TEST(Interrupt, BeforeTheFirstHitSaysNoHitNeverCame) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "x\nx\nx\nx\nx\nx\nx\nabc\n");
  // Without NoSeparator the separator of the file could reach standard output, and the check for
  // empty output would not hold.
  box.writeIni("[Setting]\nDirectory=D:\\\n[Options]\nNoSeparator=1\n");
  const CliRun run =
      box.run({"kwic", "--kw1", "abc"}, {"MZRW_CLI_TEST_INTERRUPT_AT_PUMP=1"});
  // The interrupt takes precedence over the missing hit: 130, not the 1 of a finished search that
  // found nothing.
  EXPECT_EQ(run.status, 130);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace mzrw::cli::testing
