// The lines of a result set as mzrw-cli writes them: the stored CP932 bytes,
// or UTF-8 for a terminal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace mzrw::cli {

// Writes the lines to standard output, or atomically to `path` when it is
// not empty, in pieces so that a large result is never held twice. Cp932:
// every stored line as it is (each ends in CR LF). Utf8: each line without
// its line end, converted (U+FFFD for bytes that do not convert), followed by
// LF. False with the system's reason in `error` on failure.
bool writeLines(const std::string& path, const std::vector<std::string>& lines,
                OutputEncoding encoding, std::string* error);

class RowWriter;

// The same, each line written by `rows` (a header first): rows for programs,
// or the text with keyword 1 coloured. UTF-8.
bool writeRows(const std::string& path, const std::vector<std::string>& lines,
               RowWriter& rows, std::string* error);

// Writes a whole text to a file descriptor, retrying after interruptions.
bool writeAll(int fd, std::string_view bytes);

}  // namespace mzrw::cli
