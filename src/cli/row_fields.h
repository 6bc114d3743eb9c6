// Named fields written as one row each in tsv, csv (RFC 4180 quoting, both
// with a header line) or jsonl (one object per line).
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/arguments.h"

namespace mzrw::cli {

enum class FieldType {
  Text,
  Number,        // jsonl: a number; null when empty or not a number
  OptionalText,  // jsonl: null when empty
};

struct Field {
  std::string name;
  FieldType type = FieldType::Text;
};

class FieldRows {
 public:
  FieldRows(OutputFormat format, std::vector<Field> fields);

  void header(std::string& out) const;
  // One value (UTF-8) per field, in the order of the fields.
  void row(std::string& out, std::span<const std::string> values) const;
  const std::vector<Field>& fields() const { return fields_; }

 private:
  OutputFormat format_;
  std::vector<Field> fields_;
};

// A JSON string literal of UTF-8 text.
void appendJsonString(std::string& out, std::string_view text);
// Whether `text` can stand in JSON as a number as it is.
bool isJsonNumber(std::string_view text);

}  // namespace mzrw::cli
