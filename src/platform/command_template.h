// Command lines of programs the user registers (the editor, external
// programs) are templates, not shell text: they are split into arguments
// first, with the quoting rules of a POSIX shell, and macros are replaced
// inside the arguments afterwards. A file name that holds blanks, quotes,
// ";", "$(...)" or a leading "-" so stays one argument and runs nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mzrw::platform {

struct SplitCommandLine {
  std::optional<std::vector<std::string>> arguments;  // nullopt: refused
  std::string error;                                  // UTF-8, when refused
};

// Blanks and tabs separate arguments; '...' keeps everything as it is;
// "..." keeps everything but \" \\ \$ \` and a backslash before a line
// break; a backslash outside quotes keeps the next byte. Nothing is
// expanded: no variables, no globs, no command substitution. An unbalanced
// quote or a trailing backslash is refused.
SplitCommandLine splitCommandLine(std::string_view line);

// Replaces the first occurrence of `lower` in any argument, or when there is
// none the first of `upper`, by `value`; later occurrences stay as they
// are. Returns whether one was replaced.
bool replaceFirstMacro(std::vector<std::string>& arguments, std::string_view lower,
                       std::string_view upper, std::string_view value);

}  // namespace mzrw::platform
