// Concordance lines as rows for programs (tsv, csv, jsonl), and keyword 1
// coloured in the text format. A KWIC line is split at keyword 1 into the
// three parts of its text; a KWOC line stays whole, with its role in the
// block of a matching line. Separator and count lines give no row: their
// facts go to the summary.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"
#include "cli/row_fields.h"
#include "document/concordance_sort.h"

namespace mzrw::cli {

class LineOrigins;
struct LineOrigin;

// What the lines of the shown set need to be split.
struct RowLayout {
  int prefixFormat = 0;
  int kw1Column = 0;  // 0: the set has no keyword-1 column (KWOC)
  std::vector<std::string> keyword1Words;  // CP932
  bool keyword1Patterns = false;           // the words are regular expressions
  // A sorted set: the sort's reading of the lines, for the sort key fields.
  std::optional<document::SortParams> sort;
  bool kwoc = false;
};

// One KWIC hit, every field UTF-8.
struct HitRow {
  std::string left;
  std::string keyword;
  std::string right;
  std::vector<std::string> sortKeys;  // the words the sort ordered the line by
};

// What the rows left out, for the jsonl summary object.
struct RowSummary {
  std::size_t rows = 0;
  std::size_t hits = 0;
  // The per-file counts (Options/Count) and the total, as the lines say.
  std::vector<std::pair<std::string, std::string>> fileCounts;  // file, count
  std::optional<std::string> total;
  // A collocation table's token and type totals.
  std::optional<std::string> tokens;
  std::optional<std::string> types;

  // {"summary":{...}} and a line end.
  void append(std::string& out) const;
};

class RowWriter {
 public:
  // `origins` may be null for the text format.
  RowWriter(OutputFormat format, RowLayout layout, const LineOrigins* origins, bool color);

  void header(std::string& out) const;
  // Line `index` of the shown set, `stored` as stored (CP932, CR LF or not).
  void line(std::string& out, std::size_t index, std::string_view stored);
  const RowSummary& summary() const { return summary_; }

  // The three parts of a stored KWIC line, and its sort keys.
  HitRow split(std::string_view stored) const;

 private:
  void textLine(std::string& out, std::string_view stored) const;
  void countLine(std::string_view line, const LineOrigin& origin);

  OutputFormat format_;
  RowLayout layout_;
  const LineOrigins* origins_;
  bool color_;
  std::optional<FieldRows> fields_;
  RowSummary summary_;
  std::vector<std::string> values_;
};

}  // namespace mzrw::cli
