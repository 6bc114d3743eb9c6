// Where a run hands its output lines: the result document implements it.
#pragma once

#include <string>

namespace mzrw::search {

class SearchSink {
 public:
  virtual ~SearchSink() = default;
  // Takes a line without line end. Returns false when the line cap refuses
  // it; the run then stops as a stop request does.
  virtual bool AddSearchLine(std::string& line) = 0;
};

}  // namespace mzrw::search
