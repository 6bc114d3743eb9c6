/*
 * Gathers the extensions of the switched-on classes into one flat list and tests paths against it.
 * Entries are kept as written and compared with an extension that includes its dot, so an entry
 * without a leading dot matches nothing.
 */
#include "search/exclusion_table.h"

#include <algorithm>

#include "platform/dos_path.h"

namespace mzrw::search {

ExclusionTable ExclusionTable::fromOptions(const ExcludeOptions& exclude) {
  ExclusionTable table;
  for (const ExcludeClass& cls : excludeClasses()) {
    if (exclude.*cls.switchMember != 1) continue;
    std::string_view list = exclude.*cls.listMember;
    table.addList(list.substr(0, kListBuffer - 1));
  }
  return table;
}

ExclusionTable ExclusionTable::fromProfile(const settings::Profile& profile) {
  return fromOptions(loadExclude(profile));
}

void ExclusionTable::addList(std::string_view list) {
  while (!list.empty()) {
    const std::size_t bar = list.find('|');
    const std::string_view piece = list.substr(0, bar);
    if (!piece.empty()) entries_.emplace_back(piece);
    // Needed to end the loop: npos + 1 wraps to 0, and the last piece would be added for ever.
    if (bar == std::string_view::npos) break;
    list.remove_prefix(bar + 1);
  }
}

bool ExclusionTable::isExcluded(std::string_view path) const {
  const std::size_t slash = platform::findLastBackslash(path);
  const std::string_view name =
      slash == std::string_view::npos ? path : path.substr(slash + 1);
  const std::size_t dot = name.rfind('.');
  std::string_view extension = ".";
  // "a.tar.gz" gives ".gz"; "a." and ".profile" both give ".". A dot was found, so the name is not
  // empty and front() is valid.
  if (dot != std::string_view::npos && name.front() != '.') {
    extension = name.substr(dot);
  }
  return std::any_of(entries_.begin(), entries_.end(), [&](const std::string& e) {
    return platform::equalsIgnoringAsciiCase(e, extension);
  });
}

}  // namespace mzrw::search
