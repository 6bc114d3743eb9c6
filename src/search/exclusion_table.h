// Extensions of files a search skips (programs, pictures, media, archives and
// the user's own list), from section Exclude of the settings file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "search/search_options.h"

namespace mzrw::settings {
class Profile;
}

namespace mzrw::search {

class ExclusionTable {
 public:
  // A list text longer than its 2048-byte buffer is cut to 2047 bytes.
  static constexpr std::size_t kListBuffer = 2048;

  ExclusionTable() = default;

  // The lists of the classes switched on (switch value 1), class by class.
  static ExclusionTable fromOptions(const ExcludeOptions& exclude);
  // The same from section Exclude of the settings file.
  static ExclusionTable fromProfile(const settings::Profile& profile);

  // Appends every non-empty "|"-separated piece of `list`.
  void addList(std::string_view list);

  // True when the extension of the path's file-name part (upper-cased, "."
  // alone when it has none) equals an entry, ignoring ASCII case.
  bool isExcluded(std::string_view path) const;

  const std::vector<std::string>& entries() const { return entries_; }

 private:
  std::vector<std::string> entries_;
};

}  // namespace mzrw::search
