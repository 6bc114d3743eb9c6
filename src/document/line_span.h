// A borrowed sequence of lines for the routines that read a set: a result
// set itself, or lines held as strings (tables, tests). It copies nothing;
// what it borrows must outlive it.
#pragma once

#include <cassert>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/ex_string_list.h"
#include "document/line_iterator.h"

namespace mzrw::document {

class LineSpan {
 public:
  using const_iterator = LineIterator<LineSpan>;

  LineSpan() = default;
  LineSpan(const CExStringList& list)  // NOLINT(google-explicit-constructor)
      : list_(&list), count_(list.size()) {}
  LineSpan(std::span<const std::string> lines)  // NOLINT(google-explicit-constructor)
      : strings_(lines.data()), count_(lines.size()) {}
  LineSpan(const std::vector<std::string>& lines)  // NOLINT(google-explicit-constructor)
      : strings_(lines.data()), count_(lines.size()) {}

  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  std::string_view line(std::size_t i) const {
    assert(i < count_);
    return list_ != nullptr ? list_->line(i) : std::string_view(strings_[i]);
  }
  std::string_view operator[](std::size_t i) const { return line(i); }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, count_}; }

 private:
  const CExStringList* list_ = nullptr;
  const std::string* strings_ = nullptr;
  std::size_t count_ = 0;
};

}  // namespace mzrw::document
