/*
 * Moves a list of paths between memory and the numbered profile keys, and keeps it newest first in
 * between. Index 0 of the vector is File1 in the profile. Loading drops empty values and saving
 * blanks the keys past the end, so both sides must agree that an empty string means no entry.
 */
#include "app/recent_file_list.h"

#include <algorithm>

#include "settings/profile.h"

namespace mzrw::app {
namespace {
constexpr const char* kRecentSection = "Recent File List";

std::string fileKey(int number) { return "File" + std::to_string(number); }
}  // namespace

void addRecentFile(std::vector<std::string>& files, const std::string& path) {
  removeRecentFile(files, path);
  files.insert(files.begin(), path);
  if (files.size() > kRecentFileEntries) files.resize(kRecentFileEntries);
}

void removeRecentFile(std::vector<std::string>& files, const std::string& path) {
  files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

StandardSettings loadStandardSettings(const settings::Profile& profile) {
  StandardSettings standard;
  for (int i = 1; i <= kRecentFileEntries; ++i) {
    std::string file = profile.GetProfileString(kRecentSection, fileKey(i));
    // Gaps close up: with File1 and File3 set and File2 empty, the list gets two entries, and the
    // next save stores them as File1 and File2.
    if (!file.empty()) standard.recentFiles.push_back(std::move(file));
  }
  standard.previewPages = profile.GetProfileInt("Settings", "PreviewPages", 0);
  return standard;
}

void saveStandardSettings(settings::Profile& profile, const StandardSettings& standard) {
  const std::size_t count =
      std::min<std::size_t>(standard.recentFiles.size(), kRecentFileEntries);
  for (std::size_t i = 0; i < count; ++i)
    profile.WriteProfileString(kRecentSection, fileKey(static_cast<int>(i) + 1),
                               standard.recentFiles[i]);
  for (std::size_t i = count; i < kRecentFileEntries; ++i) {
    const std::string key = fileKey(static_cast<int>(i) + 1);
    // With two entries this visits File3 and File4; a key the profile lacks is not created just to
    // hold nothing.
    if (profile.hasKey(kRecentSection, key)) profile.WriteProfileString(kRecentSection, key, "");
  }
  if (standard.previewPages != 0)
    profile.WriteProfileInt("Settings", "PreviewPages", standard.previewPages);
}

}  // namespace mzrw::app
