// Which file each line of the shown set came from and what the line is (a
// hit, a KWOC context line, a separator or a count), as exactly as the
// document can still tell: from what the search noted of its lines, for a
// refined or sorted set through the search result line it copies, else from
// the separators and tags of the lines themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "document/mzrw_doc.h"
#include "search/line_kind.h"

namespace mzrw::platform {
class DriveTable;
}

namespace mzrw::cli {

struct LineOrigin {
  search::LineKind kind = search::LineKind::Hit;
  // False when only the line's form told the kind: a KWOC context line then
  // reads as a hit.
  bool kindNoted = false;
  const std::string* file = nullptr;  // native, UTF-8; null when unknown
};

class LineOrigins {
 public:
  // `standardInput`: the DOS path of standard input's copy, shown as "-".
  LineOrigins(const document::CMzrwDoc& doc, document::ResultKind shown,
              int prefixFormat, const platform::DriveTable& drives,
              std::string standardInput);

  // Line `index` of the shown set.
  LineOrigin at(std::size_t index) const;

 private:
  struct Entry {
    std::int32_t file = -1;
    search::LineKind kind = search::LineKind::Hit;
    bool kindNoted = false;
  };
  std::vector<Entry> fromLines(const document::CExStringList& set);
  std::vector<Entry> fromMarks(const document::CExStringList& set,
                               const document::SearchLineMarks& marks);
  std::int32_t fileIndex(std::string_view dosPath);

  int prefixFormat_;
  const platform::DriveTable& drives_;
  std::string standardInput_;
  std::vector<std::string> files_;
  std::unordered_map<std::string, std::int32_t> fileIndices_;
  std::vector<Entry> entries_;
};

}  // namespace mzrw::cli
