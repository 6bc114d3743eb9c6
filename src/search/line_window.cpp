/*
 * Moves one start index round a ring of reserved strings, so a shift copies no text.
 */
#include "search/line_window.h"

namespace mzrw::search {

LineWindow::LineWindow() {
  for (std::string& s : slots_) s.reserve(kSlotCapacity);
}

void LineWindow::shift() {
  head_ = head_ + 1 == kSlots ? 0 : head_ + 1;
  slot(kSlots - 1).clear();
}

void LineWindow::clear() {
  for (std::string& s : slots_) s.clear();
}

}  // namespace mzrw::search
