/*
 * Formats named fields as tsv, csv or jsonl rows. FieldRows keeps the format and the field list;
 * values are matched to fields by position, so their order has to agree. Field types matter only
 * in jsonl, where they decide between a number, a string and null.
 */
#include "cli/row_fields.h"

#include <cstdio>
#include <utility>

namespace mzrw::cli {
namespace {

// RFC 4180: a field with the separator, a quote or a line end is quoted, its
// quotes doubled.
void appendQuoted(std::string& out, std::string_view field, char separator) {
  // A plain field is copied as it is; a"b becomes "a""b".
  if (field.find_first_of(std::string{separator, '"', '\r', '\n'}) == std::string_view::npos) {
    out += field;
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
    // Without the unsigned cast such bytes could be negative and be taken for control characters.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", u);
      out += escaped;
    } else {
      out += c;
    }
  }
  out += '"';
}

// Follows the JSON grammar from left to right: -0.5e3 passes, while 007, +1, .5 and 1. do not.
bool isJsonNumber(std::string_view text) {
  std::size_t i = 0;
  auto digits = [&] {
    const std::size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return i - start;
  };
  if (i < text.size() && text[i] == '-') ++i;
  const std::size_t start = i;
  const std::size_t whole = digits();
  // A leading zero is allowed only as the whole integer part, as in 0 or 0.25.
  if (whole == 0 || (whole > 1 && text[start] == '0')) return false;
  if (i < text.size() && text[i] == '.') {
    ++i;
    if (digits() == 0) return false;
  }
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (digits() == 0) return false;
  }
  // Anything left over, such as the blank in "12 ", makes it no number.
  return i == text.size();
}

FieldRows::FieldRows(OutputFormat format, std::vector<Field> fields)
    : format_(format), fields_(std::move(fields)) {}

void FieldRows::header(std::string& out) const {
  // In jsonl each object carries its own names, so nothing is written.
  if (format_ != OutputFormat::Tsv && format_ != OutputFormat::Csv) return;
  const char separator = format_ == OutputFormat::Tsv ? '\t' : ',';
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i != 0) out += separator;
    out += fields_[i].name;
  }
  out += format_ == OutputFormat::Tsv ? "\n" : "\r\n";
}

void FieldRows::row(std::string& out, std::span<const std::string> values) const {
  if (format_ == OutputFormat::Jsonl) {
    out += '{';
    for (std::size_t i = 0; i < fields_.size(); ++i) {
      if (i != 0) out += ',';
      appendJsonString(out, fields_[i].name);
      out += ':';
      // A missing value counts as empty: null for Number and OptionalText, "" for Text.
      const std::string_view value = i < values.size() ? values[i] : std::string_view();
      switch (fields_[i].type) {
        case FieldType::Number:
          // The digits are copied unquoted, so a value that is not valid JSON must not get
          // through.
          out += isJsonNumber(value) ? value : std::string_view("null");
          break;
        case FieldType::OptionalText:
          if (value.empty()) {
            out += "null";
            break;
          }
          [[fallthrough]];
        case FieldType::Text:
          appendJsonString(out, value);
          break;
      }
    }
    out += "}\n";
    return;
  }
  const char separator = format_ == OutputFormat::Tsv ? '\t' : ',';
  for (std::size_t i = 0; i < fields_.size(); ++i) {
    if (i != 0) out += separator;
    // The separator is written even without a value, which keeps the number of columns the same in
    // every row.
    if (i < values.size()) appendQuoted(out, values[i], separator);
  }
  out += format_ == OutputFormat::Tsv ? "\n" : "\r\n";
}

}  // namespace mzrw::cli
