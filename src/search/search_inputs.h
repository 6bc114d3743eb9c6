// What the search dialogs refuse on OK before anything is stored, and the
// texts they show for it (UTF-8).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "search/keyword_pattern.h"
#include "search/search_options.h"
#include "search/search_request.h"

namespace mzrw::search {

enum class SearchInputProblem {
  None,
  NoKeyword,              // keyword 1 is empty
  NoTargetFile,           // neither a file name nor a response file
  NoTargetOrResponseFile, // the same, in the KWOC dialog's words
  NoKeyword2Position,     // keyword 2 given, no word position checked
};

// A keyword made only of blanks counts as a keyword; whether directories or
// files exist is the run's business.
SearchInputProblem checkKwicInputs(const SearchRequest& request);
SearchInputProblem checkKwocInputs(const SearchRequest& request);
// The word list needs files only: a file name or a response file.
SearchInputProblem checkWordListInputs(const SearchRequest& request);
SearchInputProblem checkPositionalInputs(const SearchRequest& request,
                                         const PositionedKwicOptions& positions);

std::string_view searchInputMessage(SearchInputProblem problem);

// The first keyword pattern of `request` that does not compile, with the
// keywords taken as words or groups (each member a pattern) as the search
// will take them. Nothing when neither keyword is a pattern.
std::optional<KeywordPatternFault> checkKeywordPatterns(const SearchRequest& request,
                                                        bool keyword1Group, bool keyword2Group,
                                                        const SearchOptions& options,
                                                        const settings::Profile& profile);

// What a search dialog shows for it (UTF-8): which keyword, where, and
// Oniguruma's own words.
std::string patternFaultMessage(const KeywordPatternFault& fault);

}  // namespace mzrw::search
