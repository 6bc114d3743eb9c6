/*
 * Keeps the target and kind of each search result line in little space, as long as lines are noted
 * in order from 0. note stores a path only where it changes and a kind only where it is no hit;
 * kindOf and pathOf find them again by binary search. After a gap the count stays at SIZE_MAX, so
 * cover refuses the marks until clear.
 */
#include "document/search_line_marks.h"

#include <algorithm>
#include <cstdint>
#include <iterator>

namespace mzrw::document {

void SearchLineMarks::note(std::size_t index, search::LineKind kind,
                           std::string_view path) {
  // Lines arrive in order; a gap (a line stored past the search) ends what
  // the marks can say.
  if (index != noted_) {
    noted_ = SIZE_MAX;
    return;
  }
  ++noted_;
  if (runs_.empty() || paths_[runs_.back().second] != path) {
    paths_.emplace_back(path);
    runs_.emplace_back(index, static_cast<std::uint32_t>(paths_.size() - 1));
  }
  if (kind != search::LineKind::Hit) kinds_.emplace_back(index, kind);
}

void SearchLineMarks::clear() {
  noted_ = 0;
  paths_.clear();
  paths_.shrink_to_fit();
  runs_.clear();
  runs_.shrink_to_fit();
  kinds_.clear();
  kinds_.shrink_to_fit();
}

search::LineKind SearchLineMarks::kindOf(std::size_t index) const {
  const auto it = std::lower_bound(
      kinds_.begin(), kinds_.end(), index,
      [](const auto& entry, std::size_t i) { return entry.first < i; });
  return it != kinds_.end() && it->first == index ? it->second : search::LineKind::Hit;
}

std::string_view SearchLineMarks::pathOf(std::size_t index) const {
  const auto it = std::upper_bound(
      runs_.begin(), runs_.end(), index,
      [](std::size_t i, const auto& run) { return i < run.first; });
  if (it == runs_.begin()) return {};
  return paths_[std::prev(it)->second];
}

}  // namespace mzrw::document
