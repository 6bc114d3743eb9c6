// A run of characters that every match of a keyword pattern contains, so
// that the fast engine's candidate scan can look for it in the raw text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace mzrw::search {

// The longest such run that holds no byte that cleaning a line can add or
// take away (white space, control bytes, "/"); empty when the pattern has
// none that can be told for sure: an alternation at the top, an inline
// option, an escape with an argument. "言[葉語]" gives "言", "colou?r"
// gives "colo", "(a|b)cd+" gives "c".
std::string requiredLiteral(std::string_view pattern);

// What the candidate scan looks for: the words themselves, or for patterns
// the literal of each (an empty one makes the run read every line).
std::vector<std::string> candidateWords(const std::vector<std::string>& keyword1,
                                        bool patterns);

}  // namespace mzrw::search
