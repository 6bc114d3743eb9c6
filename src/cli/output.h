// The lines of a result set as mzrw-cli writes them: the stored CP932 bytes,
// or UTF-8 for a terminal.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace mzrw::document {
class CExStringList;
}

namespace mzrw::cli {

// Writes `head`, then what `append` adds for each index below `count`, then
// what `tail` (may be empty) adds, to standard output, or atomically to
// `path` when it is not empty, in pieces so that a large result is never
// held twice. False with the system's reason in `error` on failure.
bool writeGenerated(const std::string& path, std::string head, std::size_t count,
                    const std::function<void(std::string&, std::size_t)>& append,
                    const std::function<void(std::string&)>& tail, std::string* error);

// Cp932: every stored line as it is (each ends in CR LF). Utf8: each line
// without its line end, converted (U+FFFD for bytes that do not convert),
// followed by LF.
bool writeLines(const std::string& path, const std::vector<std::string>& lines,
                OutputEncoding encoding, std::string* error);
bool writeLines(const std::string& path, const document::CExStringList& lines,
                OutputEncoding encoding, std::string* error);

// Appends one stored line to `out` as writeLines writes it.
void appendOutputLine(std::string& out, std::string_view line, OutputEncoding encoding);

// Hands stored lines (each with its line end) to `flush` in large pieces:
// a run of lines that lie back to back in the set's storage (a file's
// results, as a search keeps them) of 64 KiB or more goes out from there,
// shorter runs (a sorted set's) are gathered first. The lines must stay in
// place until endRun() or finish(). After a failed flush nothing more is
// flushed.
class StoredLineWriter {
 public:
  explicit StoredLineWriter(std::function<bool(std::string_view)> flush);
  bool add(std::string_view line);
  // Takes the lines added so far out of the set's storage (the set may
  // change after), without writing what is gathered.
  bool endRun();
  bool finish();

 private:
  bool put(std::string_view run);

  std::function<bool(std::string_view)> flush_;
  std::string chunk_;
  const char* runStart_ = nullptr;
  std::size_t runSize_ = 0;
  bool failed_ = false;
};

// Writes a whole text to a file descriptor, retrying after interruptions.
bool writeAll(int fd, std::string_view bytes);

}  // namespace mzrw::cli
