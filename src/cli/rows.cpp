#include "cli/rows.h"

#include <cstdio>
#include <optional>
#include <span>

#include "document/concordance_sort.h"
#include "document/hit_location.h"
#include "document/keyword1_span.h"
#include "search/concordance_line.h"
#include "text/codepage.h"

namespace mzrw::cli {
namespace {

constexpr std::string_view kColorOn = "\x1b[1;31m";
constexpr std::string_view kColorOff = "\x1b[0m";

std::string_view withoutLineEnd(std::string_view line) {
  if (line.ends_with("\r\n")) {
    line.remove_suffix(2);
  } else if (line.ends_with('\n')) {
    line.remove_suffix(1);
  }
  return line;
}

std::string_view trimLeft(std::string_view text) {
  const std::size_t start = text.find_first_not_of(' ');
  return start == std::string_view::npos ? std::string_view() : text.substr(start);
}

std::string_view trimRight(std::string_view text) {
  const std::size_t end = text.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// RFC 4180: a field with the separator, a quote or a line end is quoted, its
// quotes doubled.
void appendQuoted(std::string& out, std::string_view field, char separator) {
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

void appendJsonString(std::string& out, std::string_view text) {
  out += '"';
  for (char c : text) {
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

}  // namespace

RowWriter::RowWriter(OutputFormat format, RowLayout layout,
                     const platform::DriveTable& drives, bool color)
    : format_(format), layout_(std::move(layout)), drives_(drives), color_(color) {}

void RowWriter::header(std::string& out) const {
  const bool sorted = layout_.sort.has_value();
  if (format_ == OutputFormat::Tsv)
    out += sorted ? "file\tline\tleft\tkeyword\tright\tsort_key\n"
                  : "file\tline\tleft\tkeyword\tright\n";
  if (format_ == OutputFormat::Csv)
    out += sorted ? "file,line,left,keyword,right,sort_key\r\n"
                  : "file,line,left,keyword,right\r\n";
}

HitRow RowWriter::split(std::string_view stored) const {
  const std::string_view line = withoutLineEnd(stored);
  HitRow row;
  row.file = file_;
  // Lines that carry their file in a tag (and sorted lines, which lost their
  // separators) name it themselves.
  const std::string own(line);
  if (auto hit = document::locateHit(std::span<const std::string>(&own, 1), 0,
                                     layout_.prefixFormat);
      hit && !trimLeft(trimRight(hit->tag)).empty())
    row.file = document::hitFile(drives_, trimLeft(trimRight(hit->tag)));
  const std::string_view text = document::textPartOf(line, layout_.prefixFormat);
  if (text.size() < line.size()) {
    // The prefix ends in the line number (after a tag in some formats).
    std::string_view prefix = trimRight(line.substr(0, line.size() - text.size() - 3));
    const std::size_t last = prefix.find_last_not_of("0123456789");
    row.line = std::string(last == std::string_view::npos ? prefix : prefix.substr(last + 1));
  }
  std::optional<document::ByteSpan> span;
  if (layout_.kw1Column > 0)
    span = document::keyword1Span(stored, layout_.prefixFormat, layout_.kw1Column,
                                  layout_.keyword1Words);
  const std::size_t textStart = line.size() - text.size();
  if (span && span->offset >= textStart && span->offset + span->length <= line.size()) {
    const std::size_t at = span->offset - textStart;
    row.left = text::cp932ToUtf8(trimLeft(text.substr(0, at)));
    row.keyword = text::cp932ToUtf8(text.substr(at, span->length));
    row.right = text::cp932ToUtf8(trimRight(text.substr(at + span->length)));
  } else {
    // KWOC lines, and lines where keyword 1 is not found at its column: the
    // whole text on the right.
    row.right = text::cp932ToUtf8(trimRight(trimLeft(text)));
  }
  if (const auto& sort = layout_.sort) {
    row.sortKey = text::cp932ToUtf8(document::wordOfLine(
        line, sort->mode, sort->sentenceFinal, sort->kw1Offset, sort->prefixFormat,
        sort->words));
  }
  return row;
}

void RowWriter::line(std::string& out, std::string_view stored) {
  const std::string_view line = withoutLineEnd(stored);
  const bool separator = search::isSeparatorLine(line);
  if (separator) file_ = document::hitFile(drives_, search::separatorTag(line));
  if (format_ == OutputFormat::Text) {
    std::optional<document::ByteSpan> span;
    if (color_ && !separator && layout_.kw1Column > 0)
      span = document::keyword1Span(stored, layout_.prefixFormat, layout_.kw1Column,
                                    layout_.keyword1Words);
    if (span && span->offset + span->length <= line.size()) {
      out += text::cp932ToUtf8(line.substr(0, span->offset));
      out += kColorOn;
      out += text::cp932ToUtf8(line.substr(span->offset, span->length));
      out += kColorOff;
      out += text::cp932ToUtf8(line.substr(span->offset + span->length));
    } else {
      out += text::cp932ToUtf8(line);
    }
    out += '\n';
    return;
  }
  // Separator and count lines carry no hit.
  if (separator || line.empty()) return;
  if (document::textPartOf(line, layout_.prefixFormat).size() == line.size() &&
      layout_.prefixFormat != 1)
    return;
  const HitRow row = split(stored);
  if (format_ == OutputFormat::Jsonl) {
    out += "{\"file\":";
    appendJsonString(out, row.file);
    out += ",\"line\":";
    out += row.line.empty() ? std::string("null") : row.line;
    out += ",\"left\":";
    appendJsonString(out, row.left);
    out += ",\"keyword\":";
    appendJsonString(out, row.keyword);
    out += ",\"right\":";
    appendJsonString(out, row.right);
    if (layout_.sort) {
      out += ",\"sort_key\":";
      appendJsonString(out, row.sortKey);
    }
    out += "}\n";
    return;
  }
  const char separatorChar = format_ == OutputFormat::Tsv ? '\t' : ',';
  const std::string_view end = format_ == OutputFormat::Tsv ? "\n" : "\r\n";
  bool first = true;
  std::vector<const std::string*> fields{&row.file, &row.line, &row.left, &row.keyword,
                                         &row.right};
  if (layout_.sort) fields.push_back(&row.sortKey);
  for (const std::string* field : fields) {
    if (!first) out += separatorChar;
    first = false;
    appendQuoted(out, *field, separatorChar);
  }
  out += end;
}

}  // namespace mzrw::cli
