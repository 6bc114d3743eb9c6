// Frequency tables of the words at a chosen place relative to keyword 1.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "document/line_span.h"
#include "document/word_reading.h"

namespace mzrw::settings {
class Profile;
}
namespace mzrw::search {
class RunControl;
}

namespace mzrw::document {

class CExStringList;
class CMzrwDoc;

// Section Colloq of the settings file.
struct CollocationOptions {
  int mode = 1;  // -5..-1 words before keyword 1, 0 its word, 1..5 after it
  bool sentenceFinal = false;
  bool freqOrder = false;
  bool percent = false;
  bool european = false;
  text::WordModel words;  // section Options
};

CollocationOptions readCollocationOptions(const settings::Profile& profile);
void writeCollocationOptions(settings::Profile& profile,
                             const CollocationOptions& options);

struct CollocationParams {
  bool european = false;
  int mode = 1;
  bool sentenceFinal = false;
  std::size_t kw1Offset = 0;  // byte offset of keyword 1 in the text part
  int prefixFormat = 0;       // how the lines were written
  bool freqOrder = false;
  bool percent = false;
  WordReading words;
};

// The report lines (each ending in CR LF): one line per distinct word in
// word order, or by count when freqOrder is set, then the rule and the token
// and type totals. Without the European option words differing only in ASCII
// case are one word, printed as first met. The pump runs once per line read
// and once per report line.
std::vector<std::string> CountCollocations(LineSpan source,
                                           const CollocationParams& params,
                                           search::RunControl* control = nullptr);

CollocationParams makeCollocationParams(const CollocationOptions& options,
                                        std::size_t kw1Offset,
                                        int prefixFormat);

// The document's count: the report of the set shown now replaces the Colloq
// set. Showing it is the caller's step. When memory runs out std::bad_alloc
// leaves the old Colloq set.
void CountCollocations(CMzrwDoc& doc, const CollocationParams& params,
                       search::RunControl* control = nullptr);

// Stable reordering by the first `width` bytes, where every byte that is not
// an ASCII digit (also past the end of a line) ranks below "0": for
// right-aligned counts this is ascending count order, equal counts keeping
// their order. `descending` then reverses the whole list, so equal counts
// come out in reverse of their former order. The pump runs once per line and
// position.
void SortByCount(std::vector<std::string>& lines, std::size_t width = 10,
                 bool descending = true, search::RunControl* control = nullptr);
void SortByCount(CExStringList& list, std::size_t width = 10,
                 bool descending = true, search::RunControl* control = nullptr);

}  // namespace mzrw::document
