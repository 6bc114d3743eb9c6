/*
 * Turns setting values into encoding choices and back through one table, kNames, and names the
 * encoding a file was read as through a separate switch.
 */
#include "text/input_encoding.h"

#include <array>
#include <utility>

namespace mzrw::text {

namespace {

// Only `a` is folded to lower case, so `b` must be lower case already, as the names in kNames are:
// "UTF-8" matches "utf-8", but not the other way round.
bool equalsIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (x != b[i]) return false;
  }
  return true;
}

// Row order matters: inputEncodingChoiceName returns the first row holding a choice, so Cp932
// comes back as "cp932", not "sjis". Further aliases belong below the first four rows.
constexpr std::array<std::pair<std::string_view, InputEncodingChoice>, 8> kNames{{
    {"auto", InputEncodingChoice::Auto},
    {"cp932", InputEncodingChoice::Cp932},
    {"utf-8", InputEncodingChoice::Utf8},
    {"euc-jp", InputEncodingChoice::EucJp},
    {"shift-jis", InputEncodingChoice::Cp932},
    {"shift_jis", InputEncodingChoice::Cp932},
    {"sjis", InputEncodingChoice::Cp932},
    {"utf8", InputEncodingChoice::Utf8},
}};

}  // namespace

std::optional<InputEncodingChoice> parseInputEncodingChoice(std::string_view value) {
  for (const auto& [name, choice] : kNames) {
    if (equalsIgnoringCase(value, name)) return choice;
  }
  return std::nullopt;
}

std::string_view inputEncodingChoiceName(InputEncodingChoice choice) {
  for (const auto& [name, c] : kNames) {
    if (c == choice) return name;
  }
  return "auto";
}

std::string_view fileEncodingName(FileEncoding encoding) {
  switch (encoding) {
    case FileEncoding::Cp932: return "CP932";
    case FileEncoding::Utf8: return "UTF-8";
    case FileEncoding::Utf16Le: return "UTF-16LE";
    case FileEncoding::Utf16Be: return "UTF-16BE";
    case FileEncoding::EucJp: return "EUC-JP";
  }
  return "CP932";
}

}  // namespace mzrw::text
