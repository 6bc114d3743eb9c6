// --set: settings keys changed for one run, in the in-memory profile only.
#pragma once

#include <vector>

#include "cli/arguments.h"

namespace mzrw::settings {
class Profile;
}

namespace mzrw::cli {

// Writes every override into `profile` (never flushed, so the settings file
// stays as it was). A section the program does not keep, or an unknown key of
// section Options or of a section of checkedSections(), is refused with the
// nearest known name, since a slip would
// otherwise run quietly on the stored value; a section written with a
// leading "+" is taken as it stands. False, with the reason on stderr, at the
// first override refused.
bool applyOverrides(const std::vector<SettingOverride>& overrides,
                    settings::Profile& profile);

}  // namespace mzrw::cli
