/*
 * Settles linked check boxes in place after a click: the caller has already toggled the clicked
 * box, and the others are made to agree with it.
 */
#include "search/choice_boxes.h"

#include <cassert>

namespace mzrw::search {

void applyChoiceClick(std::span<int> boxes, std::size_t clicked, std::size_t fallback) {
  assert(clicked < boxes.size() && fallback < boxes.size());
  if (boxes[clicked] == 1) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (i != clicked) boxes[i] = 0;
    }
    return;
  }
  // Reached when the click unchecked a box: an AND/NOT pair at {0, 1} arrives as {0, 0} and, with
  // fallback 0, becomes {1, 0}.
  for (const int box : boxes) {
    if (box == 1) return;
  }
  boxes[fallback] = 1;
}

void applyBoundaryBoxClick(std::span<int, kBoundaryBoxCount> boxes, std::size_t clicked) {
  assert(clicked < kBoundaryBoxCount);
  const auto anyPosition = [&] {
    return boxes[kBoundaryBoth] == 1 || boxes[kBoundaryFront] == 1 || boxes[kBoundaryBack] == 1;
  };
  const bool position = clicked <= kBoundaryBack;
  if (position && boxes[clicked] == 1) {
    for (std::size_t i = kBoundaryBoth; i <= kBoundaryBack; ++i) {
      if (i != clicked) boxes[i] = 0;
    }
    boxes[kBoundaryAlnum] = 1;
  }
  if ((clicked == kBoundaryHyph || clicked == kBoundaryApo) && boxes[clicked] == 1)
    boxes[kBoundaryAlnum] = 1;
  if (clicked == kBoundaryAlnum && anyPosition()) boxes[kBoundaryAlnum] = 1;
  // Must come last: a hyphen box checked without a position has just checked the first delimiter,
  // and this clears both again.
  if (!anyPosition()) boxes[kBoundaryAlnum] = boxes[kBoundaryHyph] = boxes[kBoundaryApo] = 0;
}

}  // namespace mzrw::search
