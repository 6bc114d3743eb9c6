// Check boxes of the search dialogs that stand for one choice together: a
// keyword is a word or a group name, keyword 2 must (AND) or must not (NOT)
// occur, a KWOC line takes AND, OR or NOT. One box of each such group is
// always checked.
#pragma once

#include <cstddef>
#include <span>

namespace mzrw::search {

// After a click toggled boxes[clicked] (0 or 1): a box that is now checked
// unchecks the others; when none is left checked, boxes[fallback] is
// checked. For a word/group pair the fallback is the clicked box itself
// (unchecking the checked box leaves it checked); for AND/NOT and
// AND/OR/NOT it is AND.
void applyChoiceClick(std::span<int> boxes, std::size_t clicked, std::size_t fallback);

// A keyword's word-boundary boxes, in this order: the recognition position
// (both ends, front only, back only) and the delimiters (non-alphanumeric,
// except hyphens, except apostrophes). The delimiters only count with a
// position, and then the first of them always does.
enum BoundaryBox : std::size_t { kBoundaryBoth, kBoundaryFront, kBoundaryBack,
                                 kBoundaryAlnum, kBoundaryHyph, kBoundaryApo };
inline constexpr std::size_t kBoundaryBoxCount = 6;
// After a click toggled boxes[clicked]: a position now checked unchecks the
// other two and checks the first delimiter; so does a later delimiter now
// checked; the first delimiter stays checked while a position is; without
// a position no delimiter stays checked.
void applyBoundaryBoxClick(std::span<int, kBoundaryBoxCount> boxes, std::size_t clicked);

}  // namespace mzrw::search
