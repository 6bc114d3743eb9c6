/*
 * Writes result lines and takes them apart again. appendPrefix pads tag and number onto the
 * caller's string and closes with the marker; splitPrefix cuts at that marker, and its first half
 * goes to prefixLineNumber or prefixTag. Writer and readers must be given the same format number,
 * as nothing in the line tells it. Tags and texts read back are views into the line passed in,
 * which must outlive them.
 */
#include "search/concordance_line.h"


#include "text/sjis.h"

namespace mzrw::search {

namespace {

// "%*ld" by hand: a printf call per hit line was a visible share of a
// search with many hits.
void appendNumber(std::string& out, int width, std::int32_t value) {
  // Filled from its end, lowest digit first; the longest value, -2147483648, takes 11 characters.
  char digits[16];
  char* const end = digits + sizeof digits;
  char* p = end;
  const bool negative = value < 0;
  // Negated as unsigned, since the negative of INT32_MIN does not fit in an int32_t.
  std::uint32_t v = negative ? 0u - static_cast<std::uint32_t>(value)
                             : static_cast<std::uint32_t>(value);
  // The test comes after the body so that 0 still gives one digit.
  do {
    *--p = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  if (negative) *--p = '-';
  const auto n = static_cast<std::size_t>(end - p);
  if (width > 0 && n < static_cast<std::size_t>(width))
    out.append(static_cast<std::size_t>(width) - n, ' ');
  out.append(p, n);
}

// A text wider than its field is appended whole, not cut; a zero or negative width adds no
// padding.
void appendRightAligned(std::string& out, std::string_view text, int width) {
  if (width > 0 && text.size() < static_cast<std::size_t>(width))
    out.append(static_cast<std::size_t>(width) - text.size(), ' ');
  out.append(text);
}

std::string_view trimLineEnd(std::string_view line) {
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
    line.remove_suffix(1);
  return line;
}

std::string_view dropLeadingBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

void appendPrefix(std::string& out, int prefixFormat, int tagWidth,
                  std::string_view tag, std::int32_t lineNumber) {
  switch (prefixFormat) {
    case 0:
      appendNumber(out, 7, lineNumber);
      break;
    case 1:
      // Leaves before the marker is appended: a line of format 1 is text from its first byte.
      return;
    case 10:
      appendRightAligned(out, tag, tagWidth - 1);
      out += ':';
      appendNumber(out, 7, lineNumber);
      break;
    case 11:
      appendRightAligned(out, tag, tagWidth - 3);
      break;
    case 20:
      appendRightAligned(out, tag, tagWidth - 1);
      out += '(';
      appendNumber(out, 6, lineNumber);
      out += ')';
      break;
    default:
      return;
  }
  out.append(kPrefixMarker);
}

std::string separatorLine(std::string_view tag) {
  std::string line(kSeparatorStart);
  line += tag;
  line += kSeparatorEnd;
  return line;
}

std::string fileCountLine(std::string_view tag, std::int32_t count) {
  std::string line(tag);
  line += " : ";
  line += std::to_string(count);
  return line;
}

std::string totalLine(std::int32_t total) {
  return "Total : " + std::to_string(total);
}

bool isSeparatorLine(std::string_view line) {
  return line.starts_with(kSeparatorStart);
}

// "-----[ a.txt ]-----" gives "a.txt". Without the closing part, all that follows the start is the
// tag; a line that is no separator gives an empty view.
std::string_view separatorTag(std::string_view line) {
  line = trimLineEnd(line);
  if (!isSeparatorLine(line)) return {};
  line.remove_prefix(kSeparatorStart.size());
  if (line.ends_with(kSeparatorEnd)) line.remove_suffix(kSeparatorEnd.size());
  return line;
}

LinePrefix splitPrefix(std::string_view line, int prefixFormat) {
  if (prefixFormat == 1) return {{}, line};
  std::size_t marker = line.find(kPrefixMarker);
  if (marker == std::string_view::npos) return {{}, line};
  return {line.substr(0, marker), line.substr(marker + kPrefixMarker.size())};
}

std::optional<std::int32_t> prefixLineNumber(std::string_view prefix,
                                             int prefixFormat) {
  std::size_t end = prefix.size();
  if (prefixFormat == 20) {
    end = prefix.rfind(')');
    if (end == std::string_view::npos) return std::nullopt;
  } else if (prefixFormat != 0 && prefixFormat != 10) {
    return std::nullopt;
  }
  // Digits are collected backwards from the end, so padding and tag before them do not matter:
  // "a1(    12)" gives 12.
  std::size_t begin = end;
  while (begin > 0 && text::isAsciiDigit(static_cast<unsigned char>(prefix[begin - 1])))
    --begin;
  if (begin == end) return std::nullopt;
  std::int64_t value = 0;
  // Stops at the first value above INT32_MAX, so a long run of digits cannot overflow the 64-bit
  // sum.
  for (std::size_t i = begin; i < end && value <= INT32_MAX; ++i)
    value = value * 10 + (prefix[i] - '0');
  if (value > INT32_MAX) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

std::optional<std::string_view> prefixTag(std::string_view prefix,
                                          int prefixFormat) {
  std::size_t end;
  switch (prefixFormat) {
    case 10:
      // The last colon, since the tag may hold one itself: "C:a.txt:     12" gives "C:a.txt".
      end = prefix.rfind(':');
      break;
    case 20:
      end = prefix.rfind('(');
      break;
    case 11:
      end = prefix.size();
      break;
    default:
      return std::nullopt;
  }
  if (end == std::string_view::npos) return std::nullopt;
  return dropLeadingBlanks(prefix.substr(0, end));
}

}  // namespace mzrw::search
