#include "search/search_inputs.h"

namespace mzrw::search {

namespace {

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
  if (request.keyword2.empty()) return SearchInputProblem::None;
  for (const bool set : positionFlags(positions)) {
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

}  // namespace mzrw::search
