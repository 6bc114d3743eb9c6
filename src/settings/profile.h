// The settings file: sections of key=value lines, CP932 bytes, CR LF line
// ends (LF accepted). Section and key names ignore ASCII case.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mzrw::settings {

class Profile {
 public:
  // An empty in-memory profile that flushes to `path` (none when empty).
  explicit Profile(std::string path = {});

  // Reads `path`; a missing or unreadable file gives an empty profile that
  // still flushes to `path`.
  static Profile load(const std::string& path);

  // $MZRW_HOME/MZRW.INI, else $XDG_CONFIG_HOME/mzrw/MZRW.INI, else
  // ~/.config/mzrw/MZRW.INI.
  static std::string defaultPath();

  std::string GetProfileString(std::string_view section, std::string_view key,
                               std::string_view defaultValue = {}) const;
  int GetProfileInt(std::string_view section, std::string_view key,
                    int defaultValue) const;
  void WriteProfileString(std::string_view section, std::string_view key,
                          std::string_view value);
  void WriteProfileInt(std::string_view section, std::string_view key,
                       int value);

  // Key/value pairs of a section in file order (first of duplicate keys).
  std::vector<std::pair<std::string, std::string>> sectionEntries(
      std::string_view section) const;

  // Makes every write permanent (temporary file renamed over the old one).
  // Returns false with the system's reason in `error` when it fails; the old
  // file then stays as it was.
  bool flush(std::string* error = nullptr);

  const std::string& path() const { return path_; }

 private:
  std::string path_;
  std::vector<std::string> lines_;  // raw lines, without line ends
  bool dirty_ = false;
};

}  // namespace mzrw::settings
