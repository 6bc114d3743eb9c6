// The last eleven processed lines of the file being read: slot 0 is the
// oldest, slot 10 the newest. The buffers are made once and rotated, so
// reading a line never allocates.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string>

namespace mzrw::search {

class LineWindow {
 public:
  static constexpr int kSlots = 11;
  // Room for a piece of 2046 bytes, a line-end marker and spare.
  static constexpr std::size_t kSlotCapacity = 2048;

  LineWindow();

  std::string& slot(int k) {
    assert(k >= 0 && k < kSlots);
    return slots_[index(k)];
  }
  const std::string& slot(int k) const {
    assert(k >= 0 && k < kSlots);
    return slots_[index(k)];
  }

  // Slot k takes slot k + 1's buffer for k = 0..9; slot 10 takes the old
  // slot 0's buffer and becomes empty.
  void shift();

  // Empties every slot (the buffers keep their capacity).
  void clear();

 private:
  // A compare instead of a division: this runs for every slot access of
  // every line near a hit.
  std::size_t index(int k) const {
    const std::size_t i = head_ + static_cast<std::size_t>(k);
    return i >= kSlots ? i - kSlots : i;
  }

  std::array<std::string, kSlots> slots_;
  std::size_t head_ = 0;  // buffer of slot 0
};

}  // namespace mzrw::search
