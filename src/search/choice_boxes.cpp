#include "search/choice_boxes.h"

#include <cassert>

namespace mzrw::search {

void applyChoiceClick(std::initializer_list<int*> boxes, std::size_t clicked,
                      std::size_t fallback) {
  assert(clicked < boxes.size() && fallback < boxes.size());
  int* const* box = boxes.begin();
  if (*box[clicked] == 1) {
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (i != clicked) *box[i] = 0;
    }
    return;
  }
  for (int* other : boxes) {
    if (*other == 1) return;
  }
  *box[fallback] = 1;
}

}  // namespace mzrw::search
