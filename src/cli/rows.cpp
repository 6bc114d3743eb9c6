/*
 * Turns stored CP932 result lines into output rows. RowWriter::line sends text output to textLine;
 * for the other formats it asks LineOrigins what the line is, drops separators, moves count lines
 * into the summary and writes hits and context lines through FieldRows. Lines must come in the
 * order of the set, because the hit numbers of KWOC rows rest on the hits counted so far. The
 * summary grows along the way, so it is complete only after the last line.
 */
#include "cli/rows.h"

#include <optional>

#include "cli/line_origins.h"
#include "cli/line_text.h"
#include "document/keyword1_span.h"
#include "search/concordance_line.h"
#include "text/codepage.h"

namespace mzrw::cli {
namespace {

using search::LineKind;

constexpr std::string_view kColorOn = "\x1b[1;31m";
constexpr std::string_view kColorOff = "\x1b[0m";
// Tells the overall total from a file's count when only the form of the line is known.
constexpr std::string_view kTotalHead = "Total : ";

std::string_view trimLeft(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view trimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The order here must match the values that RowWriter::line pushes: file, line, then left,
// keyword, right and the sort keys.
std::vector<Field> concordanceFields(const RowLayout& layout) {
  std::vector<Field> fields{{"file", FieldType::OptionalText},
                            {"line", FieldType::Number},
                            {"left"},
                            {"keyword"},
                            {"right"}};
  if (layout.sort) {
    fields.push_back({"sort_key"});
    // The first key has no number, so the first further key (k = 0) is named sort_key2.
    for (std::size_t k = 0; k < layout.sort->moreKeys.size(); ++k)
      fields.push_back({"sort_key" + std::to_string(k + 2)});
  }
  return fields;
}

std::vector<Field> kwocFields() {
  return {{"file", FieldType::OptionalText},
          {"line", FieldType::Number},
          {"role", FieldType::OptionalText},
          {"hit", FieldType::Number},
          {"text"}};
}

std::string lineNumberOf(std::string_view line, int prefixFormat) {
  const search::LinePrefix split = search::splitPrefix(line, prefixFormat);
  // When the text begins where the line begins, no prefix was split off and there is no number to
  // read.
  if (split.text.data() == line.data()) return {};
  const auto number = search::prefixLineNumber(split.prefix, prefixFormat);
  return number ? std::to_string(*number) : std::string();
}

void appendNumberOrNull(std::string& out, const std::optional<std::string>& value) {
  // A count that is not a valid JSON number becomes null instead of breaking the object.
  out += value && isJsonNumber(*value) ? std::string_view(*value) : std::string_view("null");
}

}  // namespace

void RowSummary::append(std::string& out) const {
  out += "{\"summary\":{\"rows\":";
  out += std::to_string(rows);
  // hits is left out only when it is 0 and tokens is set; a summary without tokens shows hits even
  // at 0.
  if (hits != 0 || tokens == std::nullopt) {
    out += ",\"hits\":";
    out += std::to_string(hits);
  }
  if (!fileCounts.empty()) {
    out += ",\"files\":[";
    for (std::size_t i = 0; i < fileCounts.size(); ++i) {
      if (i != 0) out += ',';
      out += "{\"file\":";
      // An empty name stands for an unknown file, as countLine stores it.
      if (fileCounts[i].first.empty()) {
        out += "null";
      } else {
        appendJsonString(out, fileCounts[i].first);
      }
      out += ",\"count\":";
      appendNumberOrNull(out, fileCounts[i].second);
      out += '}';
    }
    out += ']';
  }
  if (total) {
    out += ",\"total\":";
    appendNumberOrNull(out, total);
  }
  if (tokens) {
    out += ",\"tokens\":";
    appendNumberOrNull(out, tokens);
  }
  if (types) {
    out += ",\"types\":";
    appendNumberOrNull(out, types);
  }
  out += "}}\n";
}

RowWriter::RowWriter(OutputFormat format, RowLayout layout, const LineOrigins* origins,
                     bool color)
    : format_(format), layout_(std::move(layout)), origins_(origins), color_(color) {
  // Text output leaves fields_ empty. header() relies on that to write nothing.
  if (format_ != OutputFormat::Text)
    fields_.emplace(format_, layout_.kwoc ? kwocFields() : concordanceFields(layout_));
}

void RowWriter::header(std::string& out) const {
  if (fields_) fields_->header(out);
}

// Cuts a line into left context, keyword and right context on the stored bytes and converts each
// piece afterwards, because byte offsets would no longer fit the UTF-8 text.
HitRow RowWriter::split(std::string_view stored) const {
  const std::string_view line = withoutLineEnd(stored);
  HitRow row;
  const std::string_view text = document::textPartOf(line, layout_.prefixFormat);
  std::optional<document::ByteSpan> span;
  if (layout_.kw1Column > 0)
    span = document::keyword1Span(stored, layout_.prefixFormat, layout_.kw1Column,
                                  layout_.keyword1Words, layout_.keyword1Patterns);
  // The text is the tail of the line, so the difference in size is where it starts. With a line of
  // 40 bytes and a text of 30 this is 10, and a keyword at offset 22 lies at 12 within the text.
  const std::size_t textStart = line.size() - text.size();
  // The span was found in the line with its line end, so it is checked against the shorter line as
  // well as against the end of the prefix.
  if (span && span->offset >= textStart && span->offset + span->length <= line.size()) {
    const std::size_t at = span->offset - textStart;
    // Only the outer blanks are trimmed; those next to the keyword stay, so the three pieces still
    // join correctly.
    row.left = text::cp932ToUtf8(trimLeft(text.substr(0, at)));
    row.keyword = text::cp932ToUtf8(text.substr(at, span->length));
    row.right = text::cp932ToUtf8(trimRight(text.substr(at + span->length)));
  } else {
    // Lines where keyword 1 is not found at its column: the whole text on
    // the right.
    row.right = text::cp932ToUtf8(trimRight(trimLeft(text)));
  }
  if (const auto& sort = layout_.sort) {
    // The first key uses the sort's own mode and the further ones theirs; all the other settings
    // are shared.
    row.sortKeys.push_back(text::cp932ToUtf8(document::wordOfLine(
        line, sort->mode, sort->sentenceFinal, sort->kw1Offset, sort->prefixFormat,
        sort->words)));
    for (const document::SortKey& key : sort->moreKeys)
      row.sortKeys.push_back(text::cp932ToUtf8(
          document::wordOfLine(line, key.mode, sort->sentenceFinal, sort->kw1Offset,
                               sort->prefixFormat, sort->words)));
  }
  return row;
}

void RowWriter::textLine(std::string& out, std::string_view stored) const {
  const std::string_view line = withoutLineEnd(stored);
  std::optional<document::ByteSpan> span;
  // Separator lines are never coloured, whatever stands at the keyword's column.
  if (color_ && layout_.kw1Column > 0 && !search::isSeparatorLine(line))
    span = document::keyword1Span(stored, layout_.prefixFormat, layout_.kw1Column,
                                  layout_.keyword1Words, layout_.keyword1Patterns);
  if (span && span->offset + span->length <= line.size()) {
    // Each piece is converted on its own, so the colour codes never pass through the conversion.
    out += text::cp932ToUtf8(line.substr(0, span->offset));
    out += kColorOn;
    out += text::cp932ToUtf8(line.substr(span->offset, span->length));
    out += kColorOff;
    out += text::cp932ToUtf8(line.substr(span->offset + span->length));
  } else {
    out += text::cp932ToUtf8(line);
  }
  out += '\n';
}

// "TAG : N" after a file's lines, "Total : N" after all of them: noted
// lines know which is which (the total comes from no file).
void RowWriter::countLine(std::string_view line, const LineOrigin& origin) {
  // The last " : " is taken because a tag may contain one itself: "a : b : 12" gives 12.
  const std::size_t colon = line.rfind(" : ");
  if (colon == std::string_view::npos) return;
  std::string count(trimLeft(trimRight(line.substr(colon + 3))));
  // For noted lines a missing file marks the total. Otherwise the beginning of the line decides,
  // so a file's count whose tag begins that way is read as the total.
  if (origin.kindNoted ? origin.file == nullptr : line.starts_with(kTotalHead)) {
    summary_.total = std::move(count);
    return;
  }
  summary_.fileCounts.emplace_back(origin.file ? *origin.file : std::string(),
                                   std::move(count));
}

void RowWriter::line(std::string& out, std::size_t index, std::string_view stored) {
  if (format_ == OutputFormat::Text) {
    textLine(out, stored);
    return;
  }
  const std::string_view line = withoutLineEnd(stored);
  // Without origins each line counts as a hit of an unknown file whose kind was not noted.
  const LineOrigin origin = origins_ ? origins_->at(index) : LineOrigin{};
  if (origin.kind == LineKind::Separator) return;
  if (origin.kind == LineKind::Count) {
    countLine(line, origin);
    return;
  }
  // The vector is a member and is refilled for each row, so a writer must not be shared between
  // threads.
  values_.clear();
  values_.push_back(origin.file ? *origin.file : std::string());
  values_.push_back(lineNumberOf(line, layout_.prefixFormat));
  // Counted before the hit number is worked out, so a matching line gets its own number.
  if (origin.kind == LineKind::Hit) ++summary_.hits;
  if (layout_.kwoc) {
    // Context lines belong to the matching line they stand around: those
    // before it to the next one, those after it to the last one.
    std::string_view role;
    std::size_t hit = 0;
    // A kind that was not noted could be a context line read as a hit, so role and hit stay empty
    // and become null in jsonl.
    if (origin.kindNoted) {
      role = origin.kind == LineKind::Hit      ? "match"
             : origin.kind == LineKind::Before ? "before"
                                               : "after";
      // After two hits a line before the next match gets 3, the match itself raises the count to
      // 3, and the lines after it get 3 too.
      hit = origin.kind == LineKind::Before ? summary_.hits + 1 : summary_.hits;
    }
    values_.emplace_back(role);
    values_.push_back(hit == 0 ? std::string() : std::to_string(hit));
    values_.push_back(
        text::cp932ToUtf8(trimRight(document::textPartOf(line, layout_.prefixFormat))));
  } else {
    HitRow row = split(stored);
    values_.push_back(std::move(row.left));
    values_.push_back(std::move(row.keyword));
    values_.push_back(std::move(row.right));
    for (std::string& key : row.sortKeys) values_.push_back(std::move(key));
  }
  // fields_ is set here because text output returned at the top.
  fields_->row(out, values_);
  // Separators and count lines returned earlier, so rows counts only what was written.
  ++summary_.rows;
}

}  // namespace mzrw::cli
