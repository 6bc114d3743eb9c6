// The keys --set checks outside section Options, by section, with what each
// is for: the sections whose keys the program reads by fixed names. Other
// sections (Drives, Exclude, word groups, histories, the desktop program's
// display sections) hold keys of the user's choosing and are not checked.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace mzrw::cli {

struct SettingKey {
  std::string_view key;
  std::string_view what;
};

struct SectionKeys {
  std::string_view section;
  std::span<const SettingKey> keys;
};

std::span<const SectionKeys> checkedSections();
// The entry of `section` (ASCII case ignored), or null when its keys are
// not checked.
const SectionKeys* checkedSection(std::string_view section);

// The tables for --help: SECTION/KEY and what it is for, a key per line.
std::string settingKeysHelp();

}  // namespace mzrw::cli
