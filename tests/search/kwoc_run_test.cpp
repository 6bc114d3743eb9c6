/*
 * Runs RunKwocSearch over files of a RunFixture and compares the collected lines, which show whole
 * source lines behind their numbers. Parameterised cases vary the context lines around a single
 * match, and separate tests cover the per-file separator, whole words and control bytes in file
 * names. Settings go into the fixture before the input takes its options from it.
 */
#include "search/kwoc_run.h"

#include <gtest/gtest.h>

#include "run_fixture.h"

namespace mzrw::search {
namespace {

using testing::CollectingSink;
using testing::RunFixture;
using Lines = std::vector<std::string>;

// The number is part of the text, so a listed line shows where it came from: with 5 the file holds
// line1 to line4, "cat 5", then line6 to line10.
std::string tenLines(int keywordLine) {
  std::string text;
  for (int i = 1; i <= 10; ++i)
    text += (i == keywordLine ? "cat " : "line") + std::to_string(i) + "\n";
  return text;
}

struct KwocCase {
  // Becomes part of the test name, so it has to consist of letters, digits and underscores.
  const char* name;
  int keywordLine;
  int before;
  int after;
  bool noCRLF;
  Lines expected;
};

class KwocBlocks : public ::testing::TestWithParam<KwocCase> {};

TEST_P(KwocBlocks, MatchComesWithItsContextLines) {
  const KwocCase& c = GetParam();
  RunFixture f;
  f.write("a.txt", tenLines(c.keywordLine));
  if (c.noCRLF) f.set("Options", "NoCRLF", "1");
  KwocRunInput input;
  input.targets.targetSpecification = "D:\\*.TXT";
  input.keyword1 = "cat";
  input.keyword1List = {"cat"};
  input.options = f.options();
  input.before = c.before;
  input.after = c.after;
  CollectingSink sink;
  RunReport report = RunKwocSearch(input, f.env(), sink, f.control);
  // Context lines are listed but do not count as hits.
  EXPECT_EQ(report.totalHits, 1);
  EXPECT_EQ(sink.lines, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Context, KwocBlocks,
    ::testing::Values(
        KwocCase{"BeforeTwoAfterOne", 5, 2, 1, false,
                 {"-----[ D:\\A.TXT ]-----\r\n", "      3 | line3 \r\n",
                  "      4 | line4 \r\n", "      5 | cat 5 \r\n",
                  "      6 | line6 \r\n"}},
        KwocCase{"NoCRLFDropsTheTrailingBlank", 5, 1, 0, true,
                 {"-----[ D:\\A.TXT ]-----\r\n", "      4 | line4\r\n",
                  "      5 | cat 5\r\n"}},
        KwocCase{"NothingBeforeTheFirstLine", 1, 5, 0, false,
                 {"-----[ D:\\A.TXT ]-----\r\n", "      1 | cat 1 \r\n"}},
        KwocCase{"EmptyLinesPastTheEnd", 10, 0, 2, false,
                 {"-----[ D:\\A.TXT ]-----\r\n", "     10 | cat 10 \r\n",
                  "     11 | \r\n", "     12 | \r\n"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KwocRun, PerFileSeparatorOnlyBeforeTheFirstMatchOfAFile) {
  RunFixture f;
  f.set("KWOCOptions", "SepMatched", "1");
  f.write("a.txt", "cat\nno\ncat\n");
  f.write("b.txt", "none\n");
  KwocRunInput input;
  input.targets.targetSpecification = "D:\\*.TXT";
  input.keyword1 = "cat";
  input.keyword1List = {"cat"};
  input.options = f.options();
  // The KWOC settings are taken from the profile in a step of their own, which has to come after
  // SepMatched is set.
  takeKwocOptions(input, f.profile);
  CollectingSink sink;
  RunKwocSearch(input, f.env(), sink, f.control);
  EXPECT_EQ(sink.lines, (Lines{"-----[ D:\\A.TXT ]-----\r\n", "      1 | cat \r\n",
                                "      3 | cat \r\n"}));
}

}  // namespace
}  // namespace mzrw::search

namespace mzrw::search {
namespace {

TEST(KwocRun, AWholeWordAfterAPartialMatchInTheSameLineIsListed) {
  testing::RunFixture f;
  f.set("Options", "KW1Both", "1");
  f.set("Options", "NoSeparator", "1");
  f.write("a.txt", "concat\nconcat cat\n");
  KwocRunInput input;
  input.targets.targetSpecification = "D:\\*.TXT";
  input.keyword1 = "cat";
  input.keyword1List = {"cat"};
  input.options = f.options();
  testing::CollectingSink sink;
  RunReport report = RunKwocSearch(input, f.env(), sink, f.control);
  EXPECT_EQ(report.totalHits, 1);
  EXPECT_EQ(sink.lines, (std::vector<std::string>{"      2 | concat cat \r\n"}));
}

TEST(KwocRun, ControlBytesOfFileNamesShowAsQuestionMarksInSeparatorsAndTags) {
  RunFixture f;
  f.write("a\ncat\r", "cat\n");
  f.set("Options", "Count", "1");
  KwocRunInput input;
  input.targets.targetSpecification = "D:\\*.*";
  input.keyword1 = "cat";
  input.keyword1List = {"cat"};
  input.options = f.options();
  CollectingSink sink;
  RunKwocSearch(input, f.env(), sink, f.control);
  EXPECT_EQ(sink.lines, (Lines{"-----[ D:\\A?CAT? ]-----\r\n", "      1 | cat \r\n",
                                "D:\\A?CAT? : 1\r\n", "Total : 1\r\n"}));
}

}  // namespace
}  // namespace mzrw::search
