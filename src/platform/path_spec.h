// The two path routines of the target dialogs and the target collection,
// in DOS form over the drive table.
#pragma once

#include <string>
#include <string_view>

#include "platform/drive_table.h"

namespace mzrw::platform {

// "X:\PATH\" with exactly one trailing backslash: the current directory for
// the current drive, the root ("X:\") for any other. `drive` is 1 for A;
// nothing of the process changes.
std::string GetDriveDirectory(const DriveTable& drives, int drive);

// Splits a typed file specification into a directory that ends in a
// backslash and a file name or pattern, probing the real file system where
// the text alone cannot tell a directory from a file. Returns 1 only when a
// "\NAME" probe finds nothing, else 0. When a probe of a full path finds
// nothing both outputs keep what they held.
int SplitPathSpec(const DriveTable& drives, std::string& dirOut,
                  std::string& nameOut, std::string_view spec);

}  // namespace mzrw::platform
