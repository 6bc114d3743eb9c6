// `mzrw --help` and `mzrw --version` answer on standard output without
// opening a window, as Linux programs do (help2man makes the man page so).
#pragma once

#include <optional>
#include <string>

namespace mzrw::app {

// The text to print when the only argument is --help or --version.
std::optional<std::string> standaloneAnswer(int argc, const char* const* argv);

}  // namespace mzrw::app
