#include "search/exclusion_table.h"

#include <algorithm>

#include "settings/profile.h"
#include "text/sjis.h"

namespace mzrw::search {

namespace {

constexpr char kSection[] = "Exclude";

char upperAscii(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(),
                    [](char x, char y) { return upperAscii(x) == upperAscii(y); });
}

// The part after the last backslash; a backslash that is the second byte of
// a double-byte character does not count.
std::string_view fileNamePart(std::string_view path) {
  std::size_t start = 0;
  for (std::size_t i = 0; i < path.size();) {
    const auto c = static_cast<unsigned char>(path[i]);
    if (c == '\\') start = i + 1;
    i += (text::isLeadByte(c) && i + 1 < path.size()) ? 2 : 1;
  }
  return path.substr(start);
}

}  // namespace

const ExclusionTable::ExtensionClass ExclusionTable::kClasses[5] = {
    {"Exec", "ExecExt", ".EXE|.COM|.DLL|.SYS|.DRV|.VBX|.OCX"},
    {"Pict", "PictExt", ".BMP|.GIF|.JPG|.PCX|.TIF|.PCD"},
    {"Data", "DataExt", ".AVI|.MOV|.WAV|.HLP"},
    {"Arc", "ArcExt", ".LZH|.ZIP|.ARJ|.ARC|.SIT|.CPT"},
    {"User", "UserExt", ""},
};

ExclusionTable ExclusionTable::fromProfile(const settings::Profile& profile) {
  ExclusionTable table;
  for (const ExtensionClass& cls : kClasses) {
    if (profile.GetProfileInt(kSection, cls.switchKey, 1) != 1) continue;
    std::string list =
        profile.GetProfileString(kSection, cls.listKey, cls.defaultList);
    if (list.size() > kListBuffer - 1) list.resize(kListBuffer - 1);
    table.addList(list);
  }
  return table;
}

void ExclusionTable::addList(std::string_view list) {
  while (!list.empty()) {
    const std::size_t bar = list.find('|');
    const std::string_view piece = list.substr(0, bar);
    if (!piece.empty()) entries_.emplace_back(piece);
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
}

bool ExclusionTable::isExcluded(std::string_view path) const {
  const std::string_view name = fileNamePart(path);
  const std::size_t dot = name.rfind('.');
  std::string_view extension = ".";
  if (dot != std::string_view::npos && name.front() != '.') {
    extension = name.substr(dot);
  }
  return std::any_of(entries_.begin(), entries_.end(), [&](const std::string& e) {
    return equalsIgnoringAsciiCase(e, extension);
  });
}

}  // namespace mzrw::search
