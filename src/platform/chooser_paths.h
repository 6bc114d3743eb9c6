// How the directory chooser and the file finder move through the drives:
// the path a double-click on a list entry leads to, and the path the chooser
// opens on. Paths are DOS paths in CP932 that end in a backslash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/drive_table.h"

namespace mzrw::platform {

// The current drive's current directory with one trailing backslash
// ("C:\HOME\ME\"); empty when no drive is mapped at all.
std::string currentDirectoryPath(const DriveTable& drives);

// A directory-list entry double-clicked on `path`: "[..]" leads to the
// parent (a root stays a root), "[NAME]" into that subdirectory. The entry
// and the resulting path are upper-cased as the chooser shows them (ASCII
// letters only; double-byte characters stay). An entry that is not a
// bracketed name leaves the path as it is, upper-cased.
std::string enterDirectoryEntry(std::string_view path, std::string_view entry);

// The drive letter (upper case) a drive-list entry such as "[-c-]" names,
// or 0 when the entry is no drive.
char driveEntryLetter(std::string_view entry);

// A drive-list entry double-clicked in the chooser: the path stays when the
// entry names its own drive, else it becomes that drive's current directory.
std::string chooserPathForDrive(const DriveTable& drives, std::string_view path,
                                std::string_view entry);

// The same in the file finder: another drive leads to its root ("D:\").
std::string finderPathForDrive(std::string_view path, std::string_view entry);

// A directory as typed or handed over, in the form the chooser works with:
// a native path ("/home/me/corpus") becomes its DOS form where a drive holds
// it, and a missing trailing backslash is added, so that a file name can be
// appended. Empty stays empty.
std::string typedDirectory(const DriveTable& drives, std::string_view typed);

// A file path as typed into the finder: a native path becomes its DOS form
// where a drive holds it; the finder shows and returns it upper-cased.
std::string typedFilePath(const DriveTable& drives, std::string_view typed);

struct ChooserListing {
  std::vector<std::string> directories;  // with "[..]" where there is a parent
  std::vector<std::string> files;        // every file ("*.*"), for reference
};
ChooserListing listChooserPath(const DriveTable& drives, std::string_view path);

// The chooser opens on the path its caller gives, as typedDirectory() takes
// it, so that the lists show that directory. An empty path,
// or one that lists nothing (no such directory, or an empty one), becomes
// the current directory; when that lists nothing either, the path is empty.
struct ChooserOpening {
  std::string path;
  ChooserListing listing;
};
ChooserOpening openDirectoryChooser(const DriveTable& drives,
                                    std::string_view preset);

}  // namespace mzrw::platform
