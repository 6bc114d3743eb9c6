// What the search told of the lines of the search result as it wrote them:
// the target each came from and which lines are no hit. The lines alone
// lose this: a KWOC context line reads like a matching one, a tag masks the
// control bytes of a name, and a set without separators names no file. A
// work file does not keep it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/line_kind.h"

namespace mzrw::document {

class SearchLineMarks {
 public:
  // Line `index` was just stored, from the target at `path` (DOS form).
  void note(std::size_t index, search::LineKind kind, std::string_view path);
  void clear();
  // The marks say nothing until the next clear (memory ran out for them).
  void forget() {
    clear();
    noted_ = SIZE_MAX;
  }

  // The marks hold for a set of `lineCount` lines only when every one of
  // its lines was noted.
  bool cover(std::size_t lineCount) const {
    return lineCount != 0 && noted_ == lineCount;
  }
  search::LineKind kindOf(std::size_t index) const;
  // The DOS path of the target line `index` came from; empty for the total.
  std::string_view pathOf(std::size_t index) const;

 private:
  std::size_t noted_ = 0;
  std::vector<std::string> paths_;
  // (first line, index into paths_), ascending: a run per target.
  std::vector<std::pair<std::size_t, std::uint32_t>> runs_;
  // Lines that are no hit, ascending: KWIC sets hold few.
  std::vector<std::pair<std::size_t, search::LineKind>> kinds_;
};

}  // namespace mzrw::document
