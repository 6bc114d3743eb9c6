// Where a run hands its output lines: the result document implements it.
#pragma once

#include <cstdint>
#include <string>

namespace mzrw::search {

class SearchSink {
 public:
  virtual ~SearchSink() = default;
  // The most lines the search result may hold; set at the start of every run.
  virtual void setLineCap(std::uint32_t cap) = 0;
  // Takes a line without line end. Returns false when the line cap refuses
  // it or memory runs out; the run then stops as a stop request does.
  virtual bool AddSearchLine(std::string& line) = 0;
  // True once a line was refused because memory ran out, not for the cap.
  virtual bool outOfMemory() const { return false; }
};

}  // namespace mzrw::search
