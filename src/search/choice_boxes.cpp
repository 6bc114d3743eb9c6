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
  for (const int box : boxes) {
    if (box == 1) return;
  }
  boxes[fallback] = 1;
}

}  // namespace mzrw::search
