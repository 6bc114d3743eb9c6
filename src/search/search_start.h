// What a search is started with, from the request as its dialog leaves it:
// both front ends build the keyword lists and the KWIC run's input the same
// way.
#pragma once

#include <string>
#include <vector>

#include "search/kwic_run.h"

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

struct SearchRequest;

// Keyword 1 and 2 as words or as groups (an empty keyword 2 gives an empty
// list); keyword 2 reversed when `reverseKeyword2`.
void buildKeywordLists(const SearchRequest& request, const settings::Profile& profile,
                       bool keyword1Group, bool keyword2Group, bool reverseKeyword2,
                       std::vector<std::string>& keyword1List,
                       std::vector<std::string>& keyword2List);

// Targets from the request's derived paths, keyword 1 and 2 as typed, the
// keyword lists (keyword 2 reversed when a range search looks for it before
// keyword 1), and the options. The caller sets the positions of a
// positional search.
KwicRunInput makeKwicRunInput(const SearchRequest& request,
                              const SearchOptions& options,
                              const settings::Profile& profile,
                              bool keyword1Group, bool keyword2Group,
                              bool positional);

}  // namespace mzrw::search
