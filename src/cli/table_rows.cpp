/*
 * Turns stored result lines into output rows: each class takes a line by its index, cuts it into
 * UTF-8 values in the order of the columns it gave its FieldRows, and lets that write the row. The
 * columns are fixed at construction, so header() needs no line() before it. Lines that carry no
 * data give no row and leave summary_.rows as it is. The report, source, origins and table are
 * held by reference and have to outlive the row objects, while values_ is refilled for each row.
 */
#include "cli/table_rows.h"

#include <cstdio>
#include <cstdlib>

#include "cli/line_origins.h"
#include "cli/line_text.h"
#include "document/ex_string_list.h"
#include "document/spreadsheet.h"
#include "search/concordance_line.h"
#include "text/codepage.h"

namespace mzrw::cli {
namespace {

// The rule and the two totals end every collocation report.
constexpr std::size_t kReportFooterLines = 3;
constexpr std::size_t kCountWidth = 10;

// The count of a total line "%10ld : ...".
std::string leadingCount(std::string_view line) {
  return std::string(trimmed(line.substr(0, std::min(line.size(), kCountWidth))));
}

// A line with n tabs gives n + 1 fields, empty ones included, so that values stay under their
// columns: "a", two tabs and "b" give "a", "" and "b".
std::vector<std::string> splitTabs(std::string_view line) {
  std::vector<std::string> fields;
  for (;;) {
    const std::size_t tab = line.find('\t');
    fields.emplace_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// The columns run file, line, l5 to l1, k, r1 to r5; SpreadsheetRows::line has to push its values
// in this order.
std::vector<Field> spreadsheetFields() {
  std::vector<Field> fields{{"file", FieldType::OptionalText}, {"line", FieldType::Number}};
  for (int p = -5; p <= 5; ++p)
    fields.push_back({p < 0 ? "l" + std::to_string(-p) : p == 0 ? "k" : "r" + std::to_string(p)});
  return fields;
}

std::vector<Field> tableFields(const std::vector<std::string>& table) {
  std::vector<Field> fields;
  if (table.empty()) return fields;
  for (std::string& name : splitTabs(withoutLineEnd(table.front()))) {
    // The type is settled first, because the next line moves the name away.
    const FieldType type = name == "word" ? FieldType::Text : FieldType::Number;
    fields.push_back({std::move(name), type});
  }
  return fields;
}

}  // namespace

CollocationRows::CollocationRows(OutputFormat format, const document::CExStringList& report)
    : report_(report),
      fields_(format, {{"word"}, {"count", FieldType::Number}, {"percent", FieldType::Number}}),
      wordLines_(report.GetCount() >= kReportFooterLines
                     ? report.GetCount() - kReportFooterLines
                     : 0) {
  if (report.GetCount() >= kReportFooterLines) {
    summary_.tokens = leadingCount(report.at(wordLines_ + 1));
    summary_.types = leadingCount(report.at(wordLines_ + 2));
  }
}

// "%10ld : WORD", or with the share "%10ld(%6.3f%%) : WORD".
void CollocationRows::line(std::string& out, std::size_t index) {
  if (index >= wordLines_) return;
  const std::string_view line = withoutLineEnd(report_.at(index));
  if (line.size() < kCountWidth) return;
  std::string count = leadingCount(line);
  std::string_view rest = line.substr(kCountWidth);
  std::string percent;
  if (rest.starts_with('(')) {
    const std::size_t close = rest.find("%)");
    if (close == std::string_view::npos) return;
    // For a rest of "( 1.234%) : WORD" close is 7: the share becomes "1.234", and cutting 9
    // characters leaves " : WORD".
    percent = std::string(trimmed(rest.substr(1, close - 1)));
    rest.remove_prefix(close + 2);
  } else if (summary_.tokens) {
    // The share the report prints with Colloq/Percent=1.
    const double tokens = std::strtod(summary_.tokens->c_str(), nullptr);
    // Without a positive total there is nothing to divide by and the share stays empty; a count of
    // 3 in 200 tokens gives "1.500".
    if (tokens > 0) {
      char share[32];
      std::snprintf(share, sizeof share, "%.3f",
                    std::strtod(count.c_str(), nullptr) * 100.0 / tokens);
      percent = share;
    }
  }
  if (!rest.starts_with(" : ")) return;
  values_.clear();
  values_.push_back(text::cp932ToUtf8(rest.substr(3)));
  values_.push_back(std::move(count));
  values_.push_back(std::move(percent));
  fields_.row(out, values_);
  ++summary_.rows;
}

SpreadsheetRows::SpreadsheetRows(OutputFormat format, const document::CExStringList& source,
                                 const LineOrigins& origins, int kw1Column, int prefixFormat,
                                 document::WordReading reading)
    : source_(source),
      origins_(origins),
      kw1Column_(kw1Column),
      prefixFormat_(prefixFormat),
      reading_(std::move(reading)),
      fields_(format, spreadsheetFields()) {}

void SpreadsheetRows::line(std::string& out, std::size_t index) {
  const LineOrigin origin = origins_.at(index);
  if (origin.kind == search::LineKind::Separator || origin.kind == search::LineKind::Count)
    return;
  const std::string_view stored = source_.line(index);
  values_.clear();
  values_.push_back(origin.file ? *origin.file : std::string());
  const std::string_view line = withoutLineEnd(stored);
  const search::LinePrefix split = search::splitPrefix(line, prefixFormat_);
  // Both views point into the same line, so a text that starts where the line starts means that no
  // prefix was split off; the number is then left empty.
  const auto number = split.text.data() == line.data()
                          ? std::nullopt
                          : search::prefixLineNumber(split.prefix, prefixFormat_);
  values_.push_back(number ? std::to_string(*number) : std::string());
  for (const std::string& word :
       document::spreadsheetWords(stored, kw1Column_, prefixFormat_, reading_))
    values_.push_back(text::cp932ToUtf8(word));
  fields_.row(out, values_);
  ++summary_.rows;
}

TableRows::TableRows(OutputFormat format, const std::vector<std::string>& table)
    : table_(table), fields_(format, tableFields(table)) {}

void TableRows::line(std::string& out, std::size_t index) {
  if (index == 0 || index >= table_.size()) return;
  values_ = splitTabs(text::cp932ToUtf8(withoutLineEnd(table_[index])));
  fields_.row(out, values_);
  ++summary_.rows;
}

}  // namespace mzrw::cli
