/*
 * Formats drive table and directory listing results as list box strings, keeping the order they
 * arrive in. A failed listing becomes an empty vector and its error text is dropped, so callers
 * cannot tell a failed file listing from a folder without matches.
 */
#include "platform/list_box_listing.h"

#include "platform/directory_listing.h"
#include "platform/dos_path.h"

namespace mzrw::platform {

namespace {

// "X:\", "X:" or "\" alone: nothing above it.
bool isDriveRoot(std::string_view dosDirectory) {
  if (dosDirectory.size() >= 2 && dosDirectory[1] == ':') {
    dosDirectory.remove_prefix(2);
    return dosDirectory.empty() || dosDirectory == "\\";
  }
  return dosDirectory == "\\";
}

}  // namespace

std::vector<std::string> listDriveEntries(const DriveTable& drives) {
  std::vector<std::string> entries;
  for (const int drive : drives.drives()) {
    // Shifts the capital letter to lower case: 'C' - 'A' + 'a' is 'c', giving "[-c-]".
    const char lower = static_cast<char>(driveLetter(drive) - 'A' + 'a');
    entries.push_back(std::string("[-") + lower + "-]");
  }
  return entries;
}

std::vector<std::string> listDirectoryEntries(const DriveTable& drives,
                                              std::string_view dosDirectory) {
  const ListingResult listing = listAllEntries(drives, dosDirectory);
  std::vector<std::string> entries;
  // Tested before "[..]" is added, so an unreadable folder gives no entries at all.
  if (!listing.ok) return entries;
  if (!isDriveRoot(dosDirectory)) entries.emplace_back("[..]");
  for (const DirectoryEntry& entry : listing.entries) {
    // isDirectory is set after following links; isExactlyDirectory would drop linked folders.
    if (entry.isDirectory) entries.push_back("[" + entry.name + "]");
  }
  return entries;
}

std::vector<std::string> listFileEntries(const DriveTable& drives,
                                         std::string_view dosDirectory,
                                         std::string_view pattern) {
  const ListingResult listing = listFiles(drives, dosDirectory, pattern);
  std::vector<std::string> entries;
  if (!listing.ok) return entries;
  for (const DirectoryEntry& entry : listing.entries) entries.push_back(entry.name);
  return entries;
}

}  // namespace mzrw::platform
