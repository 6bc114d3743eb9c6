// Rows of the sets that are no concordance: the collocation count (word,
// count, percent), the spreadsheet rows (file, line and the eleven words
// around keyword 1) and a statistics table with a header line (its own
// columns).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "cli/row_fields.h"
#include "cli/rows.h"
#include "document/word_reading.h"

namespace mzrw::document {
class CExStringList;
}

namespace mzrw::cli {

class LineOrigins;

// The lines of a collocation report: a word line per word, then the rule
// and the token and type totals, which go to the summary.
class CollocationRows {
 public:
  CollocationRows(OutputFormat format, const document::CExStringList& report);
  void header(std::string& out) const { fields_.header(out); }
  void line(std::string& out, std::size_t index);
  const RowSummary& summary() const { return summary_; }

 private:
  const document::CExStringList& report_;
  FieldRows fields_;
  std::size_t wordLines_;
  RowSummary summary_;
  std::vector<std::string> values_;
};

// One row per concordance line of the set converted, with the words the
// conversion found; the file and line as the concordance rows give them.
class SpreadsheetRows {
 public:
  SpreadsheetRows(OutputFormat format, const document::CExStringList& source,
                  const LineOrigins& origins, int kw1Column, int prefixFormat,
                  document::WordReading reading);
  void header(std::string& out) const { fields_.header(out); }
  // Safe on several copies at once.
  void line(std::string& out, std::size_t index);
  const RowSummary& summary() const { return summary_; }
  // For RowBatches.
  SpreadsheetRows forPart() const {
    SpreadsheetRows part = *this;
    part.summary_ = {};
    return part;
  }
  void passOver(std::size_t /*index*/) {}  // a row carries nothing to the next
  void addCounts(const SpreadsheetRows& part) { summary_.rows += part.summary_.rows; }

 private:
  const document::CExStringList& source_;
  const LineOrigins& origins_;
  int kw1Column_;
  int prefixFormat_;
  document::WordReading reading_;
  FieldRows fields_;
  RowSummary summary_;
  std::vector<std::string> values_;
};

// A tab-separated table (CP932, CR LF) whose first line names the columns:
// the column "word" is text, the others numbers.
class TableRows {
 public:
  TableRows(OutputFormat format, const std::vector<std::string>& table);
  void header(std::string& out) const { fields_.header(out); }
  // Line `index` of the table; the header line gives no row.
  void line(std::string& out, std::size_t index);
  const RowSummary& summary() const { return summary_; }

 private:
  const std::vector<std::string>& table_;
  FieldRows fields_;
  RowSummary summary_;
  std::vector<std::string> values_;
};

}  // namespace mzrw::cli
