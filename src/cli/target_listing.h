// mzrw-cli list: the targets of a search as it visits them, for a driver
// that cuts them into parts (--part FIRST-LAST numbers them from 1).
#pragma once

namespace mzrw::platform {
class DriveTable;
}
namespace mzrw::settings {
class Profile;
}

namespace mzrw::cli {

class CliRunControl;
struct CliOptions;

// One line a target on standard output or --output: its size in bytes (- when
// it cannot be found), a tab, its native path. Status 0, or 2 when
// something could not be listed or written (said on standard error).
int listTargets(const CliOptions& options, settings::Profile& profile,
                const platform::DriveTable& drives, CliRunControl& control);

}  // namespace mzrw::cli
