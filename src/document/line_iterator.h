// Random access by index over anything that hands out its lines as views
// through line(i).
#pragma once

#include <compare>
#include <cstddef>
#include <iterator>
#include <string_view>

namespace mzrw::document {

// Walks a container by index, asking it for a line through line(i) at each dereference, so it fits
// any class with such a const method. Only a pointer and an index are held: the container object,
// such as the LineSpan whose begin() made the iterator, must outlive it. Dereferencing gives a
// string_view by value, not a reference to a stored element, which is why there is no pointer
// type.
template <typename Lines>
class LineIterator {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using iterator_concept = std::random_access_iterator_tag;
  using value_type = std::string_view;
  using difference_type = std::ptrdiff_t;
  using reference = std::string_view;
  using pointer = void;

  LineIterator() = default;
  LineIterator(const Lines* lines, std::size_t index) : lines_(lines), index_(index) {}

  std::string_view operator*() const { return lines_->line(index_); }
  std::string_view operator[](difference_type n) const { return *(*this + n); }
  LineIterator& operator++() {
    ++index_;
    return *this;
  }
  LineIterator operator++(int) {
    LineIterator old = *this;
    ++index_;
    return old;
  }
  LineIterator& operator--() {
    --index_;
    return *this;
  }
  LineIterator operator--(int) {
    LineIterator old = *this;
    --index_;
    return old;
  }
  LineIterator& operator+=(difference_type n) {
    // Added as a signed number so that a negative n steps back: index 5 with n = -2 gives 3.
    index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
    return *this;
  }
  LineIterator& operator-=(difference_type n) { return *this += -n; }
  friend LineIterator operator+(LineIterator it, difference_type n) { return it += n; }
  friend LineIterator operator+(difference_type n, LineIterator it) { return it += n; }
  friend LineIterator operator-(LineIterator it, difference_type n) { return it -= n; }
  friend difference_type operator-(const LineIterator& a, const LineIterator& b) {
    // Each index is converted first, so 2 minus 5 gives -3 instead of wrapping round.
    return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
  }
  friend bool operator==(const LineIterator& a, const LineIterator& b) {
    // The container is not compared, so only iterators over the same one can be compared
    // meaningfully.
    return a.index_ == b.index_;
  }
  friend auto operator<=>(const LineIterator& a, const LineIterator& b) {
    return a.index_ <=> b.index_;
  }
  // Position of the line this iterator stands on.
  std::size_t index() const { return index_; }

 private:
  const Lines* lines_ = nullptr;
  std::size_t index_ = 0;
};

}  // namespace mzrw::document
