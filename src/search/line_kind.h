// What a line a search writes is, for the result set's reader: the lines
// alone cannot always tell (a KWOC context line looks like a matching one).
#pragma once

namespace mzrw::search {

enum class LineKind {
  Separator,
  Hit,     // a KWIC line or a KWOC matching line: the file's hit count
  Before,  // a KWOC line before the matching one
  After,   // a KWOC line after the matching one
  Count,   // a per-file count or the total
};

}  // namespace mzrw::search
