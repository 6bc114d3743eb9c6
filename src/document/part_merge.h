// The results of one search run in parts (each over a range of the whole
// target list, saved as a work file) merged into the set one run over every
// target gives: the parts' lines in the order given, the per-file count
// lines as they are, the total recomputed and the line cap applied to the
// whole.
#pragma once

#include <cstdint>
#include <string>

#include "document/mzrw_doc.h"

namespace mzrw::document {

struct PartMergeOptions {
  std::uint32_t lineCap = kDefaultLineCap;  // UINT32_MAX: none
  bool count = false;         // Options/Count: a total line at the end
  bool countMatched = false;  // Options/CountMatched: no total line for 0
};

struct PartMergeSummary {
  std::int64_t totalHits = 0;
  bool lineCapReached = false;
  std::size_t parts = 0;
};

class PartMerger {
 public:
  // `into` is cleared; the merged search result grows in it as parts come.
  PartMerger(CMzrwDoc& into, PartMergeOptions options);

  // Takes the search result of `part` (a work file's document). Empty when
  // taken, else why it is no part of the same search (UTF-8), naming the
  // first difference; nothing is taken then.
  std::string add(const std::string& name, const CMzrwDoc& part);

  // Ends the set with the total line where one run writes it, and the
  // search state of the parts.
  PartMergeSummary finish();

 private:
  bool addLine(std::string_view line);

  CMzrwDoc& into_;
  PartMergeOptions options_;
  PartMergeSummary summary_;
  SavedSearchState first_;
  std::string firstName_;
  std::int16_t searchType_ = 0;
  bool cut_ = false;
  int carry_ = 0;  // the suspicious-line count the last part ended with
};

}  // namespace mzrw::document
