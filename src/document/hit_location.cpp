#include "document/hit_location.h"

#include "platform/dos_path.h"
#include "search/concordance_line.h"
#include "text/codepage.h"
#include "text/sjis.h"

namespace mzrw::document {
namespace {

std::string_view withoutLineEnd(std::string_view line) {
  if (line.ends_with("\r\n")) line.remove_suffix(2);
  return line;
}

// A separator's tag: what stands between "-----[ " and " ]-----".
std::string separatorTagOf(std::string_view stored) {
  return std::string(search::separatorTag(withoutLineEnd(stored)));
}

// From the first digit 1 to 9 on, stepping over double-byte characters
// whole; the whole text when it holds no such digit.
std::string_view fromFirstDigit(std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= '1' && c <= '9') return text.substr(i);
    if (text::isLeadByte(c)) ++i;
  }
  return text;
}

std::string_view lastBytes(std::string_view text, std::size_t n) {
  return text.size() <= n ? text : text.substr(text.size() - n);
}

std::string_view dropLastBytes(std::string_view text, std::size_t n) {
  return text.size() <= n ? std::string_view() : text.substr(0, text.size() - n);
}

bool isDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The run of decimal digits that ends `text`; empty when it ends otherwise.
std::string_view trailingDigits(std::string_view text) {
  const std::size_t last = text.find_last_not_of("0123456789");
  return last == std::string_view::npos ? text : text.substr(last + 1);
}

// What goes to the editor as the line: only digits ever do. The number
// field of a line without line numbers (format 1, or an unknown format) is
// corpus text, which an editor may read as a command ("+!cmd" in vi);
// formats that carry a line number keep the run of digits they end in.
std::string lineNumberFor(std::string_view number, int prefixFormat) {
  const std::size_t start = number.find_first_not_of(' ');
  if (start == std::string_view::npos) return "1";
  number.remove_prefix(start);
  if (isDigits(number)) return std::string(number);
  const bool numbered = prefixFormat == 0 || prefixFormat == 10 || prefixFormat == 20;
  const std::string_view digits = numbered ? trailingDigits(number) : std::string_view();
  return digits.empty() ? "1" : std::string(digits);
}

// `clicked` without its line end, under the separator tag `tag`.
std::optional<HitLocation> locateIn(std::string tag, std::string_view clicked,
                                    int prefixFormat) {
  HitLocation hit;
  if (search::isSeparatorLine(clicked)) {
    hit.tag = separatorTagOf(clicked);
    hit.lineNumber.assign(1, '1');
    return hit;
  }
  const std::size_t marker = clicked.find(search::kPrefixMarker);
  const bool hasMarker = marker != std::string_view::npos;
  if ((!hasMarker || marker < 1) && tag.empty()) return std::nullopt;
  const std::string_view prefix = hasMarker ? clicked.substr(0, marker) : std::string_view();

  std::string_view number;
  switch (prefixFormat) {
    case 0:
      if (tag.empty()) return std::nullopt;
      number = prefix.empty() ? std::string_view("1") : prefix;
      break;
    case 1:
      number = fromFirstDigit(prefix);
      break;
    case 10:
      tag = std::string(dropLastBytes(prefix, 8));
      number = fromFirstDigit(lastBytes(prefix, 7));
      break;
    case 11:
      tag = std::string(prefix);
      number = "1";
      break;
    case 20:
      tag = std::string(dropLastBytes(prefix, 8));
      number = fromFirstDigit(
          prefix.size() >= 7 ? prefix.substr(prefix.size() - 7, 6) : std::string_view());
      break;
    default:
      number = prefix;
      break;
  }
  hit.tag = std::move(tag);
  hit.lineNumber = lineNumberFor(number, prefixFormat);
  if (hit.tag.empty()) return std::nullopt;
  return hit;
}

}  // namespace

std::optional<HitLocation> locateHit(LineSpan lines, std::size_t index, int prefixFormat) {
  std::string tag;
  const std::size_t before = std::min(index, lines.size());
  for (std::size_t i = 0; i < before; ++i) {
    if (search::isSeparatorLine(lines[i])) tag = separatorTagOf(lines[i]);
  }
  const std::string_view clicked =
      index < lines.size() ? withoutLineEnd(lines[index]) : std::string_view();
  return locateIn(std::move(tag), clicked, prefixFormat);
}

std::optional<HitLocation> locateHit(std::string_view storedLine, int prefixFormat) {
  return locateIn({}, withoutLineEnd(storedLine), prefixFormat);
}

std::string hitFile(const platform::DriveTable& drives, std::string_view tag) {
  // Only a whole DOS path names a file of its own; a bare name (the tags of
  // TagFName) is left for the editor's working directory.
  const bool absolute = tag.size() >= 3 && tag[1] == ':' && tag[2] == '\\';
  if (absolute) {
    const platform::NativePathResult native = platform::toNative(drives, tag);
    if (native.ok) return native.nativePath;
  }
  return text::cp932ToUtf8(tag);
}

platform::SplitCommandLine editorArguments(std::string_view cmdLine,
                                           std::string_view file,
                                           const HitLocation& hit) {
  platform::SplitCommandLine split = platform::splitCommandLine(cmdLine);
  if (!split.arguments) return split;
  std::vector<std::string>& arguments = *split.arguments;
  // A bare name that begins with "-" or "+" would be read as an option or
  // an editor command: every relative name goes as "./name".
  const std::string path = file.starts_with('/') ? std::string(file) : "./" + std::string(file);
  platform::replaceFirstMacro(arguments, "%f", "%F", path);
  platform::replaceFirstMacro(arguments, "%r", "%R", hit.lineNumber);
  if (arguments.empty()) arguments.push_back(path);
  return split;
}

}  // namespace mzrw::document
