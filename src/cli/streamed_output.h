// The search result written while the search merges it, for a run whose
// output is the search result itself as plain text: the write no longer
// waits for the end of the search.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "cli/arguments.h"
#include "cli/output.h"
#include "platform/atomic_file.h"
#include "search/search_sink.h"

namespace mzrw::document {
class CMzrwDoc;
}

namespace mzrw::cli {

// A sink that hands every call to the document and then writes the lines
// the document took, as writeLines would write them, to standard output or
// to `path`. A run that ends without finish() (memory ran out) writes
// nothing: `path` is opened with the first lines and replaces its target
// only at finish(), and standard output (a regular file) is cut back to
// where it stood. A target written in place (a FIFO, an open descriptor's
// name) gets every line at finish(), as a write after the search would. A
// write that fails stops the writing but not the search; finish() reports
// it.
class StreamedOutput : public search::SearchSink {
 public:
  StreamedOutput(document::CMzrwDoc& doc, std::string path, OutputEncoding encoding);
  ~StreamedOutput() override;
  StreamedOutput(const StreamedOutput&) = delete;
  StreamedOutput& operator=(const StreamedOutput&) = delete;

  void setLineCap(std::uint32_t cap) override;
  bool AddSearchLine(std::string& line) override;
  void noteSearchLine(search::LineKind kind, std::string_view path) override;
  bool outOfMemory() const override;
  std::size_t searchLineRoom() const override;
  std::size_t AddSearchLines(search::SearchLineBatch& batch, std::size_t count,
                             std::string_view path) override;

  // Writes what the search result holds beyond the lines written, then
  // commits. False with the reason in `error` when any write failed.
  bool finish(std::string* error);

 private:
  void writeNewLines();
  bool open();
  bool flush(std::string_view bytes);

  document::CMzrwDoc& doc_;
  std::string path_;
  OutputEncoding encoding_;
  platform::AtomicFileWriter file_;
  StoredLineWriter stored_;  // the stored bytes as they are
  std::string chunk_;        // converted lines
  std::size_t written_ = 0;  // lines of the set in chunk_ or written
  bool opened_ = false;
  bool failed_ = false;
  bool finished_ = false;
  bool heldBack_ = false;      // nothing goes out before finish()
  long long outputStart_ = -1;  // standard output's size or place at the start
  std::string error_;
};

// Whether the run's plain text may go out while the search runs without a
// reader telling the difference: standard output only as a regular file
// (what went out can be taken back), `path` not to a device, and neither
// to the file the messages go to (they come before the lines).
bool outputMayStream(const std::string& path);

}  // namespace mzrw::cli
