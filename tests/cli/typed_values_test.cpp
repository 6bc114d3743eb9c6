// The keyword and the targets reach the search as typed: a value in brackets
// is no list to split, whatever it holds, and several targets stay several.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli_harness.h"

namespace mzrw::cli::testing {
namespace {

using Args = std::vector<std::string>;

struct TargetCase {
  const char* name;
  Args targets;
  std::vector<std::string> listed;  // in order
};

void PrintTo(const TargetCase& c, std::ostream* os) { *os << c.name; }

class TargetsAsTyped : public ::testing::TestWithParam<TargetCase> {};

TEST_P(TargetsAsTyped, AreListedAsTyped) {
  const TargetCase& c = GetParam();
  CliSandbox box;
  for (const char* name : {"[draft]", "[a,b]", "[draft].txt", "a,b.txt", "[]", "plain.txt"})
    box.writeBytes(name, "word\n");
  // Named as typed in the folder the search runs in.
  Args args = {"list", "--no-ini", "word"};
  args.insert(args.end(), c.targets.begin(), c.targets.end());
  const CliRun run = box.run(args);
  EXPECT_EQ(run.status, 0) << run.err;
  std::string expected;
  for (const std::string& path : c.listed) expected += "5\t" + box.path(path) + "\n";
  EXPECT_EQ(run.out, expected);
}

INSTANTIATE_TEST_SUITE_P(
    List, TargetsAsTyped,
    ::testing::Values(
        TargetCase{"Brackets", {"[draft]"}, {"[draft]"}},
        TargetCase{"BracketsAroundAComma", {"[a,b]"}, {"[a,b]"}},
        TargetCase{"EmptyBrackets", {"[]"}, {"[]"}},
        TargetCase{"ABracketFirstOnly", {"[draft].txt"}, {"[draft].txt"}},
        TargetCase{"AComma", {"a,b.txt"}, {"a,b.txt"}},
        TargetCase{"Several", {"[draft]", "plain.txt", "[a,b]", "a,b.txt", "[]"},
                   {"[draft]", "plain.txt", "[a,b]", "a,b.txt", "[]"}}));

TEST(TypedValues, AKeywordInBracketsIsSearchedAsTyped) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "言葉の話\n言語の話\nほか\n");
  box.writeIni();
  // Two character classes that match 言葉; "言語][葉語" would not.
  const CliRun plain = box.run({"kwic", "-E", "[言語][葉語]", "corpus/A.TXT"});
  const CliRun option = box.run({"kwic", "-E", "--kw1", "[言語][葉語]", "corpus/A.TXT"});
  EXPECT_EQ(plain.status, 0) << plain.err;
  EXPECT_NE(plain.out.find("言葉の話"), std::string::npos) << plain.out;
  EXPECT_EQ(plain.out, option.out);
  // A whole bracketed word as keyword, standard input among the targets.
  box.writeBytes("input.txt", sj("a [x] b\r\n"));
  const CliRun word = box.run({"kwic", "[x]", "-", "corpus/A.TXT"}, {}, {}, "input.txt");
  EXPECT_EQ(word.status, 0) << word.err;
  EXPECT_NE(word.out.find("STDIN ]"), std::string::npos) << word.out;
  EXPECT_NE(word.out.find("[x]"), std::string::npos) << word.out;
}

TEST(TypedValues, ASetValueInBracketsIsTakenAsTyped) {
  CliSandbox box;
  box.writeCorpusFile("A.TXT", "one hit\n");
  box.writeIni();
  // Refused as the value typed, not as pieces of it.
  const CliRun set = box.run({"kwic", "hit", "corpus/A.TXT", "--set", "[a,b]"});
  EXPECT_EQ(set.status, 2);
  EXPECT_NE(set.err.find("--set [a,b]: expected SECTION/KEY=VALUE"), std::string::npos)
      << set.err;
}

}  // namespace
}  // namespace mzrw::cli::testing
