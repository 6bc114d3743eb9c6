// The layout of result lines: the prefix of tag and line number, the
// separator, count and total lines, and reading file and line number back.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mzrw::search {

inline constexpr std::string_view kSeparatorStart = "-----[ ";
inline constexpr std::string_view kSeparatorEnd = " ]-----";
inline constexpr std::string_view kPrefixMarker = " | ";

// Appends the prefix of `prefixFormat` (0, 1, 10, 11 or 20) for `tag` and
// `lineNumber`, the tag right-aligned so that the widest tag of the run
// fills its field exactly.
void appendPrefix(std::string& out, int prefixFormat, int tagWidth,
                  std::string_view tag, std::int32_t lineNumber);

std::string separatorLine(std::string_view tag);
std::string fileCountLine(std::string_view tag, std::int32_t count);
std::string totalLine(std::int32_t total);

// Reading lines back. A separator line begins with kSeparatorStart.
bool isSeparatorLine(std::string_view line);
// The tag of a separator line (line end, if any, ignored).
std::string_view separatorTag(std::string_view line);

struct LinePrefix {
  std::string_view prefix;  // before the first " | "; empty in format 1
  std::string_view text;    // after it (the whole line in format 1)
};
// Splits at the first " | " for formats 0, 10, 11 and 20; format 1 has none.
// Without a marker the whole line is text.
LinePrefix splitPrefix(std::string_view line, int prefixFormat);

// The line number of formats 0, 10 and 20, or nullopt.
std::optional<std::int32_t> prefixLineNumber(std::string_view prefix,
                                             int prefixFormat);
// The tag of formats 10, 11 and 20 without its leading blanks, or nullopt.
std::optional<std::string_view> prefixTag(std::string_view prefix,
                                          int prefixFormat);

}  // namespace mzrw::search
