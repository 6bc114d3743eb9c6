/*
 * Checks how a command line template turns into arguments. splitCommandLine breaks the line up by
 * shell quoting without expanding anything, and replaceFirstMacro puts a value into arguments that
 * are already split. Done in that order, a value with blanks such as "a b" stays inside one
 * argument.
 */
#include "platform/command_template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace mzrw::platform {
namespace {

using Args = std::vector<std::string>;

struct SplitCase {
  const char* name;
  std::string line;
  Args arguments;
};

class SplitsLikeAShell : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitsLikeAShell, WithoutExpandingAnything) {
  const SplitCommandLine split = splitCommandLine(GetParam().line);
  // arguments is unset after a failed split, so this must stop the test before the value is read.
  ASSERT_TRUE(split.arguments) << split.error;
  EXPECT_EQ(*split.arguments, GetParam().arguments);
}

// Inside double quotes a backslash disappears only before characters such as a quote, a backslash
// or a dollar sign; \e keeps it.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitsLikeAShell,
    testing::Values(
        SplitCase{"Empty", "", {}},
        SplitCase{"BlanksAndTabsSeparate", "  +%R \t %F  ", {"+%R", "%F"}},
        SplitCase{"SingleQuotesKeepEverything", R"('a "b" \$c' d)", {R"(a "b" \$c)", "d"}},
        SplitCase{"DoubleQuotesKeepBlanksAndShellCharacters",
                  R"x("--file=%F; rm -rf $(x)" -n)x", {"--file=%F; rm -rf $(x)", "-n"}},
        SplitCase{"EscapesInsideDoubleQuotes", R"("a\"b\\c\$d\e")", {R"(a"b\c$d\e)"}},
        SplitCase{"BackslashOutsideQuotes", R"(a\ b c\'d)", {"a b", "c'd"}},
        SplitCase{"QuotedPiecesJoinTheirNeighbours", R"(-f'%F'"x")", {"-f%Fx"}},
        SplitCase{"EmptyQuotesGiveAnEmptyArgument", R"('' "")", {"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SplitCommandLine, RefusesUnbalancedQuotesAndATrailingBackslash) {
  // In the third line the last quote is escaped, so the string opened before b never closes.
  for (const char* line : {"'open", "\"open", "a \"b\\\"", "end\\"}) {
    const SplitCommandLine split = splitCommandLine(line);
    EXPECT_FALSE(split.arguments) << line;
    EXPECT_FALSE(split.error.empty()) << line;
  }
}

TEST(ReplaceFirstMacro, LowerCaseFirstThenUpperCaseAndOnlyOnce) {
  // All arguments are searched for %f before %F counts, so the second one changes although %F
  // stands first.
  Args args{"%F", "x%fy", "%f"};
  EXPECT_TRUE(replaceFirstMacro(args, "%f", "%F", "a b"));
  EXPECT_EQ(args, (Args{"%F", "xa by", "%f"}));

  Args upper{"-n", "+%R", "%R"};
  EXPECT_TRUE(replaceFirstMacro(upper, "%r", "%R", "12"));
  EXPECT_EQ(upper, (Args{"-n", "+12", "%R"}));

  Args none{"-n"};
  EXPECT_FALSE(replaceFirstMacro(none, "%r", "%R", "12"));
  EXPECT_EQ(none, Args{"-n"});
}

}  // namespace
}  // namespace mzrw::platform
