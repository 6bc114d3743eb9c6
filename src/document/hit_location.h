// Which file and line a concordance line came from, read back from the
// shown text itself (separator lines and line prefixes), for starting the
// editor at a hit.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "document/line_span.h"
#include "platform/command_template.h"

namespace mzrw::platform {
class DriveTable;
}

namespace mzrw::document {

struct HitLocation {
  std::string tag;         // CP932, as shown: a DOS path or a file name
  std::string lineNumber;  // decimal digits only; "1" when the line shows none
};

// Line `index` of `lines` (stored lines ending in CR LF; an index past the
// end stands for an empty line below the last) under the tag of the last
// separator above it; the line's own prefix is read by `prefixFormat`.
// nullopt when no file name can be found.
std::optional<HitLocation> locateHit(LineSpan lines,
                                     std::size_t index, int prefixFormat);
// The same for one stored line with no separator above it.
std::optional<HitLocation> locateHit(std::string_view storedLine, int prefixFormat);

// The file to open for a tag: a whole DOS path ("C:\...") mapped through
// the drive table to its native file (UTF-8), else the tag itself in UTF-8.
std::string hitFile(const platform::DriveTable& drives, std::string_view tag);

// The editor's arguments: `cmdLine` split as a command line, then the first
// %f (else %F) replaced by `file` and the first %r (else %R) by the line
// number inside the arguments; no arguments at all give the file alone. A
// relative `file` is passed as "./file", so that it never begins with "-"
// or "+".
platform::SplitCommandLine editorArguments(std::string_view cmdLine,
                                           std::string_view file,
                                           const HitLocation& hit);

}  // namespace mzrw::document
