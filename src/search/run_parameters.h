// The values a KWIC run derives from the options, the keywords as typed and
// the target list before it reads the first line: boundary and range modes,
// the prefix format and the widths that place keyword 1 in its column.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "search/matcher.h"
#include "search/search_options.h"

namespace mzrw::search {

struct RangeMode {
  RangeDirection direction = RangeDirection::None;
  bool sentence = false;  // the range ends at the sentence boundary
  bool notFlag = false;   // only inverts the outcome of the keyword-2 test
};

struct RunParameters {
  // 0 none, 1 both ends, 2 front only, 3 back only; + 10 when an apostrophe
  // after the word does not end it, + 20 likewise for a hyphen.
  int kw1BoundaryMode = 0;
  int kw2BoundaryMode = 0;
  RangeMode range;
  // 0 line number, 1 nothing, 10 tag and line number, 11 tag only,
  // 20 compiler-compatible tag form.
  int prefixFormat = 0;
  int tagWidth = 0;
  int numberWidth = 0;
  int outputWidth = 0;
  int textWidth = 0;
  int ignoredColumns = 0;
  int offset = 0;
  int kw1Column = 1;  // 1-based column of keyword 1 in the text part
  int kw1Length = 0;  // bytes of keyword 1 as typed (a group: its name)
  int kw2Length = 0;
  // Keyword 2 as typed, reversed when it is searched before keyword 1.
  std::string keyword2;
};

// The number at the start of `text` after optional white space and sign, as
// a 16-bit value; 0 when the text does not begin with a number.
int leadingNumber16(std::string_view text);

// The part of a DOS path after its last backslash (or the drive colon, the
// second character), found by a character walk so that a second byte 0x5C
// does not split a name.
std::string_view fileNamePart(std::string_view path);

// The word-recognition mode of a keyword from its five check boxes: later
// choices of the position win; the apostrophe and hyphen exceptions add 10
// and 20.
int boundaryMode(int both, int front, int back, int apostrophe, int hyphen);

// Widths and columns are computed in 16-bit signed arithmetic.
RunParameters deriveRunParameters(const SearchOptions& options,
                                  std::string_view keyword1,
                                  std::string_view keyword2,
                                  const std::vector<std::string>& targetPaths);

}  // namespace mzrw::search
