// Where a run hands its output lines: the result document implements it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "search/line_kind.h"

namespace mzrw::search {

// The lines one target gave, handed over together. Each line sits in one
// buffer followed by "\r\n", back to back, so that a sink can keep the
// buffer instead of copying every line out of it.
class SearchLineBatch {
 public:
  virtual ~SearchLineBatch() = default;
  virtual std::size_t size() const = 0;
  // Line `i` without its line end; no longer valid after takeText.
  virtual std::string_view line(std::size_t i) const = 0;
  virtual LineKind kind(std::size_t i) const = 0;
  // The bytes of lines [0, count), each with its "\r\n", back to back: the
  // buffer itself, so the batch's lines are gone afterwards.
  virtual std::string takeText(std::size_t count) = 0;
};

class SearchSink {
 public:
  virtual ~SearchSink() = default;
  // The most lines the search result may hold; set at the start of every run.
  virtual void setLineCap(std::uint32_t cap) = 0;
  // Takes a line without line end. Returns false when the line cap refuses
  // it or memory runs out; the run then stops as a stop request does.
  virtual bool AddSearchLine(std::string& line) = 0;
  // After each accepted line: what it is, and the target it came from (its
  // DOS path as opened; a tag may show it shortened or masked).
  virtual void noteSearchLine(LineKind /*kind*/, std::string_view /*path*/) {}
  // True once a line was refused because memory ran out, not for the cap.
  virtual bool outOfMemory() const { return false; }
  // How many more lines the cap lets in; SIZE_MAX when the sink does not
  // say (AddSearchLine then tells).
  virtual std::size_t searchLineRoom() const { return SIZE_MAX; }
  // Lines [0, count) of `batch`, from the target at `path`, as AddSearchLine
  // and noteSearchLine would take them one by one; returns how many were
  // taken before one was refused.
  virtual std::size_t AddSearchLines(SearchLineBatch& batch, std::size_t count,
                                     std::string_view path) {
    std::string line;
    for (std::size_t i = 0; i < count; ++i) {
      line.assign(batch.line(i));
      if (!AddSearchLine(line)) return i;
      noteSearchLine(batch.kind(i), path);
    }
    return count;
  }
};

}  // namespace mzrw::search
