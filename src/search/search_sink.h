// Where a run hands its output lines: the result document implements it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "search/line_kind.h"

namespace mzrw::search {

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
};

}  // namespace mzrw::search
