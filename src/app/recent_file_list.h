// The recently used files (section "Recent File List", File1 to File4) and
// Settings/PreviewPages: read at start-up, written at the end.
#pragma once

#include <string>
#include <vector>

namespace mzrw::settings {
class Profile;
}

namespace mzrw::app {

inline constexpr int kRecentFileEntries = 4;

struct StandardSettings {
  std::vector<std::string> recentFiles;  // newest first, no empty entries
  int previewPages = 0;
};

// A file opened or saved goes to the top; an entry for the same file moves
// there instead of standing twice; the fifth entry drops off.
void addRecentFile(std::vector<std::string>& files, const std::string& path);
void removeRecentFile(std::vector<std::string>& files, const std::string& path);

StandardSettings loadStandardSettings(const settings::Profile& profile);
// Writes the entries the list holds (a key beyond them that the file has is
// emptied, so a removed entry does not come back) and a preview page count
// other than 0; the caller flushes.
void saveStandardSettings(settings::Profile& profile, const StandardSettings& standard);

}  // namespace mzrw::app
