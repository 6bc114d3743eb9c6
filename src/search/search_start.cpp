/*
 * Turns the request a search dialog leaves, with the options and the profile, into what a run
 * starts from. makeKwicRunInput copies paths and typed keywords and has buildKeywordLists fill
 * both lists.
 */
#include "search/search_start.h"

#include "search/keyword_lists.h"
#include "search/search_request.h"

namespace mzrw::search {

void buildKeywordLists(const SearchRequest& request, const settings::Profile& profile,
                       bool keyword1Group, bool keyword2Group, bool reverseKeyword2,
                       std::vector<std::string>& keyword1List,
                       std::vector<std::string>& keyword2List) {
  SetSearchKeywords(keyword1List,
                    keyword1Group ? KeywordKind::Keyword1Group : KeywordKind::Keyword1Word,
                    request.keyword1, profile, false);
  SetSearchKeywords(keyword2List,
                    keyword2Group ? KeywordKind::Keyword2Group : KeywordKind::Keyword2Word,
                    request.keyword2, profile, reverseKeyword2);
}

KwicRunInput makeKwicRunInput(const SearchRequest& request,
                              const SearchOptions& options,
                              const settings::Profile& profile,
                              bool keyword1Group, bool keyword2Group,
                              bool positional) {
  KwicRunInput input;
  // Copied as they stand, so request.deriveTargets() must have run first, or the run gets stale or
  // empty paths.
  input.targets.targetSpecification = request.targetSpecification;
  input.targets.responsePath = request.responsePath;
  input.keyword1 = request.keyword1;
  input.keyword2 = request.keyword2;
  // Keyword 2 is reversed only when the search is not positional, Mae is 1 and regex.Keyword2 is
  // not 1; with both at 1 it is passed on unreversed.
  buildKeywordLists(request, profile, keyword1Group, keyword2Group,
                    !positional && options.Mae == 1 && options.regex.Keyword2 != 1,
                    input.keyword1List,
                    input.keyword2List);
  input.options = options;
  input.positionMode = positional;
  return input;
}

}  // namespace mzrw::search
