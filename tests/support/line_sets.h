// Whole result sets as strings and back, for tests that compare a set with
// the lines expected or start from lines written out in the test.
#pragma once

#include <string>
#include <vector>

#include "document/ex_string_list.h"
#include "document/line_span.h"

namespace mzrw::test_support {

inline std::vector<std::string> copyLines(document::LineSpan lines) {
  return {lines.begin(), lines.end()};
}

inline void assignLines(document::CExStringList& list, const std::vector<std::string>& lines) {
  document::CExStringList::Builder built;
  for (const std::string& line : lines) built.append(line);
  list.commit(std::move(built));
}

}  // namespace mzrw::test_support
