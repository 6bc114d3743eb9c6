// Small views over a stored result line, shared by the row writers.
#pragma once

#include <cstddef>
#include <string_view>

namespace mzrw::cli {

inline std::string_view withoutLineEnd(std::string_view line) {
  if (line.ends_with("\r\n")) {
    line.remove_suffix(2);
  } else if (line.ends_with('\n')) {
    line.remove_suffix(1);
  }
  return line;
}

// Without the blanks that pad a field on both sides.
inline std::string_view trimmed(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

}  // namespace mzrw::cli
