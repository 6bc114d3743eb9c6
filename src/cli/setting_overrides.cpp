/*
 * Checks --set overrides against the names the program knows and writes them into the in-memory
 * profile. applyOverrides takes the entries in order: it strips a leading "+", asks unknownName
 * about an entry without one, converts section, key and value to CP932, and writes them. The first
 * entry that fails ends the loop, so the overrides before it are already in the profile when false
 * comes back.
 */
#include "cli/setting_overrides.h"

#include <string>
#include <string_view>
#include <vector>

#include "cli/messages.h"
#include "cli/setting_keys.h"
#include "search/search_options.h"
#include "settings/profile.h"
#include "settings/section_names.h"
#include "text/codepage.h"

namespace mzrw::cli {

namespace {

// Marks a section or key the program does not know as meant.
constexpr char kDeliberate = '+';

std::vector<std::string_view> optionsKeys() {
  std::vector<std::string_view> keys;
  for (const search::OptionKey& k : search::optionKeys()) keys.emplace_back(k.key);
  return keys;
}

// Yields an empty string when nothing known is near, so callers can append the result without a
// test.
std::string nearestHint(std::string_view name, const std::vector<std::string_view>& known) {
  const std::string_view nearest = settings::nearestName(name, known);
  if (nearest.empty()) return {};
  return "; did you mean \"" + std::string(nearest) + "\"?";
}

// Why the override names nothing the program reads, or empty.
std::string unknownName(const SettingOverride& entry) {
  const auto sections = settings::knownSections();
  if (!settings::isKnownSection(entry.section)) {
    return "the program keeps no section \"" + shownValue(entry.section) + "\"" +
           nearestHint(entry.section, {sections.begin(), sections.end()});
  }
  // The section is known here; what is left is to find the table its keys are checked against, if
  // it has one.
  std::vector<std::string_view> keys;
  std::string_view section = search::kOptionsSection;
  if (settings::equalIgnoringAsciiCase(entry.section, search::kOptionsSection)) {
    keys = optionsKeys();
  } else if (const SectionKeys* checked = checkedSection(entry.section)) {
    // The message below shows the table's spelling of the section, not the one typed.
    section = checked->section;
    for (const SettingKey& key : checked->keys) keys.push_back(key.key);
  } else {
    // A known section without a key table takes any key.
    return {};
  }
  for (std::string_view key : keys) {
    if (settings::equalIgnoringAsciiCase(key, entry.key)) return {};
  }
  return "section " + std::string(section) + " has no key \"" + shownValue(entry.key) + "\"" +
         nearestHint(entry.key, keys);
}

std::string shown(const SettingOverride& entry, bool deliberate) {
  return "--set " + std::string(deliberate ? 1 : 0, kDeliberate) + shownValue(entry.section) +
         "/" + shownValue(entry.key) + "=" + shownValue(entry.value);
}

}  // namespace

bool applyOverrides(const std::vector<SettingOverride>& overrides,
                    settings::Profile& profile) {
  // Each entry is a copy, because the marker is cut from its section while the caller's list is
  // const.
  for (SettingOverride entry : overrides) {
    const bool deliberate = !entry.section.empty() && entry.section.front() == kDeliberate;
    // One "+" goes: "+Foo" is written to section "Foo", "++Foo" to "+Foo".
    if (deliberate) entry.section.erase(0, 1);
    if (!deliberate) {
      if (const std::string why = unknownName(entry); !why.empty()) {
        printError(shown(entry, false) + ": " + why + " (a leading \"+\" sets it as written: --set +" +
                   shownValue(entry.section) + "/" + shownValue(entry.key) + "=...)");
        return false;
      }
    }
    // All three parts must convert before anything of this entry is written.
    auto section = text::utf8ToCp932(entry.section);
    auto key = text::utf8ToCp932(entry.key);
    auto value = text::utf8ToCp932(entry.value);
    if (!section || !key || !value) {
      printError(shown(entry, deliberate) + ": has no Shift-JIS (CP932) form");
      return false;
    }
    if (!profile.WriteProfileString(*section, *key, *value)) {
      printError(shown(entry, deliberate) + ": not a section and key the settings file can hold");
      return false;
    }
  }
  return true;
}

}  // namespace mzrw::cli
