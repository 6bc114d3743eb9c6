// One target file searched on its own into a captured result, so that files
// can be searched on several threads and merged in file order. Lines that
// cannot hold a hit are counted without being read (see CandidateScanner);
// the lines around a possible hit pass through the line reader and the
// window exactly as in the line-by-line engine.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_reader.h"
#include "search/candidate_scan.h"
#include "search/line_reader.h"
#include "search/line_search.h"
#include "search/line_window.h"
#include "search/run_control.h"

namespace mzrw::search {

struct FileEntry {
  std::uint32_t line;  // number of the line in slot 5 when written; 0: open
  LineKind kind;
  std::size_t offset;  // in FileResult::text
  std::size_t length;
};

// What a file gives when searched with the suspicious-line counter at 0.
// The merge settles the counter: a file begun with counter c is abandoned
// at its (11 - c)-th one-byte read, which drops every entry from the lines
// that read would no longer have let reach slot 5.
struct FileResult {
  bool opened = false;
  std::string openError;   // the system's reason when it did not open
  bool stopped = false;    // the run control asked to stop during the file
  bool truncated = false;  // more lines than the line cap: the rest unread
  std::string tag;         // after the lines (KWOC separators change it)
  std::string text;        // the lines back to back, each followed by "\r\n"
  std::vector<FileEntry> entries;
  std::vector<std::uint32_t> suspicious;  // line numbers of one-byte reads
  std::string readError;
  std::uint64_t bytes = 0;  // read from the file
  platform::ReadEncoding encoding;

  std::string_view line(const FileEntry& e) const {
    return std::string_view(text).substr(e.offset, e.length);
  }
  void clear();
  // What the result holds in memory.
  std::uint64_t heldBytes() const {
    return text.size() + entries.size() * sizeof(FileEntry) + tag.size();
  }
  // Gives the buffers back when a big file made them grow, so that a slot
  // kept for reuse holds little between files.
  void shrinkIfLarge();
};

struct FileTask {
  std::string path;        // DOS form, as the run uses it
  std::string tag;
  std::string nativePath;  // where it opens; empty when it did not resolve
  std::string openError;   // why it did not resolve
  bool quietIfUnopened = false;
};

// One per thread: its own window, reader, file buffer and line search.
class FileSearcher {
 public:
  // `scanner` empty: every line is read and searched. `lineCap`: a file
  // that has written more lines than this stops early (the merge never
  // takes more).
  FileSearcher(const LineReaderOptions& options,
               std::optional<CandidateScanner> scanner,
               std::unique_ptr<LineSearch> search, RunControl& control,
               std::uint32_t lineCap,
               text::InputEncodingChoice inputEncoding = text::InputEncodingChoice::Auto);

  void search(const FileTask& task, FileResult& result);

 private:
  void skipAhead();
  bool holdsAnchor(std::uint64_t pieceAt);

  LineWindow window_;
  LineReader reader_;
  platform::TextReader file_;
  std::optional<CandidateScanner> scanner_;
  std::unique_ptr<LineSearch> search_;
  std::uint32_t lineCap_;
  std::deque<std::uint32_t> pending_;  // lines with an anchor, not yet searched
  // Stream offset of a candidate too near to skip towards (see skipAhead).
  std::uint64_t noSkipBefore_ = 0;
};

}  // namespace mzrw::search
