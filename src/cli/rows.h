// Concordance lines as rows for programs (tsv, csv, jsonl), and keyword 1
// coloured in the text format: each line split at keyword 1 into the file,
// the line number and the three parts of the text.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "document/concordance_sort.h"

namespace mzrw::platform {
class DriveTable;
}

namespace mzrw::cli {

// What the lines of the shown set need to be split.
struct RowLayout {
  int prefixFormat = 0;
  int kw1Column = 0;  // 0: the set has no keyword-1 column (KWOC)
  std::vector<std::string> keyword1Words;  // CP932
  // A sorted set: the sort's reading of the lines, for the field sort_key.
  std::optional<document::SortParams> sort;
};

// One hit, every field UTF-8.
struct HitRow {
  std::string file;  // native path when the tag is a whole DOS path
  std::string line;  // decimal digits, empty when the line shows none
  std::string left;
  std::string keyword;
  std::string right;
  std::string sortKey;  // the word the sort ordered the line by
};

// Writes the lines of one set in `format`: a header first (tsv, csv), one
// row per line that is no separator, the file taken from the separator above.
class RowWriter {
 public:
  RowWriter(OutputFormat format, RowLayout layout, const platform::DriveTable& drives,
            bool color);

  void header(std::string& out) const;
  // `stored`: a stored line (CP932, CR LF or not).
  void line(std::string& out, std::string_view stored);

  // The row of a stored line, the file as the last separator named it.
  HitRow split(std::string_view stored) const;

 private:
  OutputFormat format_;
  RowLayout layout_;
  const platform::DriveTable& drives_;
  bool color_;
  std::string file_;
};

}  // namespace mzrw::cli
