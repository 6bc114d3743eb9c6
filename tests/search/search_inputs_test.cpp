/*
 * Pins how three input checkers each turn a SearchRequest into a single SearchInputProblem, and
 * which Japanese message belongs to each problem. A builder fills the four request fields that the
 * tests vary, and the positional checker takes PositionedKwicOptions as well. The expected values
 * also fix the order of the checks: with every input empty, the missing first keyword is the
 * problem reported.
 */
#include "search/search_inputs.h"

#include <gtest/gtest.h>

namespace mzrw::search {
namespace {

SearchRequest request(const char* keyword1, const char* keyword2, const char* fileName,
                      const char* responseFile) {
  SearchRequest r;
  r.keyword1 = keyword1;
  r.keyword2 = keyword2;
  r.fileName = fileName;
  r.responseFile = responseFile;
  return r;
}

TEST(SearchInputs, KeywordOneComesFirstThenSomeTarget) {
  EXPECT_EQ(checkKwicInputs(request("", "", "", "")), SearchInputProblem::NoKeyword);
  EXPECT_EQ(checkKwicInputs(request("a", "", "", "")), SearchInputProblem::NoTargetFile);
  EXPECT_EQ(checkKwocInputs(request("a", "", "", "")),
            SearchInputProblem::NoTargetOrResponseFile);
  // A single blank is accepted as the first keyword, so only an empty string counts as missing.
  EXPECT_EQ(checkKwicInputs(request(" ", "", "*.*", "")), SearchInputProblem::None);
  EXPECT_EQ(checkKwocInputs(request("a", "", "", "LIST.TXT")), SearchInputProblem::None);
}

TEST(SearchInputs, KeywordTwoNeedsAPositionOnlyWhenGiven) {
  PositionedKwicOptions none;
  EXPECT_EQ(checkPositionalInputs(request("a", "", "*.*", ""), none), SearchInputProblem::None);
  EXPECT_EQ(checkPositionalInputs(request("a", "b", "*.*", ""), none),
            SearchInputProblem::NoKeyword2Position);
  // Target and position are both missing here and the target is reported, so its check has to run
  // before the position check.
  EXPECT_EQ(checkPositionalInputs(request("a", "b", "", ""), none),
            SearchInputProblem::NoTargetFile);
  PositionedKwicOptions ownPosition;
  // Setting kw1pos alone satisfies the position check, and so does prev5 alone further down.
  ownPosition.kw1pos = 1;
  EXPECT_EQ(checkPositionalInputs(request("a", "b", "*.*", ""), ownPosition),
            SearchInputProblem::None);
  PositionedKwicOptions farBefore;
  farBefore.prev5 = 1;
  EXPECT_EQ(checkPositionalInputs(request("a", "b", "*.*", ""), farBefore),
            SearchInputProblem::None);
}

TEST(SearchInputs, EveryProblemHasItsMessage) {
  EXPECT_EQ(searchInputMessage(SearchInputProblem::NoKeyword), "キーワードが指定されてません！");
  EXPECT_EQ(searchInputMessage(SearchInputProblem::NoTargetFile),
            "検索対象ファイルが指定されてません！");
  EXPECT_EQ(searchInputMessage(SearchInputProblem::NoTargetOrResponseFile),
            "検索対象ファイルまたはレスポンスファイルが指定されてません！");
  EXPECT_EQ(searchInputMessage(SearchInputProblem::NoKeyword2Position),
            "第２キーワードの位置が指定されていません！(-_-ﾒ)");
  EXPECT_TRUE(searchInputMessage(SearchInputProblem::None).empty());
}

}  // namespace
}  // namespace mzrw::search
