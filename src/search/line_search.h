// The part of a run that differs between KWIC and KWOC: what a file writes
// when it opens and what a line in slot 5 of the window writes. The engine
// hands each thread its own LineSearch, so an implementation keeps its work
// buffers and matcher state without locks.
#pragma once

#include <cstdint>
#include <string>

#include "search/line_kind.h"
#include "search/line_window.h"

namespace mzrw::search {

struct TargetFile {
  std::string path;  // as opened (DOS form)
  std::string tag;   // shown in separators, prefixes and counts
  std::int32_t hits = 0;
  bool separatorPending = false;
  // A walked entry that is no regular file: failing to open it is no news.
  bool quietIfUnopened = false;
};

// Where a LineSearch writes: straight to the result, or into a file's
// captured output for an ordered merge.
class LineOutput {
 public:
  virtual ~LineOutput() = default;
  // May change `line` (a reused buffer stays the only allocation).
  virtual void add(std::string& line, LineKind kind) = 0;

  // A line built in place: append its bytes to what begin() gives (and
  // nothing else), then end() it. An output that stores lines back to back
  // gives its own storage, so the line is written once.
  virtual std::string& begin() {
    building_.clear();
    return building_;
  }
  virtual void end(LineKind kind) { add(building_, kind); }

 private:
  std::string building_;
};

class LineSearch {
 public:
  virtual ~LineSearch() = default;
  // After a target has opened, before its first line.
  virtual void fileOpened(TargetFile& file, LineOutput& out) = 0;
  // Slot 5 holds line `lineNumber` of the file.
  virtual void searchLine(TargetFile& file, const LineWindow& window,
                          std::uint32_t lineNumber, LineOutput& out) = 0;
};

}  // namespace mzrw::search
