// The listings the choosers show in their list boxes, in the forms a user
// double-clicks: drives as "[-c-]", subdirectories as "[NAME]" with "[..]"
// first where there is a parent, files by name. Names are CP932 and come in
// ascending CP932 byte order.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_table.h"

namespace mzrw::platform {

// One entry per mapped drive, its letter in lower case: "[-c-]".
std::vector<std::string> listDriveEntries(const DriveTable& drives);

// "[..]" unless `dosDirectory` is a drive's root, then every subdirectory
// (a symbolic link to a directory counts: the choosers only step into it)
// as "[NAME]". Empty when the directory cannot be listed.
std::vector<std::string> listDirectoryEntries(const DriveTable& drives,
                                              std::string_view dosDirectory);

// Ordinary and read-only files of `dosDirectory` matching `pattern`.
std::vector<std::string> listFileEntries(const DriveTable& drives,
                                         std::string_view dosDirectory,
                                         std::string_view pattern);

}  // namespace mzrw::platform
