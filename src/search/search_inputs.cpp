/*
 * Tests a search request in a fixed order and returns the first problem found, so a dialog has one
 * thing to report at a time. The positional check runs the plain KWIC check first and adds its own
 * test only when that one passes. The checks take their arguments as const and only return a
 * value; separate functions turn that value into text. Patterns are checked apart from the empty
 * fields, because they need the keyword lists built with the help of the profile.
 */
#include "search/search_inputs.h"

#include <vector>

#include "search/search_start.h"

namespace mzrw::search {

namespace {

// The directories are not looked at: a request with a directory but no file name and no response
// file has no target.
bool hasTarget(const SearchRequest& request) {
  return !request.fileName.empty() || !request.responseFile.empty();
}

}  // namespace

SearchInputProblem checkKwicInputs(const SearchRequest& request) {
  if (request.keyword1.empty()) return SearchInputProblem::NoKeyword;
  if (!hasTarget(request)) return SearchInputProblem::NoTargetFile;
  return SearchInputProblem::None;
}

SearchInputProblem checkKwocInputs(const SearchRequest& request) {
  if (request.keyword1.empty()) return SearchInputProblem::NoKeyword;
  if (!hasTarget(request)) return SearchInputProblem::NoTargetOrResponseFile;
  return SearchInputProblem::None;
}

SearchInputProblem checkWordListInputs(const SearchRequest& request) {
  return hasTarget(request) ? SearchInputProblem::None : SearchInputProblem::NoTargetFile;
}

SearchInputProblem checkPositionalInputs(const SearchRequest& request,
                                         const PositionedKwicOptions& positions) {
  const SearchInputProblem problem = checkKwicInputs(request);
  if (problem != SearchInputProblem::None) return problem;
  // Positions belong to keyword 2, so without one it does not matter that none is checked.
  if (request.keyword2.empty()) return SearchInputProblem::None;
  for (const bool set : positionFlags(positions)) {
    // One position is enough. positionFlags sets a flag only at 1, so a stored 2 does not count.
    if (set) return SearchInputProblem::None;
  }
  return SearchInputProblem::NoKeyword2Position;
}

std::string_view searchInputMessage(SearchInputProblem problem) {
  switch (problem) {
    case SearchInputProblem::None: return {};
    case SearchInputProblem::NoKeyword: return "キーワードが指定されてません！";
    case SearchInputProblem::NoTargetFile: return "検索対象ファイルが指定されてません！";
    case SearchInputProblem::NoTargetOrResponseFile:
      return "検索対象ファイルまたはレスポンスファイルが指定されてません！";
    case SearchInputProblem::NoKeyword2Position:
      return "第２キーワードの位置が指定されていません！(-_-ﾒ)";
  }
  return {};
}

std::optional<KeywordPatternFault> checkKeywordPatterns(const SearchRequest& request,
                                                        bool keyword1Group, bool keyword2Group,
                                                        const SearchOptions& options,
                                                        const settings::Profile& profile) {
  // Leaves before any list is built, so a search with plain keywords does no group work here.
  if (options.regex.Keyword1 != 1 && options.regex.Keyword2 != 1) return std::nullopt;
  std::vector<std::string> keyword1List, keyword2List;
  buildKeywordLists(request, profile, keyword1Group, keyword2Group, false, keyword1List,
                    keyword2List);
  // Each list goes with its own switch, so one keyword can be a pattern while the other is plain
  // text.
  return findPatternFault(keyword1List, options.regex.Keyword1 == 1, keyword2List,
                          options.regex.Keyword2 == 1, options.IgnoreCase == 1);
}

std::string patternFaultMessage(const KeywordPatternFault& fault) {
  // A fault in keyword 2 at character 3 reads "キーワード(2)の正規表現の 3 文字目に誤りがあります。", with the error's
  // message in brackets on a second line.
  return "キーワード(" + std::to_string(fault.keyword) + ")の正規表現の " +
         std::to_string(fault.error.character) + " 文字目に誤りがあります。\n(" +
         fault.error.message + ")";
}

}  // namespace mzrw::search
